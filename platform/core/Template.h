#pragma once
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace platform {

class Component;
class SceneObject;
class BuildContext;

// The most levels of objects a tree read from a file may have, its root being level 1. The
// content readers refuse deeper trees, so that the engine's recursive walks of the trees it builds
// (building, activation, removal) stay well within the stack.
inline constexpr int kMaxTreeDepth = 256;

// One object of a template or scene tree, kept as data. Components are made by factories
// (add the component) and then configured (set fields) once the whole tree exists, so a
// field may refer to any object of the same tree.
struct TemplateNode {
    struct ComponentSpec {
        std::function<Component&(SceneObject&)> create;
        std::function<void(Component&, BuildContext&)> configure;  // may be empty
        std::type_index type = typeid(void);                        // the class create adds
    };

    std::string name = "Object";
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    Vector3 localPosition = Vector3::zero;
    Quaternion localRotation = Quaternion::identity;
    Vector3 localScale = Vector3::one;
    std::vector<ComponentSpec> components;
    std::vector<TemplateNode> children;

    TemplateNode& AddChild(std::string childName) {
        children.push_back(TemplateNode{});
        children.back().name = std::move(childName);
        return children.back();
    }
    // Adds a component of type T; configure(T&, BuildContext&) runs after the tree is built.
    template <class T, class Configure>
    TemplateNode& With(Configure configure) {
        components.push_back(ComponentSpec{
            [](SceneObject& o) -> Component& { return o.template AddComponent<T>(); },
            [configure](Component& c, BuildContext& ctx) { configure(static_cast<T&>(c), ctx); }, typeid(T)});
        return *this;
    }
    template <class T>
    TemplateNode& With() {
        components.push_back(ComponentSpec{
            [](SceneObject& o) -> Component& { return o.template AddComponent<T>(); }, {}, typeid(T)});
        return *this;
    }
};

// A template ("prefab"): one tree that Instantiate copies into the scene.
struct Template {
    std::string path;  // where it came from, for messages
    TemplateNode root;
};
using TemplateRef = std::shared_ptr<const Template>;

// A scene: the root objects that loading it creates.
struct SceneDefinition {
    std::string name;
    std::vector<TemplateNode> roots;
};

// Lets configure steps resolve references inside the tree being built, by path of names
// from a root of the tree ("Root/Child/Grandchild").
class BuildContext {
public:
    BuildContext() = default;
    // The tree of one copy of a template, for the configure steps of that copy.
    explicit BuildContext(SceneObject& root) : roots_{&root} {}

    SceneObject* FindByPath(std::string_view path) const;
    const std::vector<SceneObject*>& roots() const { return roots_; }

private:
    friend class World;
    std::vector<SceneObject*> roots_;
};

}  // namespace platform

