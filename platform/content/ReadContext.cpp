/*
 * Tracks the position in one content file and turns failures into errors that name it. Scopes push
 * and pop field steps as reading descends, and Fail joins whatever steps are on the stack when it
 * throws. References to other files go through the catalogue, whose content errors are rethrown
 * with this position added. The context keeps references to the catalogue and the tree, so both
 * must outlive it.
 */
#include "platform/content/ReadContext.h"

#include <exception>
#include <utility>

#include "platform/content/AssetKinds.h"
#include "platform/content/ContentCatalogue.h"
#include "platform/content/ContentError.h"

namespace platform {

ReadContext::ReadContext(ContentCatalogue& catalogue, std::string file, const ObjectTree* tree)
    : catalogue_(catalogue), file_(std::move(file)), tree_(tree) {}

ReadContext::Scope::Scope(ReadContext& context, std::string step)
    : context_(context), uncaught_(std::uncaught_exceptions()) {
    context_.thrownAt_.reset();  // reading goes on, so any earlier exception was dealt with
    context_.steps_.push_back(std::move(step));
}

// Unwinding has emptied the steps by the time Guard catches, so the path is saved here, before the
// pop. Outer scopes find it already set and leave it: a throw inside "keys" then "[2]" keeps
// "keys[2]", not "keys".
ReadContext::Scope::~Scope() {
    // The innermost step left by an exception is where it was thrown.
    if (std::uncaught_exceptions() > uncaught_ && !context_.thrownAt_) context_.thrownAt_ = context_.fieldPath();
    context_.steps_.pop_back();
}

std::string ReadContext::fieldPath() const {
    std::string path;
    for (const auto& step : steps_) {
        if (!path.empty() && step.front() != '[') path += '.';
        path += step;
    }
    return path;
}

void ReadContext::Fail(const std::string& problem) const {
    throw ContentError(file_, objectPath_, fieldPath(), problem);
}

std::string ReadContext::Where() const {
    std::string where = file_;
    if (!objectPath_.empty()) where += ", object '" + objectPath_ + "'";
    std::string field = fieldPath();
    if (!field.empty()) where += ", field '" + field + "'";
    return where;
}

// Fail never returns, so neither pointer is null when it is dereferenced.
const ObjectTree::Node& ReadContext::Object(const std::string& path) const {
    if (!tree_) Fail("a data asset cannot refer to scene objects");
    const ObjectTree::Node* node = tree_->Find(path);
    if (!node) Fail("no object at path '" + path + "' in this file");
    return *node;
}

// The outer copy's path is kept and put back at the end, so scopes can nest.
ReadContext::CopyScope::CopyScope(ReadContext& context, std::string copyPath)
    : context_(context), previous_(std::exchange(context.copyPath_, std::move(copyPath))) {}

ReadContext::CopyScope::~CopyScope() { context_.copyPath_ = std::move(previous_); }

// With copy path "Root/Pen", "./Icon" loses its dot and becomes "Root/Pen/Icon"; "." gives
// "Root/Pen". Other references come back unchanged, and nothing here checks that the object
// exists.
std::string ReadContext::ObjectPathOf(const std::string& reference) const {
    const bool relative = reference == "." || reference.starts_with("./");
    if (!relative) return reference;
    if (copyPath_.empty()) Fail("a path from a copy's root ('" + reference + "') belongs in that copy's overrides");
    return reference == "." ? copyPath_ : copyPath_ + reference.substr(1);
}

template <class F>
auto ReadContext::Referencing(F&& load) {
    // Only a ContentError gains the place of reference; other exceptions pass through untouched.
    try {
        return load();
    } catch (const ContentError& e) {
        throw e.ReferencedFrom(Where());
    }
}

std::shared_ptr<const DataAsset> ReadContext::DataAssetAt(const std::string& path) {
    // Resolving and the existence check stay outside Referencing, so their failures are reported
    // at this field rather than as errors of the other file.
    std::string file = catalogue_.ContentPath(path, *this);
    if (!catalogue_.FileExists(file)) Fail("data asset '" + path + "' not found");
    return Referencing([&] { return catalogue_.ReadDataAsset(file); });
}

std::shared_ptr<const Template> ReadContext::TemplateAt(const std::string& path) {
    std::string file = catalogue_.ContentPath(path, *this);
    if (!catalogue_.FileExists(file)) Fail("template '" + path + "' not found");
    return Referencing([&] { return catalogue_.ReadTemplate(file); });
}

const ObjectTree::Node& ReadContext::TemplateObjects(const Template& tpl) const {
    auto it = catalogue_.templateObjects_.find(tpl.path);
    if (it == catalogue_.templateObjects_.end()) Fail("template '" + tpl.path + "' would contain itself");
    // The reference points into the catalogue's own map, so it is valid only while that entry
    // stays.
    return it->second;
}

std::shared_ptr<void> ReadContext::AssetOfKind(const AssetKind& kind, const nlohmann::json& value) {
    // The whole context is handed over, not just a path, so the callee can fail at this field.
    return catalogue_.ReadKindAsset(kind, value, *this);
}

std::string ReadContext::ResolveFile(const std::string& reference, const std::string& what) const {
    std::string file = catalogue_.ContentPath(reference, *this);
    if (!catalogue_.FileExists(file)) Fail(what + " '" + reference + "' not found");
    return file;
}

std::string ReadContext::Describe(const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::null: return "null";
        case nlohmann::json::value_t::object: return "an object";
        case nlohmann::json::value_t::array: return "an array";
        case nlohmann::json::value_t::string: return "a string";
        case nlohmann::json::value_t::boolean: return "a bool";
        case nlohmann::json::value_t::number_float: return "a number";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned: return "a whole number";
        default: return "a value of another type";
    }
}

}  // namespace platform
