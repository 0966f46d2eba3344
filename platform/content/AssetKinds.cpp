/*
 * Keeps the asset loaders of other modules in one table, built on first use, so registration does
 * not depend on static initialisation order.
 */
#include "platform/content/AssetKinds.h"

#include "platform/content/NamedRegistry.h"

namespace platform {

namespace {
NamedRegistry<AssetKind>& Table() {
    static NamedRegistry<AssetKind> table("asset kind");
    return table;
}
}  // namespace

void AssetKinds::Add(AssetKind kind) {
    // True for a repeated name and type; the first loader then stays.
    if (Table().Claim(kind.name, kind.type)) return;
    Table().Add(std::make_unique<AssetKind>(std::move(kind)));
}

const AssetKind* AssetKinds::Find(std::type_index type) { return Table().Find(type); }

const AssetKind* AssetKinds::Find(std::string_view name) { return Table().Find(name); }

std::vector<std::string> AssetKinds::Names() { return Table().Names(); }

}  // namespace platform
