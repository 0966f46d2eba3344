/*
 * Forwards registration and lookup to one table shared by the whole program, and turns a type into
 * its kind name for messages.
 */
#include "platform/content/DataAssetKinds.h"

#include "platform/content/NamedRegistry.h"

namespace platform {

namespace {
NamedRegistry<DataAssetKind>& Table() {
    // Built on first use, so registering works however early it is called.
    static NamedRegistry<DataAssetKind> table("data asset kind");
    return table;
}
}  // namespace

bool DataAssetKinds::Claim(const std::string& name, std::type_index type) { return Table().Claim(name, type); }

void DataAssetKinds::Add(std::unique_ptr<DataAssetKind> kind) { Table().Add(std::move(kind)); }

const DataAssetKind* DataAssetKinds::Find(std::string_view name) { return Table().Find(name); }

const DataAssetKind* DataAssetKinds::Find(std::type_index type) { return Table().Find(type); }

std::vector<std::string> DataAssetKinds::Names() { return Table().Names(); }

std::string DataAssetKindName(std::type_index type) {
    const DataAssetKind* entry = DataAssetKinds::Find(type);
    // Find gives null for an unregistered type; the message then gets a general phrase.
    return entry ? entry->name : "a data asset of another kind";
}

}  // namespace platform
