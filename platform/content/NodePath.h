#pragma once
#include <string_view>

namespace platform::detail {

// Walks "A/B/C" down a tree of nodes that have a name and children, from `from`; an empty path
// is `from` itself. Null when a step has no child of that name (the first one wins).
template <class N>
N* FindNodeAtPath(N* from, std::string_view path) {
    N* current = from;
    while (!path.empty() && current) {
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        N* next = nullptr;
        for (auto& child : current->children) {
            if (child.name == name) {
                next = &child;
                break;
            }
        }
        current = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return current;
}

}  // namespace platform::detail
