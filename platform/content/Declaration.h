#pragma once
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/core/EnumNames.h"
#include "platform/content/FieldEntry.h"
#include "platform/content/FieldReader.h"
#include "platform/content/OperationInfo.h"
#include "platform/core/Operations.h"

namespace platform {

namespace detail {
// Adds the operation to Operations unless this class already registered it under that name, so
// declaring a class again (or through a subclass) does not stack duplicate calls.
bool ClaimOperation(const std::string& name, std::type_index owner);

template <class A>
constexpr OperationArgKind ArgKindOf() {
    using D = std::decay_t<A>;
    if constexpr (std::is_same_v<D, int>) return OperationArgKind::Int;
    else if constexpr (std::is_same_v<D, float>) return OperationArgKind::Float;
    else if constexpr (std::is_same_v<D, std::string>) return OperationArgKind::String;
    else if constexpr (std::is_same_v<D, bool>) return OperationArgKind::Bool;
    else if constexpr (std::is_same_v<D, Ref<SceneObject>>) return OperationArgKind::Object;
    else static_assert(sizeof(A) == 0, "a bindable operation takes no argument or one int, float, string, bool or Ref<SceneObject>");
}
}  // namespace detail

// The one declaration of a class's fields (set in the scene file) and bindable operations, written
// in its static Declare function:
//   void Sheep::Declare(platform::Declaration<Sheep>& d) {
//       d.Field("shaveTime", &Sheep::shaveTime).Field("fillImage", &Sheep::fillImage);
//       d.Operation("Shave", &Sheep::Shave);
//   }
// The member's type decides how its value is read (see FieldReader.h). Fields keep their default
// when a file does not set them; they are set in declaration order. Engine classes, which know no
// content, write Declare as a member template over the declaration (template <class D> static void
// Declare(D& d)) and use only the forms below that name members and methods.
template <class T>
class Declaration {
public:
    template <class M, class U>
    Declaration& Field(std::string name, M U::*member) {
        static_assert(std::is_base_of_v<U, T>, "the member belongs to another class");
        return Add(std::move(name), [member](const nlohmann::json& v, ReadContext& ctx) -> Assign<T> {
            Assign<M> assign = ReadField<M>(v, ctx);
            return [member, assign = std::move(assign)](T& t, const BuildContext* build) {
                assign(static_cast<U&>(t).*member, build);
            };
        });
    }

    // An enum field with its own table of names (instead of the enum's EnumNames).
    template <class E, class U>
    Declaration& Field(std::string name, E U::*member, EnumNameTable<E> names) {
        static_assert(std::is_enum_v<E>, "a name table is for enum fields");
        return Add(std::move(name), [member, names = std::move(names)](const nlohmann::json& v, ReadContext& ctx) -> Assign<T> {
            E value = detail::ReadEnum<E>(v, ctx, &names);
            return [member, value](T& t, const BuildContext*) { static_cast<U&>(t).*member = value; };
        });
    }

    // A field of a member struct: d.Field("agentRadius", &NavMeshSurface::settings, &NavMeshBuildSettings::agentRadius).
    template <class S, class U, class M>
    Declaration& Field(std::string name, S U::*outer, M S::*inner) {
        static_assert(std::is_base_of_v<U, T>, "the member belongs to another class");
        return Add(std::move(name), [outer, inner](const nlohmann::json& v, ReadContext& ctx) -> Assign<T> {
            Assign<M> assign = ReadField<M>(v, ctx);
            return [outer, inner, assign = std::move(assign)](T& t, const BuildContext* build) {
                assign((static_cast<U&>(t).*outer).*inner, build);
            };
        });
    }

    // A field set through a method taking its value (SetAnchoredPosition, SetSharedMaterial): read as
    // a member of the argument's type is read, then handed to the method when the object is built.
    template <class U, class A>
    Declaration& Setter(std::string name, void (U::*set)(A)) {
        static_assert(std::is_base_of_v<U, T>, "the method belongs to another class");
        using M = std::remove_cvref_t<A>;
        return Add(std::move(name), [set](const nlohmann::json& v, ReadContext& ctx) -> Assign<T> {
            Assign<M> assign = ReadField<M>(v, ctx);
            return [set, assign = std::move(assign)](T& t, const BuildContext* build) {
                M value{};
                assign(value, build);
                (static_cast<U&>(t).*set)(std::move(value));
            };
        });
    }

    // A field read by hand, for the rare value no member type expresses.
    Declaration& Custom(std::string name, std::function<Assign<T>(const nlohmann::json&, ReadContext&)> read) {
        return Add(std::move(name), std::move(read));
    }

