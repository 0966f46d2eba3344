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
//
// Or a node places a copy of a template, built as World::Instantiate builds it (the same objects
// and components in the same order, the template's references resolved within the copy):
//   {"template": "templates/Sheep.json", "name": "Sheep 3", "tag": ..., "layer": ..., "active": ...,
//    "transform": {...},
//    "overrides": [{"path": "Body/Fill", "component": "Image", "enabled": true, "fields": {...}},
//                  {"path": "", "active": false, "tag": ..., "layer": ..., "transform": {...}},
//                  {"path": "Fleece", "children": [node, ...]}]}
// Only "template" is required; what is given replaces the template root's value ("name" too).
// An override's path is below the copy's root ("" for the root); it sets what it gives on that
// object, fields on its first component of that type, and appends children. References in the
// overrides and elsewhere in the file name objects of the copy by their paths in this file
// ("Sheep 3/Body/Fill").
//
// Objects nest at most kMaxTreeDepth levels, counting those of template copies and of the
// children their overrides add; a deeper file is refused before anything is built.
class TreeReader {
public:
    // isTemplate: the file is a template, whose references resolve within each copy of it.
    TreeReader(ContentCatalogue& catalogue, std::string file, bool isTemplate);

    std::vector<TemplateNode> Read(const std::vector<const nlohmann::json*>& roots);
    // The objects read, once Read has returned.
    const ObjectTree& tree() const { return tree_; }

private:
    // depth: the node's level, 1 for a root.
    ObjectTree::Node Outline(const nlohmann::json& node, const std::string& parentPath, int depth, ReadContext& ctx);
    ObjectTree::Node OutlineCopy(const nlohmann::json& node, const std::string& parentPath, int depth,
                                 ReadContext& ctx);
    TemplateNode Build(const nlohmann::json& node, const ObjectTree::Node& outline, ReadContext& ctx);
    TemplateNode BuildCopy(const nlohmann::json& node, const ObjectTree::Node& outline, ReadContext& ctx);

    ContentCatalogue& catalogue_;
    std::string file_;
    ObjectTree tree_;
};

}  // namespace platform
