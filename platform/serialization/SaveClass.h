#pragma once
#include <functional>
#include <string>
#include <type_traits>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/serialization/NrbfGraph.h"
#include "platform/serialization/SaveReadContext.h"
#include "platform/serialization/SaveWriteContext.h"

namespace platform {

// Converts one C++ type to and from its stream form; specialised in SaveCodec.h.
template <class T, class Enable = void>
struct SaveCodec;

// Library-free full names of the classes a save type may bring into a stream.
using SaveClassSet = std::unordered_set<std::string>;

// The one declaration of a save class: its full name and its members in order. A class
// declares itself in a static Describe, from which both reading and writing work:
//
//   static void Describe(platform::SaveClass<InventoryItemData>& c) {
//       c.Name("Tillora.InventoryItemData");
//       c.Member("item_id", &InventoryItemData::item_id);
//       c.Member("quantity", &InventoryItemData::quantity);
//   }
template <class T>
class SaveClass {
public:
    struct Binding {
        std::string name;
        NrbfTypeInfo (*type)();
        void (*collect)(SaveClassSet&);
        std::function<NrbfValue(const T&, SaveWriteContext&)> write;
        std::function<void(const NrbfValue&, T&, SaveReadContext&)> read;
    };

    void Name(std::string fullName) { name_ = std::move(fullName); }
    // Written in place of its member (a struct in the runtime), never shared or null.
    void ValueType() { valueType_ = true; }

    template <class M>
    void Member(std::string name, M T::*field) {
        members_.push_back(Binding{
            std::move(name), &SaveCodec<M>::MemberType, &SaveCodec<M>::Collect,
            [field](const T& o, SaveWriteContext& ctx) { return SaveCodec<M>::Write(o.*field, ctx); },
            [field](const NrbfValue& v, T& o, SaveReadContext& ctx) { SaveCodec<M>::Read(v, o.*field, ctx); }});
    }

    // A member reached through accessors: get(const T&) returns the value, set(T&, value) stores it.
    template <class Get, class Set>
    void Member(std::string name, Get get, Set set) {
        using M = std::decay_t<std::invoke_result_t<Get, const T&>>;
        members_.push_back(Binding{
            std::move(name), &SaveCodec<M>::MemberType, &SaveCodec<M>::Collect,
            [get](const T& o, SaveWriteContext& ctx) { return SaveCodec<M>::Write(get(o), ctx); },
            [set](const NrbfValue& v, T& o, SaveReadContext& ctx) {
                M value{};
                SaveCodec<M>::Read(v, value, ctx);
                if (!ctx.Failed()) set(o, std::move(value));
            }});
    }

    const std::string& FullName() const { return name_; }
    bool IsValueType() const { return valueType_; }
    const std::vector<Binding>& Members() const { return members_; }

    // The declaration of T, made once from T::Describe.
    static const SaveClass& Get() {
        static const SaveClass declaration = [] {
            SaveClass c;
            T::Describe(c);
            return c;
        }();
        return declaration;
    }

private:
    std::string name_;
    bool valueType_ = false;
    std::vector<Binding> members_;
};

template <class T>
concept SaveDescribed = requires(SaveClass<T>& c) { T::Describe(c); };

// An enum takes part when a function found next to it names its class:
//   inline const char* SaveEnumName(InventoryType) { return "Tillora.InventoryType"; }
template <class E>
concept SaveEnum = std::is_enum_v<E> && requires(E e) {
    { SaveEnumName(e) } -> std::convertible_to<const char*>;
};

}  // namespace platform

#include "platform/serialization/SaveCodec.h"