    template <class U>
    Declaration& Operation(std::string name, void (U::*method)()) {
        static_assert(std::is_base_of_v<Component, U>, "operations belong to components");
        if (detail::ClaimOperation(name, typeid(U))) Operations::Register(name, method);
        return AddOperation(std::move(name), OperationArgKind::None);
    }

    template <class U, class A>
    Declaration& Operation(std::string name, void (U::*method)(A)) {
        static_assert(std::is_base_of_v<Component, U>, "operations belong to components");
        constexpr OperationArgKind kind = detail::ArgKindOf<A>();
        if (detail::ClaimOperation(name, typeid(U))) Operations::Register(name, method);
        return AddOperation(std::move(name), kind);
    }

    // Takes over the fields and operations a base class declares; later declarations of the same
    // field name replace the base's.
    template <class B>
    Declaration& Inherit() {
        static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>, "Inherit names a base class");
        Declaration<B> base;
        B::Declare(base);
        for (const auto& f : base.fields()) {
            Add(f.name, [read = f.read](const nlohmann::json& v, ReadContext& ctx) -> Assign<T> {
                Assign<B> assign = read(v, ctx);
                return [assign = std::move(assign)](T& t, const BuildContext* build) { assign(t, build); };
            });
        }
        for (const auto& op : base.operations()) AddOperation(op.name, op.arg);
        return *this;
    }

    const std::vector<FieldEntry<T>>& fields() const { return fields_; }
    // The fields as entries of a base class B, for registries that keep classes by their base.
    template <class B>
    std::vector<FieldEntry<B>> FieldsAs() const {
        static_assert(std::is_base_of_v<B, T>, "FieldsAs names a base class");
        std::vector<FieldEntry<B>> out;
        for (const auto& f : fields_) {
            out.push_back(FieldEntry<B>{f.name, [read = f.read](const nlohmann::json& v, ReadContext& ctx) -> Assign<B> {
                Assign<T> assign = read(v, ctx);
                return [assign = std::move(assign)](B& b, const BuildContext* build) { assign(static_cast<T&>(b), build); };
            }});
        }
        return out;
    }
    const std::vector<OperationInfo>& operations() const { return operations_; }

private:
    Declaration& Add(std::string name, std::function<Assign<T>(const nlohmann::json&, ReadContext&)> read) {
        for (auto& f : fields_) {
            if (f.name == name) {
                f.read = std::move(read);
                return *this;
            }
        }
        fields_.push_back(FieldEntry<T>{std::move(name), std::move(read)});
        return *this;
    }
    Declaration& AddOperation(std::string name, OperationArgKind arg) {
        for (const auto& op : operations_) {
            if (op.name == name && op.arg == arg) return *this;
        }
        operations_.push_back(OperationInfo{std::move(name), arg});
        return *this;
    }

    std::vector<FieldEntry<T>> fields_;
    std::vector<OperationInfo> operations_;
};

namespace detail {
// Reads a JSON object of field values against declared fields: unknown names fail, missing ones
// keep their default. owner names the class in messages.
template <class T>
Assign<T> ReadFields(const std::vector<FieldEntry<T>>& fields, const nlohmann::json& v, ReadContext& ctx,
                     const std::string& owner) {
    Expect(v.is_object(), "an object of field values", v, ctx);
    for (const auto& [key, value] : v.items()) {
        bool known = false;
        for (const auto& f : fields) known = known || f.name == key;
        if (!known) {
            auto scope = ctx.Field(key);
            std::string names;
            for (const auto& f : fields) names += (names.empty() ? "" : ", ") + f.name;
            ctx.Fail("unknown field of " + owner + (names.empty() ? " (it has none)" : " (it has: " + names + ")"));
        }
    }
    std::vector<Assign<T>> assigns;
    for (const auto& f : fields) {
        auto it = v.find(f.name);
        if (it == v.end()) continue;
        auto scope = ctx.Field(f.name);
        assigns.push_back(f.read(*it, ctx));
    }
    return [assigns = std::move(assigns)](T& t, const BuildContext* build) {
        for (const auto& assign : assigns) assign(t, build);
    };
}
}  // namespace detail

template <class T>
Assign<T> ReadDeclared(const nlohmann::json& value, ReadContext& context) {
    static const Declaration<T> declaration = [] {
        Declaration<T> d;
        T::Declare(d);
        return d;
    }();
    return detail::ReadFields(declaration.fields(), value, context, "this value");
}

}  // namespace platform
