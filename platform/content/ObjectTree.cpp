/*
 * Looks up nodes by slash-separated names: the tree matches the first name against its roots and
 * passes the rest to the node search.
 */
#include "platform/content/ObjectTree.h"

#include "platform/content/NodePath.h"

namespace platform {

const ObjectTree::Node* ObjectTree::Node::Find(std::string_view path) const {
    return detail::FindNodeAtPath(this, path);
}

const ObjectTree::Node* ObjectTree::Find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (const Node& root : roots) {
        if (root.name != first) continue;
        if (slash == std::string_view::npos) return &root;
        std::string_view rest = path.substr(slash + 1);
        // For "Root/" the node search would answer Root itself, so the root is skipped.
        if (rest.empty()) continue;
        if (const Node* found = root.Find(rest)) return found;
    }
    return nullptr;
}

}  // namespace platform
