#pragma once
#include <vector>

#include "platform/core/Ref.h"

// A list used as a stack of scene components: index 0 is the bottom, the last item the top.
template <class T>
class CustomStack {
public:
    std::vector<platform::Ref<T>> items;

    void Push(T* item) { items.emplace_back(item); }
    // The top item, removed; an empty handle when there is none.
    platform::Ref<T> Pop() {
        if (items.empty()) return {};
        platform::Ref<T> top = items.back();
        items.pop_back();
        return top;
    }
    // Removes the item at that position (0 = bottom); a position outside the list does nothing.
    void Remove(int itemAtPosition) {
        if (itemAtPosition < 0 || itemAtPosition >= static_cast<int>(items.size())) return;
        items.erase(items.begin() + itemAtPosition);
    }
    int Count() const { return static_cast<int>(items.size()); }
    bool Empty() const { return items.empty(); }
    // Position of the item, or -1.
    int IndexOf(const T* item) const {
        for (size_t i = 0; i < items.size(); ++i) {
            if (items[i].get() == item) return static_cast<int>(i);
        }
        return -1;
    }
};
