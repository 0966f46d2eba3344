#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/serialization/NrbfGraph.h"
#include "platform/serialization/SaveDirectReader.h"
#include "platform/serialization/SaveDirectWriter.h"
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
        // Straight to and from the stream: the value of the member in a slot at the depth. Plain
        // functions over `access` (the member pointer or the accessors), called once per member
        // of every object of a stream.
        void (*put)(const Binding& self, const T&, SaveDirectWriter&, int);
        bool (*take)(const Binding& self, SaveDirectReader&, SaveSlotType, T&, int);
        std::shared_ptr<const void> access;
    };

    void Name(std::string fullName) { name_ = std::move(fullName); }
    // Written in place of its member (a struct in the runtime), never shared or null.
    void ValueType() { valueType_ = true; }

    template <class M>
    void Member(std::string name, M T::*field) {
        members_.push_back(Binding{
            std::move(name), &SaveCodec<M>::MemberType, &SaveCodec<M>::Collect,
            [field](const T& o, SaveWriteContext& ctx) { return SaveCodec<M>::Write(o.*field, ctx); },
            [field](const NrbfValue& v, T& o, SaveReadContext& ctx) { SaveCodec<M>::Read(v, o.*field, ctx); },
            &PutField<M>, &TakeField<M>, std::make_shared<const Field<M>>(Field<M>{field})});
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
            },
            &PutAccessed<Get, Set, M>, &TakeAccessed<Get, Set, M>,
            std::make_shared<const Accessors<Get, Set>>(Accessors<Get, Set>{get, set})});
    }

    const std::string& FullName() const { return name_; }
    bool IsValueType() const { return valueType_; }
    const std::vector<Binding>& Members() const { return members_; }
    // The members' names, in order.
    static const std::vector<std::string_view>& Names() {
        static const std::vector<std::string_view> names = [] {
            std::vector<std::string_view> n;
            for (const Binding& b : Get().Members()) n.push_back(b.name);
            return n;
        }();
        return names;
    }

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
    template <class M>
    struct Field {
        M T::*field;
    };
    template <class Get, class Set>
    struct Accessors {
        Get get;
        Set set;
    };

    template <class M>
    static void PutField(const Binding& b, const T& o, SaveDirectWriter& w, int depth) {
        SaveCodec<M>::Put(o.*static_cast<const Field<M>*>(b.access.get())->field, w, depth);
    }
    template <class M>
    static bool TakeField(const Binding& b, SaveDirectReader& r, SaveSlotType t, T& o, int depth) {
        return SaveCodec<M>::Take(r, t, o.*static_cast<const Field<M>*>(b.access.get())->field, depth);
    }
    template <class Get, class Set, class M>
    static void PutAccessed(const Binding& b, const T& o, SaveDirectWriter& w, int depth) {
        const auto& a = *static_cast<const Accessors<Get, Set>*>(b.access.get());
        // Texts and objects are known by address until the stream is written.
        if constexpr (std::is_arithmetic_v<M> || std::is_enum_v<M>) {
            SaveCodec<M>::Put(a.get(o), w, depth);
        } else {
            SaveCodec<M>::Put(w.Keep(a.get(o)), w, depth);
        }
    }
    template <class Get, class Set, class M>
    static bool TakeAccessed(const Binding& b, SaveDirectReader& r, SaveSlotType t, T& o, int depth) {
        const auto& a = *static_cast<const Accessors<Get, Set>*>(b.access.get());
        M value{};
        const size_t waits = r.InPlaceWaits();
        if (!SaveCodec<M>::Take(r, t, value, depth) || r.InPlaceWaits() != waits) return false;
        a.set(o, std::move(value));
        return true;
    }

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
