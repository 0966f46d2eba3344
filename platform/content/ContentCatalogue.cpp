/*
 * Turns the JSON files under one root into scenes, templates, data assets and other modules'
 * assets, and caches what it builds. A request looks in its cache first and otherwise reads inside
 * Transaction, where each cache entry made also records how to remove it. Loads nest, as one file
 * names another, and a failure that reaches the outermost load removes the entries of the nested
 * ones too. Templates and data assets enter their cache before their contents are read, which is
 * what ends a circle of references; scenes and other modules' assets enter it when finished.
 */
#include "platform/content/ContentCatalogue.h"

#include <algorithm>
#include <optional>
#include <system_error>

#include "platform/content/AssetKinds.h"
#include "platform/content/ContentJson.h"
#include "platform/content/DataAssetKinds.h"
#include "platform/content/FieldReader.h"
#include "platform/content/ReadContext.h"
#include "platform/content/TreeReader.h"
#include "platform/core/World.h"
#include "platform/storage/Files.h"

namespace platform {

namespace {

// Answers a reference to the pointer, so the constructor and destructor assign through it.
ContentCatalogue*& CurrentSlot() {
    static ContentCatalogue* current = nullptr;
    return current;
}

constexpr const char* kScenesFolder = "scenes";

}  // namespace

// previous_ takes the old current catalogue before the body replaces it. self_ is a shared slot
// holding this catalogue's address, which attached worlds watch weakly.
ContentCatalogue::ContentCatalogue(std::filesystem::path root)
    : root_(std::move(root)), self_(std::make_shared<ContentCatalogue*>(this)), previous_(CurrentSlot()) {
    CurrentSlot() = this;
}

ContentCatalogue::~ContentCatalogue() {
    *self_ = nullptr;
    // A catalogue that is not the current one leaves the slot as it is.
    if (CurrentSlot() == this) CurrentSlot() = previous_;
}

ContentCatalogue* ContentCatalogue::CurrentOrNull() { return CurrentSlot(); }

ContentCatalogue& ContentCatalogue::Current() {
    if (!CurrentSlot()) throw std::logic_error("no content catalogue is open");
    return *CurrentSlot();
}

// The return type is deduced, so this definition has to stand before the first use. Being plain
// auto, it also drops references: a load that answered a reference would come back as a copy.
template <class F>
auto ContentCatalogue::Transaction(F&& load) {
    // Counts the nesting. If a scene reads a template that reads an asset, depth_ reaches 3, and
    // undo_ gathers the entries of all three loads.
    ++depth_;
    try {
        auto result = load();
        // An inner load that succeeds keeps its undo steps, since the load around it may still
        // fail.
        if (--depth_ == 0) undo_.clear();
        return result;
    } catch (...) {
        if (--depth_ == 0) {
            // Newest first, the reverse of the order in which entries were cached. Inner levels
            // just count down and rethrow, leaving this to the outermost one.
            for (auto it = undo_.rbegin(); it != undo_.rend(); ++it) (*it)();
            undo_.clear();
        }
        throw;
    }
}

// ---------------------------------------------------------------- files

bool ContentCatalogue::FileExists(const std::string& path) const { return Files::Exists(root_ / path); }

nlohmann::json ContentCatalogue::ReadJson(const std::string& path) const {
    auto text = Files::ReadText(root_ / path);
    if (!text) throw ContentError(path, "", "", "cannot be read: " + text.Error());
    return ContentJson::Parse(text.Value(), path);
}

// Answers an empty list for a missing folder; file system errors go into ec and do not throw.
std::vector<std::string> ContentCatalogue::FilesUnder(const std::string& folder) const {
    std::vector<std::string> files;
    std::filesystem::path base = root_ / folder;
    std::error_code ec;
    if (!std::filesystem::is_directory(base, ec)) return files;
    for (auto it = std::filesystem::recursive_directory_iterator(base, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec) || it->path().extension() != ".json") continue;
        files.push_back(it->path().lexically_relative(base).generic_string());
    }
    // Directory iteration has no fixed order, so sorting is what makes the result the same on
    // every machine.
    std::sort(files.begin(), files.end());
    // "a/B.json" under "templates" becomes "templates/a/B.json"; an empty folder adds nothing.
    for (auto& file : files) file = (std::filesystem::path(folder) / file).lexically_normal().generic_string();
    return files;
}

