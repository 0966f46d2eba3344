#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "tillora/core/data/AssetTypes.h"
#include "tillora/core/data/DataFolder.h"
#include "tillora/core/data/DefinitionCheck.h"
#include "tillora/core/data/IdData.h"

namespace Tillora {

// Whether a kind's definitions must each have an id of their own. Items are kept in inventories and
// saves by id alone, so theirs must be; the other kinds keep every definition, and an id repeated
// among them names the first.
enum class DefinitionIds { MayRepeat, Unique };

// The registry of one kind of definition: the definitions of kind T (or derived from it) in the
// resource folder's order, found by id; an id names the first kept definition that has it, and the
// empty id names none.
template <class T>
class DefinitionTable {
public:
    using Accept = std::function<bool(const T&)>;

    // `kind` names the definitions in the messages about broken ones ("item").
    explicit DefinitionTable(std::string kind, DefinitionIds ids = DefinitionIds::MayRepeat)
        : kind_(std::move(kind)), ids_(ids) {}

    // Replaces the table with the definitions among those given. With unique ids only those that have
    // an id no earlier one took are kept; the others are logged and left out.
    void Load(const DataFolder::Assets& assets) {
        if (ids_ == DefinitionIds::MayRepeat) {
            Load(assets, [](const T&) { return true; });
            return;
        }
        DefinitionCheck check(kind_, true);
        Load(assets, [&check](const T& definition) { return check.Accept(definition); });
    }

    // The same with the caller's own rule of which definitions to keep.
    void Load(const DataFolder::Assets& assets, const Accept& accept) {
        list_.clear();
        index_.clear();
        for (auto& definition : DataFolder::OfKind<T>(assets)) {
            if (accept(*definition)) list_.push_back(std::move(definition));
        }
        for (const auto& definition : list_) {
            if (!definition->id.empty()) index_.emplace(definition->id, definition.get());
        }
    }

    const T* Get(std::string_view id) const {
        auto it = index_.find(id);
        return it == index_.end() ? nullptr : it->second;
    }

    const std::vector<AssetRef<T>>& All() const { return list_; }

private:
    struct IdHash {
        using is_transparent = void;
        size_t operator()(std::string_view id) const { return std::hash<std::string_view>()(id); }
    };

    std::string kind_;
    DefinitionIds ids_;
    std::vector<AssetRef<T>> list_;
    std::unordered_map<std::string, const T*, IdHash, std::equal_to<>> index_;
};

}  // namespace Tillora
