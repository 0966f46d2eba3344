#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/content/FieldEntry.h"
#include "platform/content/OperationInfo.h"
#include "platform/content/TypeProbe.h"

namespace platform {

class Component;
class SceneObject;

// A component class as content sees it: the name files use for it, how to add one, its declared
// fields and bindable operations (its bases' included).
struct ComponentType {
    std::string name;
    std::type_index type = typeid(void);
    std::function<Component&(SceneObject&)> create;
    std::vector<FieldEntry<Component>> fields;
    std::vector<OperationInfo> operations;
    TypeProbe probe = nullptr;

    template <class U>
    bool Is() const { return ProbeIs<U>(probe); }
    const OperationInfo* FindOperation(std::string_view operation, OperationArgKind arg) const;
    bool HasOperation(std::string_view operation) const;
};

}  // namespace platform

namespace platform {
// The registered name of a component class, or "component" when it has none, for messages.
std::string ComponentTypeName(std::type_index type);
}  // namespace platform