// Works on the text alone, so the file need not exist. "items/../templates/./Sheep.json" becomes
// "templates/Sheep.json", giving one cache key for both spellings; "../x.json", absolute paths, ""
// and "a/.." are refused.
std::optional<std::string> ContentCatalogue::Normal(const std::string& path) {
    std::filesystem::path p(path);
    std::string normal = p.lexically_normal().generic_string();
    if (p.is_absolute() || normal.empty() || normal == "." || normal.starts_with("..")) return std::nullopt;
    return normal;
}

// For paths given by calling code; ContentPath does the same for references inside files, where
// the context can name the file and field.
std::string ContentCatalogue::Checked(const std::string& path) {
    auto normal = Normal(path);
    if (!normal) throw ContentError(path, "", "", "'" + path + "' is not a path inside the content folder");
    return *normal;
}

std::string ContentCatalogue::ContentPath(const std::string& reference, const ReadContext& ctx) const {
    auto normal = Normal(reference);
    // Fail has to throw, as the next line takes the value without a check.
    if (!normal) ctx.Fail("'" + reference + "' is not a path inside the content folder");
    return *normal;
}

// ---------------------------------------------------------------- scenes

std::vector<std::string> ContentCatalogue::SceneNames() const {
    std::vector<std::string> names;
    for (const std::string& file : FilesUnder(kScenesFolder)) names.push_back(std::filesystem::path(file).stem().string());
    std::sort(names.begin(), names.end());
    // unique drops only neighbours that are equal, hence the sort before it. "scenes/Farm.json"
    // and "scenes/tillora/Farm.json" give "Farm" once.
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

std::optional<std::string> ContentCatalogue::SceneFile(const std::string& name) const {
    // Scenes are named by file name alone, so a name holding a folder part matches nothing.
    if (name.empty() || name.find('/') != std::string::npos || name.find('\\') != std::string::npos) return std::nullopt;
    std::string top = std::string(kScenesFolder) + "/" + name + ".json";
    // Tried first, both to give the top folder precedence and to spare the walk through the
    // subfolders.
    if (FileExists(top)) return top;
    for (const std::string& file : FilesUnder(kScenesFolder)) {
        if (std::filesystem::path(file).stem() == name) return file;
    }
    return std::nullopt;
}

bool ContentCatalogue::SceneExists(const std::string& name) const {
    // Nothing is parsed here, so a scene whose file is broken still exists; loading it is what
    // throws.
    return scenes_.count(name) > 0 || SceneFile(name).has_value();
}

// The reference stays good while further scenes are added, because std::map does not move its
// elements.
const SceneDefinition& ContentCatalogue::Scene(const std::string& name) {
    if (auto it = scenes_.find(name); it != scenes_.end()) return it->second;
    const std::optional<std::string> found = SceneFile(name);
    if (!found) throw ContentError(std::string(kScenesFolder) + "/" + name + ".json", "", "", "no scene named '" + name + "'");
    const std::string file = *found;
    // The load answers a pointer because Transaction returns by value: a reference would copy the
    // scene, and the caller would be handed a reference to that temporary.
    return *Transaction([&]() -> const SceneDefinition* {
        nlohmann::json json = ReadJson(file);
        ReadContext ctx(*this, file);
        detail::Expect(json.is_object() && json.contains("roots"), "a scene {\"roots\": [...]}", json, ctx);
        detail::CheckKeys(json, {"roots"}, ctx);
        const auto& roots = json["roots"];
        {
            // The scope lets an error name the "roots" field, and it closes before the nodes are
            // read.
            auto scope = ctx.Field("roots");
            detail::Expect(roots.is_array(), "a list of objects", roots, ctx);
        }
        // These pointers lead into json, which therefore has to live until the reader is done.
        std::vector<const nlohmann::json*> nodes;
        for (const auto& root : roots) nodes.push_back(&root);
        SceneDefinition scene;
        scene.name = name;
        scene.roots = TreeReader(*this, file, false).Read(nodes);
        auto [it, inserted] = scenes_.emplace(name, std::move(scene));
        // The name is captured by copy, since the step may run after this function has returned,
        // when an outer load fails.
        undo_.push_back([this, name] { scenes_.erase(name); });
        return &it->second;
    });
}

void ContentCatalogue::Attach(World& world) {
    // A world may outlive the catalogue. The callbacks hold just a weak pointer to the slot, so
    // afterwards they answer that there is no such scene instead of using a dead object.
    std::weak_ptr<ContentCatalogue*> self = self_;
    world.SetSceneProvider([self](const std::string& name) -> std::optional<SceneDefinition> {
        auto slot = self.lock();
        ContentCatalogue* catalogue = slot ? *slot : nullptr;
        // A missing scene is answered with nullopt, while a file that exists but is broken throws
        // from Scene below.
        if (!catalogue || !catalogue->SceneExists(name)) return std::nullopt;
        return catalogue->Scene(name);
    }, [self](const std::string& name) {
        auto slot = self.lock();
        return slot && *slot && (*slot)->SceneExists(name);
    });
}

// ---------------------------------------------------------------- templates

TemplateRef ContentCatalogue::Template(const std::string& path) {
    std::string file = Checked(path);
    if (!FileExists(file)) throw ContentError(file, "", "", "template not found");
    return ReadTemplate(file);
}

// Expects a path that is already normalised, as it serves as the cache key.
TemplateRef ContentCatalogue::ReadTemplate(const std::string& file) {
    if (auto it = templates_.find(file); it != templates_.end()) return it->second;
    return Transaction([&]() -> TemplateRef {
        nlohmann::json json = ReadJson(file);
        ReadContext ctx(*this, file);
        detail::Expect(json.is_object() && json.contains("root"), "a template {\"root\": {...}}", json, ctx);
        detail::CheckKeys(json, {"root"}, ctx);
        // Cached before its fields are read, so that what it refers to may refer back to it.
        auto tpl = std::make_shared<platform::Template>();
        tpl->path = file;
        templates_.emplace(file, tpl);
        // Recorded right after the entry is made, so that a failure while reading the root removes
        // the unfinished template.
        undo_.push_back([this, file] { templates_.erase(file); });
        TreeReader reader(*this, file, true);
        auto nodes = reader.Read({&json["root"]});
        // Whoever took this template during the read holds the same object and sees its root from
        // here on.
        tpl->root = std::move(nodes.front());
        // Filled last: a template found in templates_ but not here is still being read.
        templateObjects_.emplace(file, reader.tree().roots.front());
        undo_.push_back([this, file] { templateObjects_.erase(file); });
        return tpl;
    });
}

// ---------------------------------------------------------------- data assets

std::shared_ptr<const DataAsset> ContentCatalogue::Asset(const std::string& path) {
    std::string file = Checked(path);
    if (!FileExists(file)) throw ContentError(file, "", "", "data asset not found");
    return ReadDataAsset(file);
}

std::shared_ptr<const DataAsset> ContentCatalogue::ReadDataAsset(const std::string& file) {
    // Looked up before ReadJson, so a cached asset costs no file access.
    if (auto it = assets_.find(file); it != assets_.end()) return it->second;
    return ReadDataAsset(file, ReadJson(file));
}

// Takes JSON that is already parsed, as LoadAll has to parse a file to learn its kind and would
// otherwise read it twice.
std::shared_ptr<const DataAsset> ContentCatalogue::ReadDataAsset(const std::string& file, const nlohmann::json& json) {
    if (auto it = assets_.find(file); it != assets_.end()) return it->second;
    return Transaction([&]() -> std::shared_ptr<const DataAsset> {
        ReadContext ctx(*this, file);
        detail::Expect(json.is_object() && json.contains("kind"), "a data asset {\"kind\": name, \"fields\": {...}}",
                       json, ctx);
        detail::CheckKeys(json, {"kind", "fields"}, ctx);
        const DataAssetKind* kind = nullptr;
        {
            auto scope = ctx.Field("kind");
            detail::Expect(json["kind"].is_string(), "a kind name", json["kind"], ctx);
            kind = DataAssetKinds::Find(json["kind"].get_ref<const std::string&>());
            if (!kind) ctx.Fail("unknown data asset kind '" + json["kind"].get<std::string>() + "'");
        }
        // Cached before its fields are read, so that assets may refer to each other.
        std::shared_ptr<DataAsset> asset = kind->create();
        // Set before the asset is cached, so an asset that refers back to it already finds its
        // name and path. "items/Apple.json" is named "Apple".
        asset->SetIdentity(std::filesystem::path(file).stem().string(), file);
        assets_.emplace(file, asset);
        undo_.push_back([this, file] { assets_.erase(file); });
        // A file without "fields" is valid and leaves the asset as create made it.
        if (auto fields = json.find("fields"); fields != json.end()) {
            // ReadFields gives a function that is then run on the asset; Guard covers both, so a
            // JSON library exception also names the file and field.
            ctx.Guard([&] { detail::ReadFields(kind->fields, *fields, ctx, kind->name)(*asset, nullptr); });
        }
        return asset;
    });
}

std::vector<std::shared_ptr<const DataAsset>> ContentCatalogue::LoadAll(
    const std::string& folder, const std::function<bool(const DataAssetKind&)>& accept) {
    // An empty folder means the whole root; Checked would refuse it.
    std::string base = folder.empty() ? folder : Checked(folder);
    // One transaction spans the folder, so a single bad file also drops the assets this call read
    // before it.
    return Transaction([&] {
        std::vector<std::shared_ptr<const DataAsset>> out;
        for (const std::string& file : FilesUnder(base)) {
            // May have been cached by an earlier file in this same loop that refers to it.
            if (auto it = assets_.find(file); it != assets_.end()) {
                const DataAsset& cached = *it->second;
                // typeid on a reference gives the object's actual class, so the kind is found
                // without reading the file again.
                if (const DataAssetKind* kind = DataAssetKinds::Find(typeid(cached)); kind && accept(*kind)) {
                    out.push_back(it->second);
                }
                continue;
            }
            nlohmann::json json = ReadJson(file);
            if (json.is_object() && json.contains("root") && !json.contains("kind")) continue;  // a template
            ReadContext ctx(*this, file);
            if (!json.is_object() || !json.contains("kind")) {
                ctx.Fail("neither a data asset {\"kind\": ...} nor a template {\"root\": ...}");
            }
            auto scope = ctx.Field("kind");
            detail::Expect(json["kind"].is_string(), "a kind name", json["kind"], ctx);
            const DataAssetKind* kind = DataAssetKinds::Find(json["kind"].get_ref<const std::string&>());
            if (!kind) ctx.Fail("unknown data asset kind '" + json["kind"].get<std::string>() + "'");
            // Files of other kinds are parsed and checked for a known kind, but their assets are
            // not built.
            if (accept(*kind)) out.push_back(ReadDataAsset(file, json));
        }
        return out;
    });
}

// ---------------------------------------------------------------- other modules' assets

std::shared_ptr<void> ContentCatalogue::ReadKindAsset(const AssetKind& kind, const nlohmann::json& value,
                                                      ReadContext& ctx) {
    // The type is part of the key, so one path read as two asset classes gives two entries. For
    // object values dump writes the keys sorted, so their order in the file makes no difference.
    auto key = std::make_pair(kind.type, value.dump());
    if (auto it = kindAssets_.find(key); it != kindAssets_.end()) return it->second;
    return Transaction([&] {
        std::shared_ptr<void> asset;
        try {
            asset = kind.load(value, ctx);
        } catch (const ContentError& e) {
            if (e.file() != ctx.file()) throw e.ReferencedFrom(ctx.Where());  // inside the asset's own file
            // An error in the referring file itself already names the place, so it passes
            // unchanged.
            throw;
        } catch (const std::exception& e) {
            ctx.Fail(kind.name + " could not be loaded: " + e.what());
        }
        // A loader may also report failure by answering null; that is turned into an error here
        // and so is not cached.
        if (!asset) ctx.Fail(kind.name + " " + value.dump() + " could not be loaded");
        kindAssets_.emplace(key, asset);
        undo_.push_back([this, key] { kindAssets_.erase(key); });
        return asset;
    });
}

}  // namespace platform
