#pragma once
#include <algorithm>
#include <vector>

namespace Tillora {

// The objects of one upper-layer kind that serve a player, by player id, in the order they were
// registered (callers walk players in creation order). Objects register at creation and remove
// themselves at destruction; the registry never owns them.
template <class T>
class PerPlayer {
public:
    void Add(int player_id, T& object) { entries_.push_back({player_id, &object}); }
    void Remove(const T& object) {
        std::erase_if(entries_, [&object](const Entry& e) { return e.object == &object; });
    }
    void Clear() { entries_.clear(); }

    // The first object registered under the id, or null.
    T* Get(int player_id) const {
        auto it = std::find_if(entries_.begin(), entries_.end(), [player_id](const Entry& e) { return e.player_id == player_id; });
        return it == entries_.end() ? nullptr : it->object;
    }
    // The id the object is registered under, or -1.
    int IdOf(const T& object) const {
        auto it = std::find_if(entries_.begin(), entries_.end(), [&object](const Entry& e) { return e.object == &object; });
        return it == entries_.end() ? -1 : it->player_id;
    }
    // The first object registered, or null.
    T* First() const { return entries_.empty() ? nullptr : entries_.front().object; }
    // Calls fn(player_id, object) for each entry in registration order, over a copy of the list.
    template <class F>
    void ForEach(F&& fn) const {
        const std::vector<Entry> entries = entries_;
        for (const Entry& e : entries) fn(e.player_id, *e.object);
    }
    std::vector<T*> InOrder() const {
        std::vector<T*> out;
        for (const Entry& e : entries_) out.push_back(e.object);
        return out;
    }

private:
    struct Entry {
        int player_id;
        T* object;
    };
    std::vector<Entry> entries_;
};

}  // namespace Tillora
