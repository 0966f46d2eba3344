/*
 * Turns the JSON object trees of one scene or template into TemplateNodes in two passes. Read
 * first outlines every root, which checks structure, names, component types and depth and fills
 * tree_; it then builds the nodes, reading field values with that finished tree in the
 * ReadContext. Both passes hand a node with a "template" key to their copy variant, which lays the
 * overrides over the template's own objects. The second pass leans on the first: it matches
 * outline children and components by position and does not repeat the checks on them.
 */
#include "platform/content/TreeReader.h"

#include <algorithm>
#include <optional>

#include "platform/content/ComponentRegistry.h"
#include "platform/content/NodePath.h"
#include "platform/content/ReadContext.h"

namespace platform {

namespace {

// Leaves out untouched when the key is absent, so the caller's default, or the value a copy took
// from its template, stays in force.
template <class M>
void ReadOptional(const nlohmann::json& v, const char* key, M& out, ReadContext& ctx) {
    auto it = v.find(key);
    if (it == v.end()) return;
    auto scope = ctx.Field(key);
    out = detail::ReadPlain<M>(*it, ctx);
}

// A root has the parent path "", which must not leave a leading slash: "" and "Pen" give "Pen",
// then "Pen" and "Gate" give "Pen/Gate".
std::string Join(const std::string& parentPath, const std::string& name) {
    return parentPath.empty() ? name : parentPath + "/" + name;
}

// The name of a node, when it has one; fails for a name that paths cannot hold.
std::optional<std::string> ReadName(const nlohmann::json& node, ReadContext& ctx) {
    auto it = node.find("name");
    if (it == node.end()) return std::nullopt;
    auto scope = ctx.Field("name");
    detail::Expect(it->is_string(), "a string", *it, ctx);
    const auto& name = it->get_ref<const std::string&>();
    // '/' separates the levels of an object path, so a name holding one would read as two objects.
    if (name.empty() || name.find('/') != std::string::npos) {
        ctx.Fail("an object name must be non-empty and without '/'");
    }
    return name;
}

// Tag, layer, active flag and the parts of the transform that the node gives.
void ReadPlacement(const nlohmann::json& node, TemplateNode& out, ReadContext& ctx) {
    ReadOptional(node, "tag", out.tag, ctx);
    ReadOptional(node, "layer", out.layer, ctx);
    // Tests the resulting value, whether this node gave it or it was there before.
    if (out.layer < 0 || out.layer > 31) {
        auto scope = ctx.Field("layer");
        ctx.Fail("a layer is 0 to 31, got " + std::to_string(out.layer));
    }
    ReadOptional(node, "active", out.active, ctx);
    if (auto it = node.find("transform"); it != node.end()) {
        auto scope = ctx.Field("transform");
        detail::Expect(it->is_object(), "an object", *it, ctx);
        detail::CheckKeys(*it, {"position", "rotation", "scale"}, ctx);
        ReadOptional(*it, "position", out.localPosition, ctx);
        ReadOptional(*it, "rotation", out.localRotation, ctx);
        ReadOptional(*it, "scale", out.localScale, ctx);
    }
}

// Levels of objects from the node down, itself included; trees that were read are bounded.
int Height(const ObjectTree::Node& node) {
    // A node without children has height 1; each level below adds one.
    int below = 0;
    for (const auto& child : node.children) below = std::max(below, Height(child));
    return below + 1;
}

// Levels below a copy's root of the object at the override path ("" is the root).
int Levels(std::string_view path) {
    // "Body" has no slash and is 1 level down; "Body/Fill" has one and is 2 down.
    return path.empty() ? 0 : static_cast<int>(std::count(path.begin(), path.end(), '/')) + 1;
}

void CheckDepth(int deepest, ReadContext& ctx) {
    if (deepest > kMaxTreeDepth) {
        ctx.Fail("objects nest deeper than " + std::to_string(kMaxTreeDepth) + " levels");
    }
}

// Works from the top down, since each child's path is made from its parent's new one. A template's
// "Sheep/Body", with its root renamed "Sheep 3" and no parent, becomes "Sheep 3/Body".
void Repath(ObjectTree::Node& node, const std::string& parentPath) {
    node.path = Join(parentPath, node.name);
    for (auto& child : node.children) Repath(child, node.path);
}

// The first child of each name, as ObjectTree::Node::Find and Transform::Find go.
TemplateNode* FindNode(TemplateNode& from, std::string_view path) { return detail::FindNodeAtPath(&from, path); }

// The configure steps of a copied template see the copy alone, as in World::Instantiate: the
// copy's root is found from each component's object, depth levels up.
void ConfigureWithinCopy(TemplateNode& node, int depth) {
    for (auto& spec : node.components) {
        if (!spec.configure) continue;
        // The context passed in is ignored and inner gets one rooted at the copy. For "Body/Fill"
        // depth is 2, so the loop climbs from Fill to Body to the root. A step already wrapped for
        // a nested copy ignores this context in turn and still climbs to its own nearer root.
        spec.configure = [inner = std::move(spec.configure), depth](Component& component, BuildContext&) {
            SceneObject* root = &component.gameObject();
            for (int i = 0; i < depth; ++i) root = &root->transform().parent()->gameObject();
            BuildContext copy(*root);
            inner(component, copy);
        };
    }
    for (auto& child : node.children) ConfigureWithinCopy(child, depth + 1);
}

// The node must have a "template" key, because the const operator[] does not tolerate a missing
// one; Outline and Build test for it before they choose the copy variant.
std::string TemplatePath(const nlohmann::json& node, ReadContext& ctx) {
    auto scope = ctx.Field("template");
    std::string path = detail::ReadFilePath(node["template"], ctx, "a template path");
    if (path.empty()) ctx.Fail("a template copy needs a template");
    return path;
}

// The reference points into the JSON entry, so it lives no longer than the entry does.
const std::string& OverridePath(const nlohmann::json& entry, ReadContext& ctx) {
    auto scope = ctx.Field("path");
    auto it = entry.find("path");
    if (it == entry.end()) ctx.Fail("an override needs a path (\"\" for the copy's root)");
    detail::Expect(it->is_string(), "an object path below the copy's root", *it, ctx);
    return it->get_ref<const std::string&>();
}

}  // namespace

TreeReader::TreeReader(ContentCatalogue& catalogue, std::string file, bool isTemplate)
    : catalogue_(catalogue), file_(std::move(file)) {
    tree_.isTemplate = isTemplate;
}

// Meant for one call per reader: roots are appended to tree_ but matched with the input from index
// 0.
std::vector<TemplateNode> TreeReader::Read(const std::vector<const nlohmann::json*>& roots) {
    ReadContext ctx(catalogue_, file_, &tree_);
    return ctx.Guard([&] {
        // All roots are outlined before the first is built, so the context has the objects of the
        // whole file when any field is read.
        for (size_t i = 0; i < roots.size(); ++i) tree_.roots.push_back(Outline(*roots[i], "", 1, ctx));
        std::vector<TemplateNode> nodes;
        for (size_t i = 0; i < roots.size(); ++i) nodes.push_back(Build(*roots[i], tree_.roots[i], ctx));
        return nodes;
    });
}

ObjectTree::Node TreeReader::Outline(const nlohmann::json& node, const std::string& parentPath, int depth,
                                     ReadContext& ctx) {
    // The node's own name is not known yet, so errors up to that point are reported against its
    // parent.
    ctx.SetObjectPath(parentPath);
    CheckDepth(depth, ctx);
    detail::Expect(node.is_object(), "an object", node, ctx);
    // Comes before the name check, because a copy may go without a name and keep its template's.
    if (node.contains("template")) return OutlineCopy(node, parentPath, depth, ctx);
    auto name = ReadName(node, ctx);
    if (!name) {
        auto scope = ctx.Field("name");
        ctx.Fail("every object needs a name");
    }
    ObjectTree::Node outline;
    outline.name = *name;
    outline.path = Join(parentPath, outline.name);
    ctx.SetObjectPath(outline.path);
    detail::CheckKeys(node, {"name", "tag", "layer", "active", "transform", "components", "children"}, ctx);

    if (auto it = node.find("components"); it != node.end()) {
        auto scope = ctx.Field("components");
        detail::Expect(it->is_array(), "a list of components", *it, ctx);
        for (size_t i = 0; i < it->size(); ++i) {
            auto index = ctx.Index(i);
            const auto& c = (*it)[i];
            detail::Expect(c.is_object(), "a component {\"type\": name, \"fields\": {...}}", c, ctx);
            detail::CheckKeys(c, {"type", "enabled", "fields"}, ctx);
            auto type = c.find("type");
            if (type == c.end() || !type->is_string()) ctx.Fail("a component needs a \"type\" name");
            const ComponentType* entry = ComponentRegistry::Find(type->get_ref<const std::string&>());
            if (!entry) ctx.Fail("unknown component type '" + type->get<std::string>() + "'");
            // One entry is added per JSON component, in the same order; Build relies on this to
            // find the type of component i.
            outline.components.push_back(entry);
        }
    }
    if (auto it = node.find("children"); it != node.end()) {
        {
            // The field scope ends with the array check, so that errors inside a child are
            // reported under the child's own path alone.
            auto scope = ctx.Field("children");
            detail::Expect(it->is_array(), "a list of objects", *it, ctx);
        }
        for (const auto& child : *it) outline.children.push_back(Outline(child, outline.path, depth + 1, ctx));
    }
    return outline;
}

ObjectTree::Node TreeReader::OutlineCopy(const nlohmann::json& node, const std::string& parentPath, int depth,
                                         ReadContext& ctx) {
    auto name = ReadName(node, ctx);
    // Until the template is read the copy is known by the name it is given, if any.
    if (name) ctx.SetObjectPath(Join(parentPath, *name));
    detail::CheckKeys(node, {"template", "name", "tag", "layer", "active", "transform", "overrides"}, ctx);
    std::string templatePath = TemplatePath(node, ctx);
    ObjectTree::Node outline;
    {
        auto scope = ctx.Field("template");
        // outline is a value of this call, so the renaming, new paths and added children below do
        // not reach the template's own objects.
        outline = ctx.TemplateObjects(*ctx.TemplateAt(templatePath));
    }
    if (name) outline.name = *name;
    // Must follow the renaming and precede the overrides, whose added children build their paths
    // from target->path.
    Repath(outline, parentPath);
    ctx.SetObjectPath(outline.path);
    // The copy's root already counts in both numbers, hence the -1: a copy at level 3 with height
    // 2 fills levels 3 and 4, and 3 + 2 - 1 = 4.
    CheckDepth(depth + Height(outline) - 1, ctx);

    auto overrides = node.find("overrides");
    if (overrides == node.end()) return outline;
    auto scope = ctx.Field("overrides");
    detail::Expect(overrides->is_array(), "a list of overrides", *overrides, ctx);
    for (size_t i = 0; i < overrides->size(); ++i) {
        auto index = ctx.Index(i);
        const auto& entry = (*overrides)[i];
        detail::Expect(entry.is_object(), "an override {\"path\": path, ...}", entry, ctx);
        detail::CheckKeys(
            entry, {"path", "tag", "layer", "active", "transform", "component", "enabled", "fields", "children"}, ctx);
        const std::string& path = OverridePath(entry, ctx);
        // The cast is allowed because outline itself is not const. The lookup is made afresh for
        // each entry, so an override may name an object that an earlier one added.
        auto* target = const_cast<ObjectTree::Node*>(outline.Find(path));
        if (!target) {
            auto field = ctx.Field("path");
            ctx.Fail("no object at path '" + path + "' in template '" + templatePath + "'");
        }
        if (auto component = entry.find("component"); component != entry.end()) {
            auto field = ctx.Field("component");
            detail::Expect(component->is_string(), "a component type name", *component, ctx);
            const auto& type = component->get_ref<const std::string&>();
            // BuildCopy searches for this component without an end test, so a type that is not on
            // the object has to be refused here.
            bool found = false;
            for (const ComponentType* c : target->components) found = found || c->name == type;
            if (!found) ctx.Fail("object '" + target->path + "' has no " + type + " component");
        } else if (entry.contains("fields") || entry.contains("enabled")) {
            auto field = ctx.Field(entry.contains("fields") ? "fields" : "enabled");
            ctx.Fail("fields and enabled need the \"component\" they belong to");
        }
        if (auto children = entry.find("children"); children != entry.end()) {
            {
                auto field = ctx.Field("children");
                detail::Expect(children->is_array(), "a list of objects", *children, ctx);
            }
            // For a copy at level 2 and the path "Body/Fill", the target is at level 2 + 2 = 4 and
            // its new child at 5.
            const int childDepth = depth + Levels(path) + 1;
            for (const auto& child : *children) {
                target->children.push_back(Outline(child, target->path, childDepth, ctx));
            }
            // Outlining the children moved the context to their paths; the next override must be
            // reported against the copy again.
            ctx.SetObjectPath(outline.path);
        }
    }
    return outline;
}

// outline has to be the one made from this same node, as components and children are paired with
// it by index.
TemplateNode TreeReader::Build(const nlohmann::json& node, const ObjectTree::Node& outline, ReadContext& ctx) {
    if (node.contains("template")) return BuildCopy(node, outline, ctx);
    ctx.SetObjectPath(outline.path);
    TemplateNode out;
    out.name = outline.name;
    ReadPlacement(node, out, ctx);
    if (auto it = node.find("components"); it != node.end()) {
        for (size_t i = 0; i < it->size(); ++i) {
            const auto& c = (*it)[i];
            const ComponentType& type = *outline.components[i];
            auto scope = ctx.Field(type.name);
            bool enabled = true;
            ReadOptional(c, "enabled", enabled, ctx);
            // The configure step below calls assign without a test, so a component without
            // "fields" needs one that does nothing.
            Assign<Component> assign = [](Component&, const BuildContext*) {};
            if (auto fields = c.find("fields"); fields != c.end()) {
                assign = detail::ReadFields(type.fields, *fields, ctx, type.name);
            }
            // The values are read now, where an error can still name its place in the file; the
            // stored step only applies them to each component built. A component starts enabled,
            // so only false needs a call.
            out.components.push_back(TemplateNode::ComponentSpec{
                type.create, [assign = std::move(assign), enabled](Component& component, BuildContext& build) {
                    assign(component, &build);
                    if (!enabled) component.SetEnabled(false);
                },
                type.type});
        }
    }
    if (auto it = node.find("children"); it != node.end()) {
        for (size_t i = 0; i < it->size(); ++i) {
            out.children.push_back(Build((*it)[i], outline.children[i], ctx));
            ctx.SetObjectPath(outline.path);
        }
    }
    return out;
}

TemplateNode TreeReader::BuildCopy(const nlohmann::json& node, const ObjectTree::Node& outline, ReadContext& ctx) {
    ctx.SetObjectPath(outline.path);
    // Taken by value, so the changes below stay in this copy and leave the template as it was.
    TemplateNode out = ctx.TemplateAt(TemplatePath(node, ctx))->root;
    // Has to run before the overrides are applied. Their steps and added children refer to objects
    // by paths of this file, and wrapping those too would resolve them within the copy instead.
    ConfigureWithinCopy(out, 0);
    out.name = outline.name;
    // Whatever the node does not give keeps the template root's value.
    ReadPlacement(node, out, ctx);

    auto overrides = node.find("overrides");
    if (overrides == node.end()) return out;
    auto scope = ctx.Field("overrides");
    for (size_t i = 0; i < overrides->size(); ++i) {
        auto index = ctx.Index(i);
        const auto& entry = (*overrides)[i];
        const std::string& path = OverridePath(entry, ctx);
        // Dereferenced without a test, because OutlineCopy has already found every override path
        // in the matching outline.
        TemplateNode& target = *FindNode(out, path);
        const ObjectTree::Node& objects = *outline.Find(path);
        ReadPlacement(entry, target, ctx);
        if (auto component = entry.find("component"); component != entry.end()) {
            const auto& typeName = component->get_ref<const std::string&>();
            // Finds the first component of the type; for Image, Button, Image the name "Image"
            // gives 0. The index is then used on target.components as well, so both lists must
            // keep the same order.
            size_t k = 0;
            while (objects.components[k]->name != typeName) ++k;
            const ComponentType& type = *objects.components[k];
            auto field = ctx.Field(type.name);
            // Without a value the template's own setting stands. If the template disables the
            // component and the override gives true, the inner step disables it and this one
            // enables it again.
            std::optional<bool> enabled;
            if (entry.contains("enabled")) {
                bool value = true;
                ReadOptional(entry, "enabled", value, ctx);
                enabled = value;
            }
            Assign<Component> assign;
            if (auto fields = entry.find("fields"); fields != entry.end()) {
                ReadContext::CopyScope within(ctx, outline.path);
                assign = detail::ReadFields(type.fields, *fields, ctx, type.name);
            }
            // After the template's own steps, and with this file's tree: the override's references
            // are paths of this file.
            auto& spec = target.components[k];
            // A further override of the same component wraps this step in turn, so the later entry
            // runs last and wins.
            spec.configure = [inner = std::move(spec.configure), assign = std::move(assign), enabled](
                                 Component& c, BuildContext& build) {
                if (inner) inner(c, build);
                if (assign) assign(c, &build);
                if (enabled) c.SetEnabled(*enabled);
            };
        }
        if (auto children = entry.find("children"); children != entry.end()) {
            for (const auto& child : *children) {
                // The outline lists the template's children first, then the added ones in override
                // order, so the target's current child count is the index of the next. With 3
                // children from the template, two added ones take outline entries 3 and 4, and a
                // later override of the same path goes on at 5.
                target.children.push_back(Build(child, objects.children[target.children.size()], ctx));
            }
            ctx.SetObjectPath(outline.path);
        }
    }
    return out;
}

}  // namespace platform
