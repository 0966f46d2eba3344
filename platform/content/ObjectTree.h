#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct ComponentType;

// The objects of one scene or template file with their component types, read before any field so
// that a field may refer to any object of the file, wherever it stands.
struct ObjectTree {
    struct Node {
        std::string name;
        std::string path;  // names from the root, "Root/Child"
        std::vector<const ComponentType*> components;
        std::vector<Node> children;
    };

    std::vector<Node> roots;

    // The rule BuildContext::FindByPath applies to the built objects: the first child of each name,
    // trying every root of the first name in turn.
    const Node* Find(std::string_view path) const;
};

}  // namespace platform
