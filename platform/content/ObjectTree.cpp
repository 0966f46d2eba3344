#include "platform/content/ObjectTree.h"

namespace platform {

const ObjectTree::Node* ObjectTree::Node::Find(std::string_view path) const {
    const Node* current = this;
    while (!path.empty() && current) {
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        const Node* next = nullptr;
        for (const Node& child : current->children) {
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

const ObjectTree::Node* ObjectTree::Find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (const Node& root : roots) {
        if (root.name != first) continue;
        if (slash == std::string_view::npos) return &root;
        std::string_view rest = path.substr(slash + 1);
        if (rest.empty()) continue;
        if (const Node* found = root.Find(rest)) return found;
    }
    return nullptr;
}

}  // namespace platform
