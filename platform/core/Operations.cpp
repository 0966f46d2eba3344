/*
 * Keeps one process-wide table from operation name to the calls registered under it. Invoking a
 * name tries those calls on a component until one accepts it, and the object form repeats this for
 * its live components.
 */
#include "platform/core/Operations.h"

#include <map>
#include <vector>

#include "platform/core/World.h"

namespace platform {

namespace {
std::map<std::string, std::vector<Operations::Call>, std::less<>>& Table() {
    // Built on first use, so registrations run during static initialization find it ready.
    static std::map<std::string, std::vector<Operations::Call>, std::less<>> table;
    return table;
}
}  // namespace

void Operations::Register(std::string name, Call call) { Table()[std::move(name)].push_back(std::move(call)); }

bool Operations::Exists(std::string_view name) { return Table().find(name) != Table().end(); }

bool Operations::Invoke(Component& target, std::string_view name, const OperationArg& arg) {
    auto it = Table().find(name);
    if (it == Table().end() || target.destroyed()) return false;
    // The most recently registered matching class wins, so a subclass can replace a base's operation.
    for (auto call = it->second.rbegin(); call != it->second.rend(); ++call) {
        bool handled = false;
        target.world().Guard("operation", &target, [&] { handled = (*call)(target, arg); });
        if (handled) return true;
    }
    return false;
}

bool Operations::Invoke(SceneObject& target, std::string_view name, const OperationArg& arg) {
    bool any = false;
    // The list is a copy, so an operation may add components without upsetting the loop.
    for (Component* c : target.components()) any |= Invoke(*c, name, arg);
    return any;
}

}  // namespace platform
