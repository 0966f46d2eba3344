#pragma once
#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/content/AssetKinds.h"
#include "platform/content/ComponentType.h"
#include "platform/content/DataAsset.h"
#include "platform/content/DataAssetKind.h"
#include "platform/core/EnumNames.h"
#include "platform/content/FieldEntry.h"
#include "platform/content/OperationInfo.h"
#include "platform/content/ReadContext.h"
#include "platform/core/EventList.h"
#include "platform/core/Operations.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"
#include "platform/math/AnimationCurve.h"
#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"

namespace platform {

template <class T>
class Declaration;
// Reads an object of a class with a Declare function (a nested value such as a cost entry);
// defined in Declaration.h.
template <class T>
Assign<T> ReadDeclared(const nlohmann::json& value, ReadContext& context);

namespace detail {

template <class M> struct IsVector : std::false_type {};
template <class E, class A> struct IsVector<std::vector<E, A>> : std::true_type { using Element = E; };

template <class M> struct IsStdArray : std::false_type {};
template <class E, size_t N> struct IsStdArray<std::array<E, N>> : std::true_type {
    using Element = E;
    static constexpr size_t size = N;
};

template <class M> struct ElementOf {};
template <class E, class A> struct ElementOf<std::vector<E, A>> { using type = E; };
template <class E, size_t N> struct ElementOf<std::array<E, N>> { using type = E; };

template <class M> struct IsRef : std::false_type {};
template <class C> struct IsRef<Ref<C>> : std::true_type { using Target = C; };

template <class M> struct IsSharedPtr : std::false_type {};
template <class X> struct IsSharedPtr<std::shared_ptr<X>> : std::true_type { using Pointee = X; };

template <class M> struct IsEventList : std::false_type {};
template <class... A> struct IsEventList<EventList<A...>> : std::true_type {};

template <class M>
concept Declared = requires(Declaration<M>& d) { M::Declare(d); };

// Values read whole at once: no reference to resolve when the object is built.
template <class M>
constexpr bool IsPlain() {
    if constexpr (std::is_arithmetic_v<M> || std::is_enum_v<M> || std::is_same_v<M, std::string> ||
                  std::is_same_v<M, Vector2> || std::is_same_v<M, Vector3> || std::is_same_v<M, Vector4> ||
                  std::is_same_v<M, Quaternion> || std::is_same_v<M, Color> ||
                  std::is_same_v<M, AnimationCurve> || std::is_same_v<M, Keyframe>) {
        return true;
    } else if constexpr (IsVector<M>::value) {
        return IsPlain<typename IsVector<M>::Element>();
    } else if constexpr (IsStdArray<M>::value) {
        return IsPlain<typename IsStdArray<M>::Element>();
    } else {
        return false;
    }
}

inline void Expect(bool ok, const char* expected, const nlohmann::json& v, ReadContext& ctx) {
    if (!ok) ctx.Fail(std::string("expected ") + expected + ", got " + ReadContext::Describe(v));
}

// A number of the file beyond a double holds an infinity (ContentJson); it fits no field.
inline void ExpectFinite(const nlohmann::json& v, ReadContext& ctx) {
    if (v.is_number_float() && !std::isfinite(v.get<double>())) ctx.Fail("the number is out of range");
}

inline double ReadDouble(const nlohmann::json& v, ReadContext& ctx) {
    // JSON has no infinity; curves use it for stepped tangents.
    if (v.is_string()) {
        const auto& s = v.get_ref<const std::string&>();
        if (s == "Infinity") return std::numeric_limits<double>::infinity();
        if (s == "-Infinity") return -std::numeric_limits<double>::infinity();
    }
    Expect(v.is_number(), "a number", v, ctx);
    ExpectFinite(v, ctx);
    return v.get<double>();
}

template <class I>
I ReadInteger(const nlohmann::json& v, ReadContext& ctx) {
    using Limits = std::numeric_limits<I>;
    ExpectFinite(v, ctx);
    if (v.is_number_unsigned()) {
        auto u = v.get<std::uint64_t>();
        if (std::in_range<I>(u)) return static_cast<I>(u);
    } else if (v.is_number_integer()) {
        auto i = v.get<std::int64_t>();
        if (std::in_range<I>(i)) return static_cast<I>(i);
    } else if (v.is_number_float()) {
        double d = v.get<double>();
        if (d != std::floor(d)) ctx.Fail("expected a whole number, got " + v.dump());
        if (d >= static_cast<double>(Limits::min()) && d <= static_cast<double>(Limits::max())) return static_cast<I>(d);
    } else {
        Expect(false, "a whole number", v, ctx);
    }
    ctx.Fail("the number " + v.dump() + " is out of range");
}

template <class E>
E ReadEnum(const nlohmann::json& v, ReadContext& ctx, const EnumNameTable<E>* names) {
    if (v.is_string() && names) {
        const auto& s = v.get_ref<const std::string&>();
        for (const auto& [name, value] : *names) {
            if (name == s) return value;
        }
        std::string known;
        for (const auto& [name, value] : *names) known += (known.empty() ? "" : ", ") + std::string(name);
        ctx.Fail("unknown name '" + s + "' (expected one of: " + known + ")");
    }
    if (!v.is_number()) Expect(false, names ? "a name or a number" : "a number", v, ctx);
    return static_cast<E>(ReadInteger<std::underlying_type_t<E>>(v, ctx));
}

template <size_t N>
std::array<float, N> ReadFloats(const nlohmann::json& v, ReadContext& ctx, const char* what) {
    if (!v.is_array() || v.size() != N) {
        ctx.Fail(std::string("expected ") + what + " as a list of " + std::to_string(N) + " numbers, got " +
                 (v.is_array() ? "a list of " + std::to_string(v.size()) : ReadContext::Describe(v)));
    }
    std::array<float, N> out{};
    for (size_t i = 0; i < N; ++i) {
        auto scope = ctx.Index(i);
        out[i] = static_cast<float>(ReadDouble(v[i], ctx));
    }
    return out;
}

Color ReadColor(const nlohmann::json& v, ReadContext& ctx);
Keyframe ReadKeyframe(const nlohmann::json& v, ReadContext& ctx);

template <class M>
M ReadPlain(const nlohmann::json& v, ReadContext& ctx) {
    if constexpr (std::is_same_v<M, bool>) {
        Expect(v.is_boolean(), "true or false", v, ctx);
        return v.get<bool>();
    } else if constexpr (std::is_enum_v<M>) {
        if constexpr (HasEnumNames<M>) {
            static const EnumNameTable<M> names = EnumNames(M{});
            return ReadEnum<M>(v, ctx, &names);
        } else {
            return ReadEnum<M>(v, ctx, nullptr);
        }
    } else if constexpr (std::is_integral_v<M>) {
        return ReadInteger<M>(v, ctx);
    } else if constexpr (std::is_floating_point_v<M>) {
        return static_cast<M>(ReadDouble(v, ctx));
    } else if constexpr (std::is_same_v<M, std::string>) {
        Expect(v.is_string(), "a string", v, ctx);
        return v.get<std::string>();
    } else if constexpr (std::is_same_v<M, Vector2>) {
        auto f = ReadFloats<2>(v, ctx, "a vector");
        return Vector2(f[0], f[1]);
    } else if constexpr (std::is_same_v<M, Vector3>) {
        auto f = ReadFloats<3>(v, ctx, "a vector");
        return Vector3(f[0], f[1], f[2]);
    } else if constexpr (std::is_same_v<M, Vector4>) {
        auto f = ReadFloats<4>(v, ctx, "a vector");
        return Vector4(f[0], f[1], f[2], f[3]);
    } else if constexpr (std::is_same_v<M, Quaternion>) {
        auto f = ReadFloats<3>(v, ctx, "a rotation (Euler angles in degrees)");
        return Quaternion::Euler(f[0], f[1], f[2]);
    } else if constexpr (std::is_same_v<M, Color>) {
        return ReadColor(v, ctx);
    } else if constexpr (std::is_same_v<M, Keyframe>) {
        return ReadKeyframe(v, ctx);
    } else if constexpr (std::is_same_v<M, AnimationCurve>) {
        Expect(v.is_array(), "a curve as a list of keys", v, ctx);
        std::vector<Keyframe> keys;
        for (size_t i = 0; i < v.size(); ++i) {
            auto scope = ctx.Index(i);
            keys.push_back(ReadKeyframe(v[i], ctx));
        }
        return AnimationCurve(std::move(keys));
    } else if constexpr (IsVector<M>::value) {
        Expect(v.is_array(), "a list", v, ctx);
        M out;
        for (size_t i = 0; i < v.size(); ++i) {
            auto scope = ctx.Index(i);
            out.push_back(ReadPlain<typename IsVector<M>::Element>(v[i], ctx));
        }
        return out;
    } else if constexpr (IsStdArray<M>::value) {
        constexpr size_t n = IsStdArray<M>::size;
        if (!v.is_array() || v.size() != n) {
            ctx.Fail("expected a list of " + std::to_string(n) + " entries, got " +
                     (v.is_array() ? "a list of " + std::to_string(v.size()) : ReadContext::Describe(v)));
        }
        M out{};
        for (size_t i = 0; i < n; ++i) {
            auto scope = ctx.Index(i);
            out[i] = ReadPlain<typename IsStdArray<M>::Element>(v[i], ctx);
        }
        return out;
    }
}

// Fails on the first member of the object whose name is not allowed.
void CheckKeys(const nlohmann::json& v, std::initializer_list<const char*> allowed, ReadContext& ctx);

// A reference to an object of the same file by path; null for none.
std::string ReadObjectPath(const nlohmann::json& v, ReadContext& ctx);
// The built object a path read from a file names: from the roots of the tree being built, or, in a
// template, below the root of the copy being built.
SceneObject* FindBuilt(const BuildContext& build, std::string_view path, bool inTemplate);
// A path to another file; empty for null.
std::string ReadFilePath(const nlohmann::json& v, ReadContext& ctx, const char* what);

// The static argument of a bound call, checked against the operations of the target.
OperationArg ReadBoundArgument(const nlohmann::json& call, const ObjectTree::Node& target, const std::string& op,
                               ReadContext& ctx, std::string* objectArgPath);

// Bound calls of an event list: [{"target": "Path/To/Obj", "op": "Shave", "arg": 3}, ...].
struct BoundCall {
    std::string target;
    std::string op;
    OperationArg arg;
    std::string objectArg;  // path, when the argument is an object
    bool inTemplate = false;
};
std::vector<BoundCall> ReadBoundCalls(const nlohmann::json& v, ReadContext& ctx);

}  // namespace detail

// Reads one field value of type M, checking it fully; unsupported member types stop the build.
// The forms a file writes:
//   bool                 true / false
//   integers             whole numbers, within the type's range
//   floats               numbers; "Infinity" and "-Infinity" (stepped curve tangents)
//   std::string          a string
//   enums                a name from the enum's EnumNames table, or a number
//   Vector2/3/4          [x, y], [x, y, z], [x, y, z, w]
//   Quaternion           Euler angles in degrees [x, y, z]
//   Color                [r, g, b], [r, g, b, a] or "#RRGGBB" / "#RRGGBBAA"
//   Keyframe             [time, value], [time, value, inTangent, outTangent] or an object of those
//   AnimationCurve       a list of keys
//   std::vector<E>       a list; std::array<E, N> a list of exactly N
//   a class with Declare an object of its declared fields (a nested value such as a cost)
//   Ref<SceneObject>     the path of an object of the same file ("Root/Child"), or null
//   Ref<C>               the same, of an object that has a C (or a subclass of C)
//   data assets          std::shared_ptr<const Kind>: a file path from the content root, or null
//   TemplateRef          a file path from the content root, or null
//   std::shared_ptr<T>   another module's asset kind: what T's loader reads (AssetKinds), or null
//   EventList<...>       a list of bound calls {"target": path, "op": "Name", "arg": value}; "arg"
//                        is left out, or an int, float, string, bool or {"object": path}, and must
//                        suit a declared operation of that name on the target
template <class M>
Assign<M> ReadField(const nlohmann::json& v, ReadContext& ctx) {
    if constexpr (detail::IsPlain<M>()) {
        M value = detail::ReadPlain<M>(v, ctx);
        return [value = std::move(value)](M& m, const BuildContext*) { m = value; };
    } else if constexpr (detail::IsVector<M>::value || detail::IsStdArray<M>::value) {
        using E = typename detail::ElementOf<M>::type;
        detail::Expect(v.is_array(), "a list", v, ctx);
        if constexpr (detail::IsStdArray<M>::value) {
            if (v.size() != detail::IsStdArray<M>::size) {
                ctx.Fail("expected a list of " + std::to_string(detail::IsStdArray<M>::size) + " entries, got " +
                         std::to_string(v.size()));
            }
        }
        std::vector<Assign<E>> items;
        for (size_t i = 0; i < v.size(); ++i) {
            auto scope = ctx.Index(i);
            items.push_back(ReadField<E>(v[i], ctx));
        }
        return [items = std::move(items)](M& m, const BuildContext* build) {
            if constexpr (detail::IsVector<M>::value) {
                m.clear();
                m.resize(items.size());
            }
            for (size_t i = 0; i < items.size(); ++i) items[i](m[i], build);
        };
    } else if constexpr (detail::IsRef<M>::value) {
        using C = typename detail::IsRef<M>::Target;
        std::string path = detail::ReadObjectPath(v, ctx);
        if (path.empty()) return [](M& m, const BuildContext*) { m = nullptr; };
        if constexpr (!std::is_same_v<C, SceneObject>) {
            static_assert(std::is_base_of_v<Component, C>, "Ref fields refer to scene objects or components");
            const ObjectTree::Node& node = ctx.Object(path);
            bool found = false;
            for (const ComponentType* type : node.components) found = found || type->Is<C>();
            if (!found) ctx.Fail("object '" + path + "' has no " + ComponentTypeName(typeid(C)));
        } else {
            ctx.Object(path);
        }
        return [path, inTemplate = ctx.inTemplate()](M& m, const BuildContext* build) {
            SceneObject* object = build ? detail::FindBuilt(*build, path, inTemplate) : nullptr;
            if constexpr (std::is_same_v<C, SceneObject>) {
                m = object;
            } else {
                m = object ? object->template GetComponent<C>() : nullptr;
            }
        };
    } else if constexpr (detail::IsSharedPtr<M>::value) {
        using X = typename detail::IsSharedPtr<M>::Pointee;
        using Bare = std::remove_const_t<X>;
        // The catalogue owns what it loaded; the assign step holds it weakly so that assets and
        // templates may refer to each other (an item and the template that shows it).
        if constexpr (std::is_same_v<Bare, Template>) {
            static_assert(std::is_const_v<X>, "template fields are TemplateRef (shared_ptr<const Template>)");
            std::string path = detail::ReadFilePath(v, ctx, "a template path");
            std::weak_ptr<const Template> tpl;
            if (!path.empty()) tpl = ctx.TemplateAt(path);
            return [tpl](M& m, const BuildContext*) { m = tpl.lock(); };
        } else if constexpr (std::is_base_of_v<DataAsset, Bare>) {
            static_assert(std::is_const_v<X>, "data asset fields are shared_ptr<const Kind>: assets are shared");
            std::string path = detail::ReadFilePath(v, ctx, "a data asset path");
            std::weak_ptr<const Bare> asset;
            if (!path.empty()) {
                auto loaded = ctx.DataAssetAt(path);
                auto typed = std::dynamic_pointer_cast<const Bare>(loaded);
                if (!typed) {
                    const DataAsset& actual = *loaded;
                    ctx.Fail("'" + path + "' is " + DataAssetKindName(typeid(actual)) + ", not " +
                             DataAssetKindName(typeid(Bare)));
                }
                asset = typed;
            }
            return [asset](M& m, const BuildContext*) { m = asset.lock(); };
        } else {
            const AssetKind* kind = AssetKinds::Find(typeid(Bare));
            if (!kind) ctx.Fail("no loader is registered for this field's asset kind");
            std::weak_ptr<Bare> asset;
            if (!v.is_null()) asset = std::static_pointer_cast<Bare>(ctx.AssetOfKind(*kind, v));
            return [asset](M& m, const BuildContext*) { m = asset.lock(); };
        }
    } else if constexpr (detail::IsEventList<M>::value) {
        auto calls = detail::ReadBoundCalls(v, ctx);
        return [calls = std::move(calls)](M& m, const BuildContext* build) {
            if (!build) return;
            m.ClearBoundCalls();
            for (const auto& call : calls) {
                Ref<SceneObject> target = detail::FindBuilt(*build, call.target, call.inTemplate);
                OperationArg arg = call.arg;
                if (!call.objectArg.empty()) {
                    arg = Ref<SceneObject>(detail::FindBuilt(*build, call.objectArg, call.inTemplate));
                }
                m.AddBoundCall([target, op = call.op, arg](auto&&...) {
                    if (SceneObject* o = target.get()) Operations::Invoke(*o, op, arg);
                });
            }
        };
    } else if constexpr (detail::Declared<M>) {
        return ReadDeclared<M>(v, ctx);
    } else {
        static_assert(sizeof(M) == 0, "this member type cannot be a declared field");
    }
}

}  // namespace platform
