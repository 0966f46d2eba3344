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

        // Below this node by names ("" is the node itself), first child of each name.
        const Node* Find(std::string_view below) const;
    };

    std::vector<Node> roots;
    // A template's references name its root, and resolve below whichever copy is configured,
    // whatever that copy is called.
    bool isTemplate = false;

    // The rule BuildContext::FindByPath applies to the built objects: the first child of each name,
    // trying every root of the first name in turn.
    const Node* Find(std::string_view path) const;
};

}  // namespace platform
