#include "platform/content/ComponentRegistry.h"

#include <map>
#include <stdexcept>

namespace platform {

namespace {
std::map<std::string, std::unique_ptr<ComponentType>, std::less<>>& Table() {
    static std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> table;
    return table;
}
}  // namespace

bool ComponentRegistry::Claim(const std::string& name, std::type_index type) {
    auto it = Table().find(name);
    if (it == Table().end()) return false;
    if (it->second->type != type) {
        throw std::logic_error("component name '" + name + "' is already registered for another class");
    }
    return true;
}

void ComponentRegistry::Add(std::unique_ptr<ComponentType> type) {
    std::string name = type->name;
    Table().emplace(std::move(name), std::move(type));
}

const ComponentType* ComponentRegistry::Find(std::string_view name) {
    auto it = Table().find(name);
    return it == Table().end() ? nullptr : it->second.get();
}

const ComponentType* ComponentRegistry::Find(std::type_index type) {
    for (auto& [name, entry] : Table()) {
        if (entry->type == type) return entry.get();
    }
    return nullptr;
}

std::vector<std::string> ComponentRegistry::Names() {
    std::vector<std::string> names;
    for (auto& [name, entry] : Table()) names.push_back(name);
    return names;
}

std::string ComponentTypeName(std::type_index type) {
    const ComponentType* entry = ComponentRegistry::Find(type);
    return entry ? entry->name + " component" : "component of the field's type";
}

}  // namespace platform
