#include "platform/physics/detail/ContactHooks.h"

#include <typeindex>
#include <unordered_map>

namespace platform::detail {

namespace {
// Node-based, so a reference to an entry stays valid while others are added.
std::unordered_map<std::type_index, std::uint8_t>& Table() {
    static std::unordered_map<std::type_index, std::uint8_t> table;
    return table;
}
}  // namespace

const std::uint8_t& ContactHooks::Unhandled(const std::type_info& type) { return Table()[std::type_index(type)]; }

void ContactHooks::NoteUnhandled(const std::type_info& type, Hook hook) { Table()[std::type_index(type)] |= hook; }

}  // namespace platform::detail
