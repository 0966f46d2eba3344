#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/content/ContentError.h"
#include "platform/content/ObjectTree.h"
#include "platform/core/SceneObject.h"  // before Template.h, whose inline members use it
#include "platform/core/Template.h"

namespace platform {

class ContentCatalogue;
class DataAsset;
struct AssetKind;

// Where the reader stands in one content file (file, object path, field path), and the way out to
// the other files a field refers to. Every failure goes through Fail, so it names all three.
class ReadContext {
public:
    // tree: the objects of a scene or template file; none for a data asset, which cannot refer to
    // scene objects.
    ReadContext(ContentCatalogue& catalogue, std::string file, const ObjectTree* tree = nullptr);

    ContentCatalogue& catalogue() const { return catalogue_; }
    const std::string& file() const { return file_; }
    const std::string& objectPath() const { return objectPath_; }
    void SetObjectPath(std::string path) { objectPath_ = std::move(path); }
    // "Sheep.fillColors[2].r": steps joined by dots, indices attached.
    std::string fieldPath() const;

    // One step of the field path for as long as it lives.
    class Scope {
    public:
        Scope(ReadContext& context, std::string step);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        ReadContext& context_;
        int uncaught_;  // exceptions in flight when the step began: more at its end means unwinding
    };
    [[nodiscard]] Scope Field(std::string_view name) { return Scope(*this, std::string(name)); }
    [[nodiscard]] Scope Index(size_t index) { return Scope(*this, "[" + std::to_string(index) + "]"); }

    [[noreturn]] void Fail(const std::string& problem) const;
    // Runs a read; an exception of the JSON library out of it (a reader that took the file's shape
    // on trust) becomes the ContentError of the object and field it was thrown at.
    template <class F>
    auto Guard(F&& read);
    // "scenes/Shop.json, object 'Pen', field 'Sheep.data'", for errors of referenced files.
    std::string Where() const;

    bool hasObjects() const { return tree_ != nullptr; }
    bool inTemplate() const { return tree_ && tree_->isTemplate; }
    // The object of this file at the path; fails when there is none (or no tree at all).
    const ObjectTree::Node& Object(const std::string& path) const;
    // While a copy's overrides are read, references may name objects of that copy from its root:
    // "./Icon" is the copy's "Icon", "." the copy itself. Elsewhere such a path fails.
    class CopyScope {
    public:
        CopyScope(ReadContext& context, std::string copyPath);
        ~CopyScope();
        CopyScope(const CopyScope&) = delete;
        CopyScope& operator=(const CopyScope&) = delete;

    private:
        ReadContext& context_;
        std::string previous_;
    };
    // The path of this file that a reference names ("./..." made absolute within the copy).
    std::string ObjectPathOf(const std::string& reference) const;

    // Other files, each read once per catalogue. A missing file fails here; a broken one fails with
    // its own file named and this place as where it was referenced from.
    std::shared_ptr<const DataAsset> DataAssetAt(const std::string& path);
    std::shared_ptr<const Template> TemplateAt(const std::string& path);
    // The objects of a template read by TemplateAt, to place a copy of it; fails while the template
    // is still being read (it would contain itself).
    const ObjectTree::Node& TemplateObjects(const Template& tpl) const;
    std::shared_ptr<void> AssetOfKind(const AssetKind& kind, const nlohmann::json& value);
    // For loaders of other modules' kinds: a path written in a file as a content path of an
    // existing file (catalogue().root() / it on disk); fails naming what was expected.
    std::string ResolveFile(const std::string& reference, const std::string& what) const;

    // "a number", "a string", ... for messages.
    static std::string Describe(const nlohmann::json& value);

private:
    template <class F>
    auto Referencing(F&& load);

    ContentCatalogue& catalogue_;
    std::string file_;
    const ObjectTree* tree_;
    std::string objectPath_;
    std::string copyPath_;  // the copy whose overrides are being read; empty outside them
    std::vector<std::string> steps_;
    std::optional<std::string> thrownAt_;  // the field path where the exception in flight left
};

template <class F>
auto ReadContext::Guard(F&& read) {
    thrownAt_.reset();
    try {
        return read();
    } catch (const nlohmann::json::exception& e) {
        throw ContentError(file_, objectPath_, thrownAt_.value_or(fieldPath()), std::string("malformed value: ") + e.what());
    }
}

}  // namespace platform
