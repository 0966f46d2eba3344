#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <variant>

#include "platform/core/Ref.h"

namespace platform {

class Component;
class SceneObject;

// The argument of an operation called by a scene binding or an animation event.
using OperationArg = std::variant<std::monostate, int, float, std::string, bool, Ref<SceneObject>>;

// Operations that content may call on components by name ("Shave", "MakeCloth"...). Each
// component class registers its operations once; a call finds them by the component's
// dynamic type, so an operation registered on a base class serves its subclasses.
class Operations {
public:
    // Answers false when the component is not of the registering class.
    using Call = std::function<bool(Component&, const OperationArg&)>;

    static void Register(std::string name, Call call);

    template <class T>
    static void Register(std::string name, void (T::*method)()) {
        Register(std::move(name), [method](Component& c, const OperationArg&) {
            auto* t = dynamic_cast<T*>(&c);
            if (!t) return false;
            (t->*method)();
            return true;
        });
    }
    template <class T, class A>
    static void Register(std::string name, void (T::*method)(A)) {
        Register(std::move(name), [method](Component& c, const OperationArg& arg) {
            auto* t = dynamic_cast<T*>(&c);
            if (!t) return false;
            (t->*method)(Convert<std::decay_t<A>>(arg));
            return true;
        });
    }

    static bool Exists(std::string_view name);
    // Calls the operation on one component; answers whether it has it.
    static bool Invoke(Component& target, std::string_view name, const OperationArg& arg = {});
    // Calls it on every component of the object that has it, in attach order.
    static bool Invoke(SceneObject& target, std::string_view name, const OperationArg& arg = {});

    template <class A>
    static A Convert(const OperationArg& arg) {
        if (auto* v = std::get_if<A>(&arg)) return *v;
        if constexpr (std::is_arithmetic_v<A>) {
            if (auto* i = std::get_if<int>(&arg)) return static_cast<A>(*i);
            if (auto* f = std::get_if<float>(&arg)) return static_cast<A>(*f);
            if (auto* b = std::get_if<bool>(&arg)) return static_cast<A>(*b);
        }
        return A{};
    }
};

}  // namespace platform
