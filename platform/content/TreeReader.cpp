#include "platform/content/TreeReader.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/ReadContext.h"

namespace platform {

namespace {

template <class M>
void ReadOptional(const nlohmann::json& v, const char* key, M& out, ReadContext& ctx) {
    auto it = v.find(key);
    if (it == v.end()) return;
    auto scope = ctx.Field(key);
    out = detail::ReadPlain<M>(*it, ctx);
}

}  // namespace

TreeReader::TreeReader(ContentCatalogue& catalogue, std::string file) : catalogue_(catalogue), file_(std::move(file)) {}

std::vector<TemplateNode> TreeReader::Read(const std::vector<const nlohmann::json*>& roots) {
    ReadContext ctx(catalogue_, file_, &tree_);
    for (size_t i = 0; i < roots.size(); ++i) tree_.roots.push_back(Outline(*roots[i], "", ctx));
    std::vector<TemplateNode> nodes;
    for (size_t i = 0; i < roots.size(); ++i) nodes.push_back(Build(*roots[i], tree_.roots[i], ctx));
    return nodes;
}

ObjectTree::Node TreeReader::Outline(const nlohmann::json& node, const std::string& parentPath, ReadContext& ctx) {
    ctx.SetObjectPath(parentPath);
    detail::Expect(node.is_object(), "an object", node, ctx);
    {
        auto scope = ctx.Field("name");
        auto it = node.find("name");
        if (it == node.end()) ctx.Fail("every object needs a name");
        detail::Expect(it->is_string(), "a string", *it, ctx);
        const auto& name = it->get_ref<const std::string&>();
        if (name.empty() || name.find('/') != std::string::npos) ctx.Fail("an object name must be non-empty and without '/'");
    }
    ObjectTree::Node outline;
    outline.name = node["name"].get<std::string>();
    outline.path = parentPath.empty() ? outline.name : parentPath + "/" + outline.name;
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
            outline.components.push_back(entry);
        }
    }
    if (auto it = node.find("children"); it != node.end()) {
        {
            auto scope = ctx.Field("children");
            detail::Expect(it->is_array(), "a list of objects", *it, ctx);
        }
        for (const auto& child : *it) outline.children.push_back(Outline(child, outline.path, ctx));
    }
    return outline;
}

TemplateNode TreeReader::Build(const nlohmann::json& node, const ObjectTree::Node& outline, ReadContext& ctx) {
    ctx.SetObjectPath(outline.path);
    TemplateNode out;
    out.name = outline.name;
    ReadOptional(node, "tag", out.tag, ctx);
    ReadOptional(node, "layer", out.layer, ctx);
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
    if (auto it = node.find("components"); it != node.end()) {
        for (size_t i = 0; i < it->size(); ++i) {
            const auto& c = (*it)[i];
            const ComponentType& type = *outline.components[i];
            auto scope = ctx.Field(type.name);
            bool enabled = true;
            ReadOptional(c, "enabled", enabled, ctx);
            Assign<Component> assign = [](Component&, const BuildContext*) {};
            if (auto fields = c.find("fields"); fields != c.end()) {
                assign = detail::ReadFields(type.fields, *fields, ctx, type.name);
            }
            out.components.push_back(TemplateNode::ComponentSpec{
                type.create, [assign = std::move(assign), enabled](Component& component, BuildContext& build) {
                    assign(component, &build);
                    if (!enabled) component.SetEnabled(false);
                }});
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

}  // namespace platform
