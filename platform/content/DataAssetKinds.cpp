#include "platform/content/DataAssetKinds.h"

#include <map>
#include <stdexcept>

namespace platform {

namespace {
std::map<std::string, std::unique_ptr<DataAssetKind>, std::less<>>& Table() {
    static std::map<std::string, std::unique_ptr<DataAssetKind>, std::less<>> table;
    return table;
}
}  // namespace

bool DataAssetKinds::Claim(const std::string& name, std::type_index type) {
    auto it = Table().find(name);
    if (it == Table().end()) return false;
    if (it->second->type != type) {
        throw std::logic_error("data asset kind '" + name + "' is already registered for another class");
    }
    return true;
}

void DataAssetKinds::Add(std::unique_ptr<DataAssetKind> type) {
    std::string name = type->name;
    Table().emplace(std::move(name), std::move(type));
}

const DataAssetKind* DataAssetKinds::Find(std::string_view name) {
    auto it = Table().find(name);
    return it == Table().end() ? nullptr : it->second.get();
}

const DataAssetKind* DataAssetKinds::Find(std::type_index type) {
    for (auto& [name, entry] : Table()) {
        if (entry->type == type) return entry.get();
    }
    return nullptr;
}

std::vector<std::string> DataAssetKinds::Names() {
    std::vector<std::string> names;
    for (auto& [name, entry] : Table()) names.push_back(name);
    return names;
}

std::string DataAssetKindName(std::type_index type) {
    const DataAssetKind* entry = DataAssetKinds::Find(type);
    return entry ? entry->name : "a data asset of another kind";
}

}  // namespace platform
