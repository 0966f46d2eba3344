#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/content/ContentError.h"
#include "platform/content/DataAsset.h"
#include "platform/content/DataAssetKind.h"
#include "platform/content/ObjectTree.h"
#include "platform/core/SceneObject.h"  // before Template.h, whose inline members use it
#include "platform/core/Template.h"

namespace platform {

class World;
class ReadContext;
struct AssetKind;

// The content of a run: the JSON files under one root folder (the source tree's assets/).
// Every file is named by its path relative to the root ("templates/Sheep.json"), and references
// inside files use the same paths. Each file is read once and what it gives is shared for as long
// as the catalogue lives. Templates and scenes hold the assets they name weakly (an item and the
// template that shows it name each other), so the catalogue must outlive every instantiation of
// its templates and scenes; data assets hold each other strongly, so a ring of data assets that
// name each other stays in memory for the rest of the process.
//
//   scenes/<Name>.json      a scene:      {"roots": [node, ...]}, a node may place a template
//                                         (TreeReader); subfolders group scenes by concept
//                                         ("scenes/tillora/<Name>.json") and add nothing to the name
//   any other .json         a template:   {"root": node}
//                           a data asset: {"kind": "ItemData", "fields": {...}}
//   resources/              the resource folder (see Resources)
//
// Loading fails with a ContentError naming the file, object path and field; whatever the failed
// load had read is dropped again, so a later load starts clean.
class ContentCatalogue {
public:
    explicit ContentCatalogue(std::filesystem::path root);
    ~ContentCatalogue();
    ContentCatalogue(const ContentCatalogue&) = delete;
    ContentCatalogue& operator=(const ContentCatalogue&) = delete;

    // The latest catalogue still alive (the runner's), for Resources.
    static ContentCatalogue* CurrentOrNull();
    static ContentCatalogue& Current();

    const std::filesystem::path& root() const { return root_; }

    // ---- scenes: the files under scenes/, named by file name without ".json". A name found
    // in several folders is the file directly in scenes/, else the first in path order.
    std::vector<std::string> SceneNames() const;  // sorted, each once
    bool SceneExists(const std::string& name) const;  // looks for the file only
    const SceneDefinition& Scene(const std::string& name);
    // Serves the world's scene loads (World::LoadScene, LoadSceneNow, SceneExists) from this
    // catalogue. A broken scene file throws ContentError out of them before the world changes.
    void Attach(World& world);

    // ---- files by path
    TemplateRef Template(const std::string& path);
    std::shared_ptr<const DataAsset> Asset(const std::string& path);
    template <class T>
    std::shared_ptr<const T> Load(const std::string& path) {
        auto asset = Asset(path);
        auto typed = std::dynamic_pointer_cast<const T>(asset);
        if (!typed) throw ContentError(asset->path(), "", "kind", "not " + DataAssetKindName(typeid(T)));
        return typed;
    }

    // Every data asset of kind T, or of a kind derived from T, among the .json files in the folder
    // and its subfolders, ordered by their path relative to the folder compared byte by byte
    // ("B.json" < "a.json" < "a/b.json" < "b.json"). Templates among them are passed over; a file
    // that is neither template nor data asset fails. A missing folder holds none.
    template <class T>
    std::vector<std::shared_ptr<const T>> LoadAll(const std::string& folder) {
        std::vector<std::shared_ptr<const T>> out;
        auto accept = [](const DataAssetKind& kind) { return kind.template Is<T>(); };
        for (auto& asset : LoadAll(folder, accept)) out.push_back(std::dynamic_pointer_cast<const T>(asset));
        return out;
    }
    std::vector<std::shared_ptr<const DataAsset>> LoadAll(const std::string& folder,
                                                          const std::function<bool(const DataAssetKind&)>& accept);

    // The .json files under a folder in the order above, as content paths.
    std::vector<std::string> FilesUnder(const std::string& folder) const;
    bool FileExists(const std::string& path) const;
    // A file's JSON; ContentError naming the file when it is missing or not valid JSON. A number
    // beyond a double reads as an infinity, for the readers to report with its field (ContentJson).
    nlohmann::json ReadJson(const std::string& path) const;

private:
    friend class ReadContext;

    // Paths as cache keys: normalised, and never outside the root.
    static std::optional<std::string> Normal(const std::string& path);
    static std::string Checked(const std::string& path);  // ContentError when outside
    // A reference written in a file, as a content path; fails for paths outside the root.
    std::string ContentPath(const std::string& reference, const ReadContext& ctx) const;
    std::optional<std::string> SceneFile(const std::string& name) const;
    std::shared_ptr<const DataAsset> ReadDataAsset(const std::string& file);
    std::shared_ptr<const DataAsset> ReadDataAsset(const std::string& file, const nlohmann::json& json);
    TemplateRef ReadTemplate(const std::string& file);
    std::shared_ptr<void> ReadKindAsset(const AssetKind& kind, const nlohmann::json& value, ReadContext& ctx);

    // Runs a load; when it throws, forgets everything the outermost load cached.
    template <class F>
    auto Transaction(F&& load);

    std::filesystem::path root_;
    std::map<std::string, SceneDefinition> scenes_;
    std::map<std::string, std::shared_ptr<platform::Template>> templates_;
    std::map<std::string, ObjectTree::Node> templateObjects_;  // of each template read in full
    std::map<std::string, std::shared_ptr<DataAsset>> assets_;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> kindAssets_;
    int depth_ = 0;
    std::vector<std::function<void()>> undo_;
    std::shared_ptr<ContentCatalogue*> self_;  // emptied on destruction; read by attached worlds
    ContentCatalogue* previous_ = nullptr;
};

}  // namespace platform
