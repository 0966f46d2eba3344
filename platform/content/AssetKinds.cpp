#include "platform/content/AssetKinds.h"

#include <map>

namespace platform {

namespace {
std::map<std::type_index, AssetKind>& Table() {
    static std::map<std::type_index, AssetKind> table;
    return table;
}
}  // namespace

void AssetKinds::Add(AssetKind kind) {
    std::type_index type = kind.type;
    Table().insert_or_assign(type, std::move(kind));
}

const AssetKind* AssetKinds::Find(std::type_index type) {
    auto it = Table().find(type);
    return it == Table().end() ? nullptr : &it->second;
}

const AssetKind* AssetKinds::Find(std::string_view name) {
    for (auto& [type, kind] : Table()) {
        if (kind.name == name) return &kind;
    }
    return nullptr;
}

}  // namespace platform
