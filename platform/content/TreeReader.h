#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/content/ObjectTree.h"
#include "platform/core/SceneObject.h"  // before Template.h, whose inline members use it
#include "platform/core/Template.h"

namespace platform {

class ContentCatalogue;
class ReadContext;

// Reads the object trees of a scene or template file into TemplateNodes. The whole file is
// checked first (structure, component types, then every field and reference), so a failure
// leaves nothing built. A node:
//   {"name": "Pen", "tag": "Untagged", "layer": 0, "active": true,
//    "transform": {"position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1]},
//    "components": [{"type": "Sheep", "enabled": true, "fields": {"shaveTime": 2}}],
//    "children": [...]}
// Only "name" is required; rotation is Euler angles in degrees.
class TreeReader {
public:
    TreeReader(ContentCatalogue& catalogue, std::string file);

    std::vector<TemplateNode> Read(const std::vector<const nlohmann::json*>& roots);

private:
    ObjectTree::Node Outline(const nlohmann::json& node, const std::string& parentPath, ReadContext& ctx);
    TemplateNode Build(const nlohmann::json& node, const ObjectTree::Node& outline, ReadContext& ctx);

    ContentCatalogue& catalogue_;
    std::string file_;
    ObjectTree tree_;
};

}  // namespace platform
