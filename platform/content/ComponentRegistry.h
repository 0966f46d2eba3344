#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/content/ComponentType.h"
#include "platform/content/Declaration.h"
#include "platform/core/SceneObject.h"

namespace platform {

// The component classes files may name, by the name files use ("Sheep"). Each module registers its
// classes from one explicit function (RegisterShopComponents()...), called by the runner and by
// tests: registrars in static initialisers of a static library are dropped by the linker.
class ComponentRegistry {
public:
    // Reads T::Declare once (a class without one has no fields). Registering the same class under
    // the same name again does nothing; a name taken by another class is a programming error
    // (std::logic_error). Abstract bases are not registered: subclasses Inherit their declaration.
    template <class T>
    static void Register(std::string name) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from platform::Component");
        if (Claim(name, typeid(T))) return;
        Declaration<T> d;
        if constexpr (requires { T::Declare(d); }) T::Declare(d);
        auto type = std::make_unique<ComponentType>();
        type->name = std::move(name);
        type->type = typeid(T);
        type->create = [](SceneObject& o) -> Component& { return o.AddComponent<T>(); };
        type->fields = d.template FieldsAs<Component>();
        type->operations = d.operations();
        type->probe = &ThrowTypeProbe<T>;
        Add(std::move(type));
    }

    static const ComponentType* Find(std::string_view name);
    static const ComponentType* Find(std::type_index type);
    static std::vector<std::string> Names();  // sorted

private:
    // Answers true when the class is already registered under that name.
    static bool Claim(const std::string& name, std::type_index type);
    static void Add(std::unique_ptr<ComponentType> type);
};

}  // namespace platform
