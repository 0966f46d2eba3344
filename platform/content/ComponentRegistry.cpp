/*
 * Holds the table of component classes, built on first use. Register asks Claim first and builds
 * the entry for Add only when the name is new.
 */
#include "platform/content/ComponentRegistry.h"

#include "platform/content/NamedRegistry.h"

namespace platform {

namespace {
NamedRegistry<ComponentType>& Table() {
    static NamedRegistry<ComponentType> table("component name");
    return table;
}
}  // namespace

bool ComponentRegistry::Claim(const std::string& name, std::type_index type) { return Table().Claim(name, type); }

void ComponentRegistry::Add(std::unique_ptr<ComponentType> type) { Table().Add(std::move(type)); }

const ComponentType* ComponentRegistry::Find(std::string_view name) { return Table().Find(name); }

const ComponentType* ComponentRegistry::Find(std::type_index type) { return Table().Find(type); }

std::vector<std::string> ComponentRegistry::Names() { return Table().Names(); }

std::string ComponentTypeName(std::type_index type) {
    const ComponentType* entry = ComponentRegistry::Find(type);
    // A class registered as "Sheep" gives "Sheep component"; an unregistered one gets a general
    // phrase that still reads well in messages.
    return entry ? entry->name + " component" : "component of the field's type";
}

}  // namespace platform
