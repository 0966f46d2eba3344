/*
 * Converts C++ values to and from the records of a binary object stream, along two paths that must
 * agree on names, member order and layout. The graph path goes through NrbfValue nodes: Write
 * builds them, Read checks them and reports faults through its context. The direct path works on
 * the stream itself with Put and Take, and a Take that cannot go on returns false without a
 * message. An object behind a reference is not handled on the spot: Put queues a body to be
 * written later, and Take leaves a wait whose body runs when the record arrives. Queued objects
 * and wait targets must therefore stay at their address until their turn. Container codecs call
 * the codec of their element type for names as well as values.
 */
#pragma once
#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/serialization/HashPrimes.h"
#include "platform/serialization/NrbfFormat.h"
#include "platform/serialization/NrbfGraph.h"
#include "platform/serialization/NrbfTypeName.h"
#include "platform/serialization/OrderedDictionary.h"
#include "platform/serialization/SaveClass.h"
#include "platform/serialization/SaveDateTime.h"
#include "platform/serialization/SaveLibrary.h"

// Every codec gives:
//   Name()            full name without libraries, as readers compare it
//   QualifiedName()   full name as written, generic arguments naming their libraries
//   Library()         the library that holds the type
//   IsReference()     whether the runtime's type is a reference type (null is a valid value)
//   MemberType()      how a member of this type is typed in class metadata
//   Write / Read      to and from a graph value; Read reports faults through the context
//   Collect           adds the classes this type may bring into a stream
// Reading is lenient about null only where C++ has no null: a null text or object read into a
// plain member leaves the empty or default value; std::optional and std::shared_ptr keep it.

namespace platform {

namespace save_detail {

// Holds a string literal as a value that can be a template argument, which a plain const char* to
// a literal cannot be. PrimitiveCodec takes its class name this way.
template <size_t N>
struct FixedName {
    // Must stay public, or the type could no longer be a template argument. N counts the closing
    // zero, so "System.Int32" gives N = 13 and text can be used as a C string.
    char text[N];
    // Not explicit, so that a literal written in a template argument list converts by itself.
    constexpr FixedName(const char (&s)[N]) { std::copy_n(s, N, text); }
};

// Gives the form in which a type appears as a generic argument: its full name, a comma and a
// space, then its library. The argument may itself be generic, in which case its name already
// holds such parts.
template <class T>
std::string Qualified() {
    return SaveCodec<T>::QualifiedName() + ", " + SaveCodec<T>::Library();
}

// A graph value can be null in two shapes: the NrbfNull alternative, or a node pointer that is
// null. Readers ask here so that both count the same.
inline bool IsNull(const NrbfValue& v) {
    if (std::holds_alternative<NrbfNull>(v)) return true;
    auto* n = std::get_if<NrbfNode*>(&v);
    return n && !*n;
}

// Returns null both for a value that is no node and for a null node pointer, so a caller that must
// tell them apart asks IsNull as well.
inline const NrbfNode* NodeOf(const NrbfValue& v) {
    auto* n = std::get_if<NrbfNode*>(&v);
    return n ? *n : nullptr;
}

inline std::string Found(const NrbfValue& v, SaveReadContext& ctx) {
    // The case numbers are the positions of the alternatives in NrbfValue. Reordering that variant
    // without changing them here would name the wrong type in messages.
    switch (v.index()) {
        case 0: return "null";
        case 1: return "Boolean";
        case 2: return "Int32";
        case 3: return "Single";
        case 4: return "Int64";
        case 5: return "Double";
        case 6: return "DateTime";
        default: break;
    }
    const NrbfNode* n = NodeOf(v);
    if (n->kind == NrbfNodeKind::String) return "a string";
    if (n->kind == NrbfNodeKind::Array) return "an array";
    return n->classInfo ? ctx.PlainName(*n->classInfo) : "an object";
}

// The object node of the expected class, or null after reporting what was found instead.
inline const NrbfNode* ExpectObject(const NrbfValue& v, const std::string& name, SaveReadContext& ctx) {
    const NrbfNode* n = NodeOf(v);
    // The class is compared by its name without libraries, so the library a stream gives for the
    // class or its generic arguments does not decide whether it matches.
    if (n && n->kind == NrbfNodeKind::Object && n->classInfo && ctx.PlainName(*n->classInfo) == name) {
        // An object costs one unit plus one per member: a list with its three members costs 4.
        // When the charge is refused the caller gets null, just as for a wrong class.
        if (!ctx.Charge(1 + n->values.size())) return nullptr;
        return n;
    }
    ctx.Fail("expected " + name + ", found " + Found(v, ctx));
    return nullptr;
}

// Returns null after reporting an absent member. The pointer leads into the node and lives as long
// as the node does.
inline const NrbfValue* MemberOf(const NrbfNode& n, std::string_view member, const std::string& className,
                                 SaveReadContext& ctx) {
    const NrbfValue* v = n.Member(member);
    if (!v) ctx.Fail(className + " has no member " + std::string(member));
    return v;
}

// Takes a null pointer as a failure, so the result of MemberOf can be passed straight in. On
// failure out keeps its value. Only an Int32 alternative is accepted; an Int64 with a small number
// is refused.
inline bool ReadInt32(const NrbfValue* v, int32_t& out, std::string_view member, SaveReadContext& ctx) {
    if (auto* i = v ? std::get_if<int32_t>(v) : nullptr) {
        out = *i;
        return true;
    }
    ctx.Fail(std::string(member) + " must be an Int32");
    return false;
}

// Identifies the codec that reads an object, so that one object is never read as two types.
template <class T>
struct TagOf {
    // Only the address counts, not the value. Each T has its own variable, so &TagOf<T>::tag
    // differs from type to type and can be compared without run-time type information.
    static constexpr char tag = 0;
};

// A value type written in place of its slot nests one level deeper.
inline bool InlineDepthOk(SaveDirectWriter& w, int depth) {
    // The test is on the level the value is about to take: a value in a slot at depth 0 needs
    // level 1. Callers must stop when this returns false, since the failure is already reported.
    if (depth + 1 <= NrbfEmitter::kMaxInlineDepth) return true;
    w.out.Fail("value types nest deeper than " + std::to_string(NrbfEmitter::kMaxInlineDepth) + " levels");
    return false;
}

// An object that only this slot names: referenced now, written when its turn comes.
inline void PutQueued(const void* object, SaveDirectWriter::Body body, SaveDirectWriter& w) {
    // The id is drawn before the record exists, so the slot can name it at once. No lookup by
    // address takes place: putting the same object twice gives two ids and two records. The object
    // must outlive the queue.
    const int32_t id = w.out.FreshId();
    w.Enqueue(object, body, id);
    w.out.Reference(id);
}

// An object made once per stream under the key.
inline void PutSingleton(const std::string& key, SaveDirectWriter::Body body, SaveDirectWriter& w) {
    // The first call for a key gets a new id and queues the body; later calls find the same id and
    // only write a reference. The body gets a null object, so it must build its record from the
    // type alone.
    bool isNew = false;
    const int32_t id = w.out.Lookup(w.SingletonSlot(key), isNew);
    if (isNew) w.Enqueue(nullptr, body, id);
    w.out.Reference(id);
}

// A wait for the record of id, to be read into out.
template <class Codec, class T>
SaveDirectReader::Pending* ReferObject(SaveDirectReader& r, int32_t id, T& out) {
    bool resolved = false;
    size_t length = 0;
    SaveDirectReader::Pending* p = r.Refer(id, SaveDirectReader::Wait::Value, &TagOf<T>::tag, resolved, length);
    // A record that is already resolved gives null too, like a refusal, because this function only
    // sets up waits for records still to come. Callers treat null as giving up.
    if (!p || resolved) return nullptr;
    // The record is read later through body and target, so out must not move or be destroyed
    // before then. Callers that move their value afterwards compare InPlaceWaits first.
    p->body = &Codec::TopBody;
    p->target = &out;
    return p;
}

// The slot of an object codec that a record reads into: null, an object written in place, or
// a reference to a record to come. Read and ReadNull tell how; Body reads a record.
template <class Codec, class T>
bool TakeObject(SaveDirectReader& r, SaveSlotType t, T& out, int depth) {
    uint8_t type = 0;
    // A primitive slot holds a bare value with no record type in front, so it must be refused
    // before SlotRecord reads one.
    if (t.binary == NrbfBinaryType::Primitive || !r.SlotRecord(type, depth)) return false;
    // The codec decides what null means: lists and tables become empty, while enums and value
    // types refuse it.
    if (type == static_cast<uint8_t>(NrbfRecord::ObjectNull)) return Codec::TakeNull(out);
    if (type == static_cast<uint8_t>(NrbfRecord::MemberReference)) {
        int32_t id = 0;
        return r.I32(id) && ReferObject<Codec>(r, id, out);
    }
    const SaveDirectReader::Metadata* md = nullptr;
    // The order of the tests matters: InlineClass may only see a class record, and md points to
    // something only after InlineClass succeeds.
    return SaveDirectReader::IsClassRecord(type) && r.InlineClass(type, md) && Codec::Body(r, *md, out, depth);
}

// The record of an object that a reference waited for.
template <class Codec, class T>
bool TakeTop(SaveDirectReader& r, uint8_t type, SaveDirectReader::Pending& p) {
    // The record stands on its own in the stream, so nesting starts again at depth 0. The cast is
    // right because ReferObject stored a T there and set the TopBody of the same codec.
    const SaveDirectReader::Metadata* md = nullptr;
    return r.TopClass(type, md) && Codec::Body(r, *md, *static_cast<T*>(p.target), 0);
}

// The shared codec of the types that the stream holds as bare values. T must be an alternative of
// NrbfValue, since Write returns the value as it is and Read looks for exactly that alternative.
template <class T, NrbfPrimitive P, FixedName N>
struct PrimitiveCodec {
    static std::string Name() { return N.text; }
    static std::string QualifiedName() { return N.text; }
    static const char* Library() { return kCoreLibraryName; }
    static bool IsReference() { return false; }
    static NrbfTypeInfo MemberType() { return NrbfTypeInfo::Primitive(P); }
    static NrbfValue Write(const T& v, SaveWriteContext&) { return v; }
    static void Read(const NrbfValue& v, T& out, SaveReadContext& ctx) {
        // The match is exact and nothing is widened: an Int32 in the graph is refused for an
        // int64_t member, and a Single for a double. On a mismatch out keeps its value.
        if (auto* p = std::get_if<T>(&v)) {
            out = *p;
        } else {
            ctx.Fail(std::string("expected ") + N.text + ", found " + Found(v, ctx));
        }
    }
    static void Collect(SaveClassSet&) {}

    static bool IsNullValue(const T&) { return false; }
    // Writes only the value, without a record type or a type code; the class metadata or array
    // header has already named the type. Depth plays no part, as a primitive opens no level.
    static void Put(const T& v, SaveDirectWriter& w, int) {
        if constexpr (std::is_same_v<T, bool>) {
            // Always one byte holding 1 or 0, whatever the size of bool in memory.
            w.out.Byte(v ? 1 : 0);
        } else if constexpr (std::is_same_v<T, SaveDateTime>) {
            w.out.Raw(v.ToRaw());
        } else {
            w.out.Raw(v);
        }
    }
    static bool TakeNull(T&) { return false; }
    static bool Take(SaveDirectReader& r, SaveSlotType t, T& out, int depth) {
        // In a slot typed as primitive the value follows directly, with its type taken from the
        // metadata. Otherwise the slot must hold a typed primitive record, which brings its own
        // type code before the value.
        if (t.binary == NrbfBinaryType::Primitive) return r.Primitive(t.primitive, out);
        uint8_t type = 0;
        NrbfPrimitive p = NrbfPrimitive::None;
        return r.SlotRecord(type, depth) && type == static_cast<uint8_t>(NrbfRecord::MemberPrimitiveTyped) &&
               r.PrimitiveCode(p) && r.Primitive(p, out);
    }
};

}  // namespace save_detail

template <>
struct SaveCodec<bool> : save_detail::PrimitiveCodec<bool, NrbfPrimitive::Boolean, "System.Boolean"> {};
template <>
struct SaveCodec<int32_t> : save_detail::PrimitiveCodec<int32_t, NrbfPrimitive::Int32, "System.Int32"> {};
template <>
struct SaveCodec<int64_t> : save_detail::PrimitiveCodec<int64_t, NrbfPrimitive::Int64, "System.Int64"> {};
template <>
struct SaveCodec<float> : save_detail::PrimitiveCodec<float, NrbfPrimitive::Single, "System.Single"> {};
template <>
struct SaveCodec<double> : save_detail::PrimitiveCodec<double, NrbfPrimitive::Double, "System.Double"> {};
template <>
struct SaveCodec<SaveDateTime>
    : save_detail::PrimitiveCodec<SaveDateTime, NrbfPrimitive::DateTime, "System.DateTime"> {};

// Texts are reference types in the runtime, so they have ids and can be shared. A plain
// std::string cannot hold null: a null reads as empty and is written back as an empty text, not as
// null. std::optional<std::string> keeps the difference.
template <>
struct SaveCodec<std::string> {
    static std::string Name() { return "System.String"; }
    static std::string QualifiedName() { return Name(); }
    static const char* Library() { return kCoreLibraryName; }
    static bool IsReference() { return true; }
    static NrbfTypeInfo MemberType() { return NrbfTypeInfo::String(); }
    static NrbfValue Write(const std::string& v, SaveWriteContext& ctx) { return ctx.String(v); }
    static void Read(const NrbfValue& v, std::string& out, SaveReadContext& ctx) {
        // Null must be handled before NodeOf, which would return no node for it and so lead to the
        // failure below.
        if (save_detail::IsNull(v)) {
            out.clear();
            return;
        }
        const NrbfNode* n = save_detail::NodeOf(v);
        if (!n || n->kind != NrbfNodeKind::String) {
            ctx.Fail("expected a string, found " + save_detail::Found(v, ctx));
            return;
        }
        // The charge covers the node and its characters, so a text of 5 bytes costs 6. It is made
        // before the copy, and when refused out keeps its old text.
        if (ctx.Charge(1 + n->text.size())) out = n->text;
    }
    static void Collect(SaveClassSet&) {}

    // An empty text is still an object, so a list writes a string record for it and does not count
    // it into a run of nulls.
    static bool IsNullValue(const std::string&) { return false; }
    static void Put(const std::string& v, SaveDirectWriter& w, int) {
        bool isNew = false;
        // A text without an id yet gets one and is written right here in the slot, unlike objects,
        // which are queued. Once it has an id, the slot holds only a reference.
        const int32_t id = w.out.Lookup(w.TextSlot(v), isNew);
        if (isNew) {
            w.out.ObjectString(id, v);
        } else {
            w.out.Reference(id);
        }
    }
    static bool TakeNull(std::string& out) {
        out.clear();
        return true;
    }
    static bool Take(SaveDirectReader& r, SaveSlotType t, std::string& out, int depth) {
        uint8_t type = 0;
        // Besides null, a text slot may hold the string itself or a reference to one. Any other
        // record type ends the direct read.
        if (t.binary == NrbfBinaryType::Primitive || !r.SlotRecord(type, depth)) return false;
        switch (static_cast<NrbfRecord>(type)) {
            case NrbfRecord::ObjectNull: return TakeNull(out);
            case NrbfRecord::BinaryObjectString: return r.InlineString(out);
            case NrbfRecord::MemberReference: {
                int32_t id = 0;
                return r.I32(id) && r.ReferencedString(id, out);
            }
            default: return false;
        }
    }
};

// Enums: their class with the one Int32 member value__, written in place.
template <class E>
struct SaveCodec<E, std::enable_if_t<SaveEnum<E>>> {
    // Values pass through int32_t in both directions. A 32-bit unsigned enum still survives:
    // 0xFFFFFFFF is written as -1 and cast back to 0xFFFFFFFF. A wider enum would lose its upper
    // bits.
    static_assert(sizeof(E) <= sizeof(int32_t), "save enums hold 32-bit values");

    // SaveEnumName is found through the namespace of E by argument-dependent lookup. It is called
    // once with E{}, and that result serves all values of the enum.
    static const std::string& Name() {
        static const std::string name = SaveEnumName(E{});
        return name;
    }
    static std::string QualifiedName() { return Name(); }
    static const char* Library() { return kSaveLibraryName; }
    static bool IsReference() { return false; }
    static NrbfTypeInfo MemberType() { return NrbfTypeInfo::Class(Name(), kSaveLibraryName); }
    // One class description serves all values of E. Both paths write from it, so the member name
    // and its type cannot drift apart between them.
    static const NrbfClassPtr& ClassInfo() {
        static const NrbfClassPtr info = std::make_shared<NrbfClassInfo>(NrbfClassInfo{
            Name(), kSaveLibraryName, {NrbfMember{"value__", NrbfTypeInfo::Primitive(NrbfPrimitive::Int32)}}});
        return info;
    }
    static NrbfValue Write(const E& v, SaveWriteContext& ctx) {
        // The second argument marks the object as a value type, to be written in place of its
        // member; save classes pass IsValueType() in the same position.
        NrbfNode* n = ctx.Graph().NewObject(ClassInfo(), true);
        n->values[0] = static_cast<int32_t>(v);
        return n;
    }
    static void Read(const NrbfValue& v, E& out, SaveReadContext& ctx) {
        const NrbfNode* n = save_detail::ExpectObject(v, Name(), ctx);
        if (!n) return;
        int32_t value = 0;
        // A missing value__ makes MemberOf return null, which ReadInt32 accepts and rejects in
        // turn. In every failing case out is left as it was.
        if (save_detail::ReadInt32(save_detail::MemberOf(*n, "value__", Name(), ctx), value, "value__", ctx)) {
            out = static_cast<E>(value);
        }
    }
    static void Collect(SaveClassSet& set) { set.insert(Name()); }

    static bool IsNullValue(const E&) { return false; }
    // Writes a class header and one Int32 in the slot itself. ValueId gives the id for such an
    // in-place value, and no reference to it is written here.
    static void Put(const E& v, SaveDirectWriter& w, int depth) {
        if (!save_detail::InlineDepthOk(w, depth)) return;
        w.out.ClassHeader(*ClassInfo(), w.out.ValueId());
        w.out.Int32(static_cast<int32_t>(v));
    }
    static bool TakeNull(E&) { return false; }
    static bool Take(SaveDirectReader& r, SaveSlotType t, E& out, int depth) {
        return save_detail::TakeObject<SaveCodec, E>(r, t, out, depth);
    }
    static bool TopBody(SaveDirectReader& r, uint8_t type, SaveDirectReader::Pending& p) {
        return save_detail::TakeTop<SaveCodec, E>(r, type, p);
    }
    static bool Body(SaveDirectReader& r, const SaveDirectReader::Metadata& md, E& out, int depth) {
        static const std::string_view names[] = {"value__"};
        // The map has one entry per member of the stream's class, giving its position in names, or
        // a negative number for a member not listed. Here 0 means value__.
        const int16_t* map = r.MemberMap(md, Name(), names);
        if (!map || !r.Charge(1 + md.types.size())) return false;
        bool found = false;
        int32_t value = 0;
        for (size_t i = 0; i < md.types.size(); ++i) {
            const bool ok = map[i] == 0 ? SaveCodec<int32_t>::Take(r, md.types[i], value, depth + 1)
                                        : r.SkipMember(md.types[i], depth + 1);
            if (!ok) return false;
            found = found || map[i] == 0;
        }
        out = static_cast<E>(value);
        // Without a value__ member the read fails, even though every byte was consumed and out was
        // set to 0.
        return found;
    }
};

// Classes that declare themselves with a static Describe.
template <class T>
struct SaveCodec<T, std::enable_if_t<SaveDescribed<T>>> {
    static const SaveClass<T>& Declaration() { return SaveClass<T>::Get(); }
    static const std::string& Name() { return Declaration().FullName(); }
    static std::string QualifiedName() { return Name(); }
    static const char* Library() { return kSaveLibraryName; }
    // Decides the layout at run time: a reference type gets its own record and may be null, a
    // value type is written inside its slot and may not.
    static bool IsReference() { return !Declaration().IsValueType(); }
    static NrbfTypeInfo MemberType() { return NrbfTypeInfo::Class(Name(), kSaveLibraryName); }
    static const NrbfClassPtr& ClassInfo() {
        static const NrbfClassPtr info = [] {
            auto made = std::make_shared<NrbfClassInfo>();
            made->name = Name();
            made->library = kSaveLibraryName;
            // The type is asked for here and not while Describe runs. A class that holds a
            // std::shared_ptr to itself needs its own name for that member, and asking inside
            // Describe would re-enter the declaration while it is still being made.
            for (const auto& m : Declaration().Members()) made->members.push_back(NrbfMember{m.name, m.type()});
            return made;
        }();
        return info;
    }
    static NrbfValue Write(const T& v, SaveWriteContext& ctx) {
        const auto& members = Declaration().Members();
        NrbfNode* n = ctx.Graph().NewObject(ClassInfo(), Declaration().IsValueType());
        // values and members run in parallel, because ClassInfo lists the members in the order of
        // the declaration.
        for (size_t i = 0; i < members.size(); ++i) n->values[i] = members[i].write(v, ctx);
        return n;
    }
    static void Read(const NrbfValue& v, T& out, SaveReadContext& ctx) {
        // Only a reference type may be null; it then becomes a default object, dropping what out
        // held. For a value type null goes on to ExpectObject and is not accepted.
        if (save_detail::IsNull(v) && IsReference()) {
            out = T{};
            return;
        }
        const NrbfNode* n = save_detail::ExpectObject(v, Name(), ctx);
        // Once Enter succeeds, Leave must follow. A failing member only ends the loop below, so
        // Leave is reached in that case too; an early return added there would skip it.
        if (!n || !ctx.Enter(n)) return;
        const auto& members = Declaration().Members();
        // One entry per declared member, giving its position in the stream's class or a negative
        // number when absent. With item_id and quantity declared and the stream holding quantity
        // first, the map is {1, 0}. The direct path's map runs the other way, from stream to
        // declaration.
        const std::vector<int>& map = ctx.MemberMap(*n->classInfo, &Declaration(), [&] {
            std::vector<int> m;
            for (const auto& b : members) m.push_back(n->classInfo->MemberIndex(b.name));
            return m;
        });
        for (size_t i = 0; i < members.size() && !ctx.Failed(); ++i) {
            if (map[i] < 0) continue;   // written before the member existed: keeps its default
            // Push and Pop stay paired on failure as well, since read reports through the context
            // and returns normally.
            ctx.Push(members[i].name);
            members[i].read(n->values[static_cast<size_t>(map[i])], out, ctx);
            ctx.Pop();
        }
        ctx.Leave(n);
    }
    static void Collect(SaveClassSet& set) {
        // A name that is already in the set ends the descent. Without this a class that refers to
        // itself, directly or through others, would recurse forever.
        if (!set.insert(Name()).second) return;
        for (const auto& m : Declaration().Members()) m.collect(set);
    }

    static bool IsNullValue(const T&) { return false; }
    static void Put(const T& v, SaveDirectWriter& w, int depth) {
        // A reference type leaves only an id in the slot and is written later from the queue. A
        // long chain of objects therefore does not deepen the call stack.
        if (IsReference()) return save_detail::PutQueued(&v, &PutBody, w);
        if (!save_detail::InlineDepthOk(w, depth)) return;
        w.out.ClassHeader(*ClassInfo(), w.out.ValueId());
        // Members of an in-place value lie one level deeper, which is how InlineDepthOk sees value
        // types nested in one another.
        for (const auto& m : Declaration().Members()) m.put(m, v, w, depth + 1);
    }
    // Writes the queued record under the id that the slot already named. Depth starts again at 0
    // because the record stands alone. Its own reference members are queued in turn.
    static void PutBody(const void* object, SaveDirectWriter& w, int32_t id) {
        const T& v = *static_cast<const T*>(object);
        w.out.ClassHeader(*ClassInfo(), id);
        for (const auto& m : Declaration().Members()) m.put(m, v, w, 0);
    }
    static bool TakeNull(T& out) {
        if (!IsReference()) return false;
        // Assigning a fresh object also drops values that out held before the read.
        out = T{};
        return true;
    }
    static bool Take(SaveDirectReader& r, SaveSlotType t, T& out, int depth) {
        return save_detail::TakeObject<SaveCodec, T>(r, t, out, depth);
    }
    static bool TopBody(SaveDirectReader& r, uint8_t type, SaveDirectReader::Pending& p) {
        return save_detail::TakeTop<SaveCodec, T>(r, type, p);
    }
    static bool Body(SaveDirectReader& r, const SaveDirectReader::Metadata& md, T& out, int depth) {
        const SaveClass<T>& declaration = Declaration();
        // Here the map has one entry per stream member, giving the declared position or a negative
        // number. This is the reverse of the map in Read, because the direct path must go through
        // the bytes as they come.
        const int16_t* map = r.MemberMap(md, declaration.FullName(), SaveClass<T>::Names());
        if (!map || !r.Charge(1 + md.types.size())) return false;
        // Members are read in stream order: that is declaration order, or the graph decides.
        int16_t last = -1;
        // Checks the order before any member is read. A map {0, -1, 1} passes, as unknown members
        // are ignored; {1, 0} is refused. Read follows the declaration, so setters would otherwise
        // run in a different order on the two paths.
        for (size_t i = 0; i < md.types.size(); ++i) {
            if (map[i] < 0) continue;
            if (map[i] < last) return false;
            last = map[i];
        }
        const auto& members = declaration.Members();
        for (size_t i = 0; i < md.types.size(); ++i) {
            // A member the class no longer declares still has to be consumed to reach the next
            // one. A declared member that the stream lacks is not touched at all and keeps what
            // out already holds.
            if (map[i] < 0) {
                if (!r.SkipMember(md.types[i], depth + 1)) return false;
                continue;
            }
            const auto& m = members[static_cast<size_t>(map[i])];
            if (!m.take(m, r, md.types[i], out, depth + 1)) return false;
        }
        return true;
    }
};

// A nullable reference: the runtime's null is nullopt. For reference types only (texts, save
// classes, lists, tables); the runtime's nullable value types have another layout.
template <class T>
struct SaveCodec<std::optional<T>> {
    // The names are those of T, as the runtime has one type for a reference whether or not it is
    // null. Only the handling of null differs from the codec of T.
    static std::string Name() { return SaveCodec<T>::Name(); }
    static std::string QualifiedName() { return SaveCodec<T>::QualifiedName(); }
    static const char* Library() { return SaveCodec<T>::Library(); }
    static bool IsReference() { return true; }
    static NrbfTypeInfo MemberType() { return SaveCodec<T>::MemberType(); }
    static NrbfValue Write(const std::optional<T>& v, SaveWriteContext& ctx) {
        if (!v) return NrbfNull{};
        return SaveCodec<T>::Write(*v, ctx);
    }
    static void Read(const NrbfValue& v, std::optional<T>& out, SaveReadContext& ctx) {
        if (save_detail::IsNull(v)) {
            out.reset();
            return;
        }
        // emplace makes a fresh T first, so nothing of an earlier value shows through where
        // members are absent. If the read fails, the optional is left holding that T.
        SaveCodec<T>::Read(v, out.emplace(), ctx);
    }
    static void Collect(SaveClassSet& set) { SaveCodec<T>::Collect(set); }

    // Lets a list gather neighbouring empty elements into one run of nulls.
    static bool IsNullValue(const std::optional<T>& v) { return !v; }
    static void Put(const std::optional<T>& v, SaveDirectWriter& w, int depth) {
        if (!v) return w.out.Null();
        SaveCodec<T>::Put(*v, w, depth);
    }
    static bool TakeNull(std::optional<T>& out) {
        out.reset();
        return true;
    }
    static bool Take(SaveDirectReader& r, SaveSlotType t, std::optional<T>& out, int depth) {
        if (t.binary != NrbfBinaryType::Primitive) {
            uint8_t type = 0;
            // Only peeks, because the codec of T reads the record type itself. Null must be caught
            // here: the string codec, for one, would turn it into an empty text and the optional
            // would no longer be empty.
            if (!r.SlotPeek(type, depth)) return false;
            if (type == static_cast<uint8_t>(NrbfRecord::ObjectNull)) {
                // Consumes the null record that was only peeked at; without it the next slot would
                // start on this one.
                r.Next();
                return TakeNull(out);
            }
        }
        return SaveCodec<T>::Take(r, t, out.emplace(), depth);
    }
};

// A nullable reference with identity: one object held by several pointers is one shared
// object in the stream, and reads back as one object again.
template <class T>
struct SaveCodec<std::shared_ptr<T>> {
    static std::string Name() { return SaveCodec<T>::Name(); }
    static std::string QualifiedName() { return SaveCodec<T>::QualifiedName(); }
    static const char* Library() { return SaveCodec<T>::Library(); }
    static bool IsReference() { return true; }
    static NrbfTypeInfo MemberType() { return SaveCodec<T>::MemberType(); }
    static NrbfValue Write(const std::shared_ptr<T>& v, SaveWriteContext& ctx) {
        if (!v) return NrbfNull{};
        // A pointer to an object that is already in the graph returns the same node, so sharing is
        // kept.
        if (NrbfNode* known = ctx.FindShared(v.get())) return known;
        NrbfValue written = SaveCodec<T>::Write(*v, ctx);
        // Value types are not remembered, since they are written inside their slot and have no
        // identity. Two pointers to one such value give two copies in the stream.
        if (SaveCodec<T>::IsReference()) {
            if (auto* n = std::get_if<NrbfNode*>(&written)) ctx.RememberShared(v.get(), *n);
        }
        return written;
    }
    static void Read(const NrbfValue& v, std::shared_ptr<T>& out, SaveReadContext& ctx) {
        if (save_detail::IsNull(v)) {
            out.reset();
            return;
        }
        const NrbfNode* n = save_detail::NodeOf(v);
        if (n) {
            // The lookup is by node and type tag together, so the cast below only ever sees a
            // pointer that was stored for the same T.
            if (auto known = ctx.FindShared(n, &save_detail::TagOf<T>::tag)) {
                out = std::static_pointer_cast<T>(known);
                return;
            }
        }
        // Read into a new object, not into the one out may already hold, which other pointers
        // could share.
        auto made = std::make_shared<T>();
        SaveCodec<T>::Read(v, *made, ctx);
        if (n) ctx.RememberShared(n, &save_detail::TagOf<T>::tag, made);
        out = std::move(made);
    }
    static void Collect(SaveClassSet& set) { SaveCodec<T>::Collect(set); }

    static bool IsNullValue(const std::shared_ptr<T>& v) { return !v; }
    static void Put(const std::shared_ptr<T>& v, SaveDirectWriter& w, int depth) {
        if (!v) return w.out.Null();
        // A value type cannot be referenced, so it goes into the slot like a plain member of type
        // T.
        if (!SaveCodec<T>::IsReference()) return SaveCodec<T>::Put(*v, w, depth);
        bool isNew = false;
        // The slot belongs to the address of the object. Two pointers to one object get the same
        // id: one queued record and two references. A pointer back to an object being written also
        // finds its id, so cycles end here.
        const int32_t id = w.out.Lookup(w.ObjectSlot(v.get()), isNew);
        if (isNew) w.Enqueue(v.get(), &SaveCodec<T>::PutBody, id);
        w.out.Reference(id);
    }
    static bool TakeNull(std::shared_ptr<T>& out) {
        out.reset();
        return true;
    }
    static bool Take(SaveDirectReader& r, SaveSlotType t, std::shared_ptr<T>& out, int depth) {
        uint8_t type = 0;
        if (t.binary == NrbfBinaryType::Primitive || !r.SlotRecord(type, depth)) return false;
        if (type == static_cast<uint8_t>(NrbfRecord::ObjectNull)) return TakeNull(out);
        if (type == static_cast<uint8_t>(NrbfRecord::MemberReference)) {
            int32_t id = 0;
            bool resolved = false;
            size_t length = 0;
            if (!r.I32(id)) return false;
            // Asks for the record as a shared object of this T. Three outcomes follow: no wait
            // means the direct read gives up, a resolved one already has its object in shared, and
            // a new one has to be filled in below.
            SaveDirectReader::Pending* p =
                r.Refer(id, SaveDirectReader::Wait::Shared, &save_detail::TagOf<T>::tag, resolved, length);
            if (!p) return false;
            if (resolved) {
                out = std::static_pointer_cast<T>(p->shared);
                return true;
            }
            // The object is made now and filled when its record arrives. Being on the heap it does
            // not move even if the pointer in out does, and later references to the same id get it
            // through shared.
            auto made = std::make_shared<T>();
            p->body = &SaveCodec<T>::TopBody;
            p->target = made.get();
            p->shared = made;
            out = std::move(made);
            return true;
        }
        const SaveDirectReader::Metadata* md = nullptr;
        auto made = std::make_shared<T>();
        // For an object written in the slot itself, out changes only after the whole body was
        // read.
        if (!SaveDirectReader::IsClassRecord(type) || !r.InlineClass(type, md) ||
            !SaveCodec<T>::Body(r, *md, *made, depth)) {
            return false;
        }
        out = std::move(made);
        return true;
    }
};

// The runtime's generic list: _items (capacity as the list grows by adds: 4, then doubling),
// _size and _version (one per add).
template <class T>
struct SaveCodec<std::vector<T>> {
    // Builds the name readers compare, with no libraries in it: a vector of int32_t gives
    // System.Collections.Generic.List`1[[System.Int32]]. It is kept because nested containers
    // would otherwise rebuild it on each use.
    static const std::string& Name() {
        static const std::string name = "System.Collections.Generic.List`1[[" + SaveCodec<T>::Name() + "]]";
        return name;
    }
    static const std::string& QualifiedName() {
        static const std::string name =
            NrbfTypeName::Generic("System.Collections.Generic.List", {save_detail::Qualified<T>()});
        return name;
    }
    static const char* Library() { return kCoreLibraryName; }
    static bool IsReference() { return true; }
    static NrbfTypeInfo MemberType() { return NrbfTypeInfo::SystemClass(QualifiedName()); }
    // The order _items, _size, _version is what Write and PutBody fill in by position, so a change
    // here must be made in both. The library is empty for this system type.
    static const NrbfClassPtr& ClassInfo() {
        static const NrbfClassPtr info = std::make_shared<NrbfClassInfo>(NrbfClassInfo{
            QualifiedName(),
            "",
            {NrbfMember{"_items", SaveCodec<T>::MemberType().ArrayOf()},
             NrbfMember{"_size", NrbfTypeInfo::Primitive(NrbfPrimitive::Int32)},
             NrbfMember{"_version", NrbfTypeInfo::Primitive(NrbfPrimitive::Int32)}}});
        return info;
    }
    static NrbfValue Write(const std::vector<T>& v, SaveWriteContext& ctx) {
        NrbfNode* n = ctx.Graph().NewObject(ClassInfo());
        const size_t size = v.size();
        NrbfNode* items;
        if (size == 0) {
            // Empty lists share the runtime's one empty array per element type.
            items = ctx.Singleton("[] " + QualifiedName(),
                                  [&] { return ctx.Graph().NewArray(SaveCodec<T>::MemberType(), 0); });
        } else {
            // Repeats the growth of a list filled one by one: 5 elements give an array of 8, with
            // _size 5 and _version 5.
            size_t capacity = 4;
            while (capacity < size) capacity *= 2;
            items = ctx.Graph().NewArray(SaveCodec<T>::MemberType(), capacity);
            for (size_t i = 0; i < size; ++i) items->values[i] = SaveCodec<T>::Write(v[i], ctx);
            // Spare slots of a reference type are left as null. A value type has no null, so
            // default values are written: a list of 5 Int32 gets 3 zeros after its elements.
            if (!SaveCodec<T>::IsReference()) {
                for (size_t i = size; i < capacity; ++i) items->values[i] = SaveCodec<T>::Write(T{}, ctx);
            }
        }
        n->values[0] = items;
        n->values[1] = static_cast<int32_t>(size);
        n->values[2] = static_cast<int32_t>(size);
        return n;
    }
    static void Read(const NrbfValue& v, std::vector<T>& out, SaveReadContext& ctx) {
        // Clearing first means that null, as well as a fault found before the elements, leaves an
        // empty list and not the old contents.
        out.clear();
        if (save_detail::IsNull(v)) return;
        const NrbfNode* n = save_detail::ExpectObject(v, Name(), ctx);
        if (!n) return;
        int32_t size = 0;
        const NrbfValue* items = save_detail::MemberOf(*n, "_items", Name(), ctx);
        if (!items || !save_detail::ReadInt32(save_detail::MemberOf(*n, "_size", Name(), ctx), size, "_size", ctx)) return;
        const NrbfNode* array = save_detail::NodeOf(*items);
        // A null _items counts as length 0, so it is accepted together with _size 0 and rejected
        // by the size check for anything larger.
        const size_t length = array && array->kind == NrbfNodeKind::Array ? array->values.size() : 0;
        if (!save_detail::IsNull(*items) && !(array && array->kind == NrbfNodeKind::Array)) {
            ctx.Fail("_items must be an array");
            return;
        }
        // The sign is tested first, since -1 cast to size_t would become a huge number. A _size
        // below the array length is normal: with 5 and 8 the last three slots are spare and are
        // not read.
        if (size < 0 || static_cast<size_t>(size) > length) {
            ctx.Fail("_size " + std::to_string(size) + " does not fit _items of " + std::to_string(length));
            return;
        }
        // Charged before resize, so that a refused count allocates nothing.
        if (!ctx.Charge(static_cast<size_t>(size))) return;
        out.resize(static_cast<size_t>(size));
        // array can be null here only when _size is 0, and then the loop does not run.
        for (size_t i = 0; i < out.size() && !ctx.Failed(); ++i) SaveCodec<T>::Read(array->values[i], out[i], ctx);
    }
    static void Collect(SaveClassSet& set) {
        set.insert(Name());
        SaveCodec<T>::Collect(set);
    }

    static const NrbfTypeInfo& ElementType() {
        static const NrbfTypeInfo type = SaveCodec<T>::MemberType();
        return type;
    }
    // Uses the same text as the key in Write, so both paths follow one rule: one empty array per
    // list type within a stream.
    static const std::string& EmptyKey() {
        static const std::string key = "[] " + QualifiedName();
        return key;
    }
    static bool IsNullValue(const std::vector<T>&) { return false; }
    // A list is queued by address without a lookup, so each plain vector member becomes an object
    // of its own. Sharing needs a std::shared_ptr.
    static void Put(const std::vector<T>& v, SaveDirectWriter& w, int) { save_detail::PutQueued(&v, &PutBody, w); }
    static void PutBody(const void* object, SaveDirectWriter& w, int32_t id) {
        const auto& v = *static_cast<const std::vector<T>*>(object);
        w.out.ClassHeader(*ClassInfo(), id);
        if (v.empty()) {
            // Empty lists share the runtime's one empty array per element type.
            save_detail::PutSingleton(EmptyKey(), &PutEmpty, w);
        } else {
            // The same vector is queued a second time with another body: the list object and its
            // array are two records made from one C++ object.
            save_detail::PutQueued(&v, &PutItems, w);
        }
        // First _size, then _version. They are equal because the list counts as filled by one add
        // per element.
        w.out.Int32(static_cast<int32_t>(v.size()));
        w.out.Int32(static_cast<int32_t>(v.size()));
    }
    static void PutEmpty(const void*, SaveDirectWriter& w, int32_t id) { w.out.ArrayHeader(ElementType(), id, 0); }
    static void PutItems(const void* object, SaveDirectWriter& w, int32_t id) {
        // Static because Put may hand on the addresses of members inside the padding, and these
        // are used until the stream is written. A local would be gone by then.
        static const T padding{};
        const auto& v = *static_cast<const std::vector<T>*>(object);
        size_t capacity = 4;
        while (capacity < v.size()) capacity *= 2;
        w.out.ArrayHeader(ElementType(), id, static_cast<int32_t>(capacity));
        // An array of primitives is a plain row of values with no record types, so neither null
        // runs nor references can occur in it.
        if (ElementType().binary == NrbfBinaryType::Primitive) {
            for (const T& e : v) SaveCodec<T>::Put(e, w, 0);
            for (size_t i = v.size(); i < capacity; ++i) SaveCodec<T>::Put(padding, w, 0);
            return;
        }
        // Counts nulls that are seen but not yet written. The elements a, null, null, b give a,
        // one run of 2, then b.
        size_t run = 0;
        for (const T& e : v) {
            if (SaveCodec<T>::IsNullValue(e)) {
                ++run;
                continue;
            }
            if (run) w.out.NullRun(run);
            run = 0;
            SaveCodec<T>::Put(e, w, 0);
        }
        // Spare slots join nulls at the end of the list. With the elements a, null, null the array
        // has 4 slots, so the two nulls and one spare slot go out as a single run of 3.
        if (SaveCodec<T>::IsReference()) {
            run += capacity - v.size();
        } else {
            if (run) w.out.NullRun(run);
            run = 0;
            for (size_t i = v.size(); i < capacity; ++i) SaveCodec<T>::Put(padding, w, 0);
        }
        if (run) w.out.NullRun(run);
    }

    static bool TakeNull(std::vector<T>& out) {
        out.clear();
        return true;
    }
    static bool Take(SaveDirectReader& r, SaveSlotType t, std::vector<T>& out, int depth) {
        return save_detail::TakeObject<SaveCodec, std::vector<T>>(r, t, out, depth);
    }
    static bool TopBody(SaveDirectReader& r, uint8_t type, SaveDirectReader::Pending& p) {
        return save_detail::TakeTop<SaveCodec, std::vector<T>>(r, type, p);
    }
    static bool Body(SaveDirectReader& r, const SaveDirectReader::Metadata& md, std::vector<T>& out, int depth) {
        // _version is not listed, so the map marks it as unknown and it is skipped. The vector has
        // nowhere to keep it.
        static const std::string_view names[] = {"_items", "_size"};
        const int16_t* map = r.MemberMap(md, Name(), names);
        if (!map || !r.Charge(1 + md.types.size())) return false;
        bool haveItems = false, haveSize = false, nullItems = false;
        int32_t size = 0, items = 0;
        for (size_t i = 0; i < md.types.size(); ++i) {
            bool ok = true;
            if (map[i] == 0) {
                uint8_t type = 0;
                // The slot must hold null or a reference to the array record. Only the id is kept
                // for now, since _size may come after it.
                ok = md.types[i].binary != NrbfBinaryType::Primitive && r.SlotRecord(type, depth + 1);
                nullItems = type == static_cast<uint8_t>(NrbfRecord::ObjectNull);
                ok = ok && (nullItems || (type == static_cast<uint8_t>(NrbfRecord::MemberReference) && r.I32(items)));
                haveItems = true;
            } else if (map[i] == 1) {
                ok = SaveCodec<int32_t>::Take(r, md.types[i], size, depth + 1);
                haveSize = true;
            } else {
                ok = r.SkipMember(md.types[i], depth + 1);
            }
            if (!ok) return false;
        }
        out.clear();
        if (!haveItems || !haveSize || size < 0) return false;
        // Without an array the list can only be empty; any other size contradicts it.
        if (nullItems) return size == 0;
        bool resolved = false;
        size_t length = 0;
        SaveDirectReader::Pending* p =
            r.Refer(items, SaveDirectReader::Wait::Items, &save_detail::TagOf<std::vector<T>>::tag, resolved, length);
        if (!p) return false;
        if (resolved) return static_cast<size_t>(size) <= length;
        p->body = &TakeItems;
        p->target = &out;
        // The size travels with the wait, because the array record knows only its capacity.
        // TakeItems reads it back from a.
        p->a = size;
        return true;
    }
    static bool TakeItems(SaveDirectReader& r, uint8_t type, SaveDirectReader::Pending& p) {
        SaveSlotType element;
        size_t length = 0;
        if (!r.TopArray(type, element, length)) return false;
        const auto size = static_cast<size_t>(p.a);
        // The array may be longer than the list, by its spare slots, but never shorter.
        if (size > length) return false;
        // Lists that share an array each read it: only the shared empty one is taken here.
        for (int32_t n = p.next; n != -1; n = r.PendingAt(n).next) {
            if (length != 0 || r.PendingAt(n).a != 0) return false;
        }
        if (!r.Charge(size)) return false;
        auto& out = *static_cast<std::vector<T>*>(p.target);
        // The full size is set before the first element is read. Growing the vector step by step
        // would move elements that waits already point to.
        out.resize(size);
        size_t i = 0;
        if (element.binary == NrbfBinaryType::Primitive) {
            for (; i < size; ++i) {
                if (!SaveCodec<T>::Take(r, element, out[i], 1)) return false;
            }
            // The spare values still have to be read past, so that the next record starts at the
            // right place.
            return r.SkipElements(element, size, length, 0);
        }
        // Elements that reference records by consecutive ids share one wait.
        SaveDirectReader::Pending* follow = nullptr;
        // Describe the current group of references: the id of its first element and how many
        // elements belong to it. The next element fits only if its id is the sum of the two.
        int32_t followFirst = 0, followCount = 0;
        while (i < size) {
            size_t run = 0;
            // A run is limited by the slots left in the array, not by the list size. With size 5
            // and length 8, a run of 4 starting at index 4 covers the last element and all three
            // spare slots.
            if (!r.NullRun(length - i, run)) return false;
            if (run) {
                const size_t end = i + run;
                for (; i < end && i < size; ++i) {
                    // For element types that have no null this returns false and ends the direct
                    // read.
                    if (!SaveCodec<T>::TakeNull(out[i])) return false;
                }
                // Moves past the whole run, possibly beyond size. The call at the end then skips
                // only what is left: nothing if i already equals length.
                i = end;
                // After a gap the next element no longer lies right behind the group in memory,
                // even if its id is the next one, so a new wait has to start.
                follow = nullptr;
                continue;
            }
            if constexpr (SaveDescribed<T>) {
                int32_t id = 0;
                if (r.Reference(id, 1)) {
                    // One wait can serve many elements because ids and addresses advance in step,
                    // by 1 and by sizeof(T). With ids 12, 13, 14 the first element sets up the
                    // wait and the other two extend it.
                    if (follow && id == followFirst + followCount && r.Follow(*follow, followFirst, id, sizeof(T))) {
                        ++followCount;
                    } else {
                        follow = save_detail::ReferObject<SaveCodec<T>>(r, id, out[i]);
                        if (!follow) return false;
                        followFirst = id;
                        followCount = 1;
                    }
                    ++i;
                    continue;
                }
                // An element that is no reference breaks the group for the same reason as a null
                // does.
                follow = nullptr;
            }
            if (!SaveCodec<T>::Take(r, element, out[i], 1)) return false;
            ++i;
        }
        return r.SkipElements(element, i, length, 0);
    }
};

// The runtime's generic dictionary: Version, Comparer (one shared object per key type),
// HashSize and, once buckets exist, KeyValuePairs in enumeration order.
template <class K, class V, class Hash>
struct SaveCodec<OrderedDictionary<K, V, Hash>> {
    using Dictionary = OrderedDictionary<K, V, Hash>;

    // For std::string keys and int32_t values this gives
    // System.Collections.Generic.Dictionary`2[[System.String],[System.Int32]]. The pair name below
    // follows the same pattern.
    static const std::string& Name() {
        static const std::string name = "System.Collections.Generic.Dictionary`2[[" + SaveCodec<K>::Name() + "],[" +
                                        SaveCodec<V>::Name() + "]]";
        return name;
    }
    static const std::string& PairName() {
        static const std::string name = "System.Collections.Generic.KeyValuePair`2[[" + SaveCodec<K>::Name() +
                                        "],[" + SaveCodec<V>::Name() + "]]";
        return name;
    }
    static const std::string& QualifiedName() {
        static const std::string name = NrbfTypeName::Generic(
            "System.Collections.Generic.Dictionary", {save_detail::Qualified<K>(), save_detail::Qualified<V>()});
        return name;
    }
    static const std::string& PairQualifiedName() {
        static const std::string name = NrbfTypeName::Generic(
            "System.Collections.Generic.KeyValuePair", {save_detail::Qualified<K>(), save_detail::Qualified<V>()});
        return name;
    }
    // The comparer class depends on the key: enum keys have one of their own, other keys use the
    // general one. This is only the base name; NrbfTypeName::Generic adds the key type.
    static std::string ComparerKind() {
        return SaveEnum<K> ? "System.Collections.Generic.EnumEqualityComparer"
                           : "System.Collections.Generic.GenericEqualityComparer";
    }
    static const std::string& ComparerQualifiedName() {
        static const std::string name = NrbfTypeName::Generic(ComparerKind(), {save_detail::Qualified<K>()});
        return name;
    }
    static const char* Library() { return kCoreLibraryName; }
    static bool IsReference() { return true; }
    static NrbfTypeInfo MemberType() { return NrbfTypeInfo::SystemClass(QualifiedName()); }

    // With and without KeyValuePairs: a table that never held an entry has no buckets.
    static const NrbfClassPtr& ClassInfo(bool withPairs) {
        static const NrbfClassPtr full = MakeInfo(true);
        static const NrbfClassPtr empty = MakeInfo(false);
        return withPairs ? full : empty;
    }
    static const NrbfClassPtr& PairInfo() {
        static const NrbfClassPtr info = std::make_shared<NrbfClassInfo>(NrbfClassInfo{
            PairQualifiedName(),
            "",
            {NrbfMember{"key", SaveCodec<K>::MemberType()}, NrbfMember{"value", SaveCodec<V>::MemberType()}}});
        return info;
    }
    static const NrbfClassPtr& ComparerInfo() {
        // The comparer has no members. Its record is a bare header, present so that the Comparer
        // slot has something to refer to.
        static const NrbfClassPtr info = std::make_shared<NrbfClassInfo>(NrbfClassInfo{ComparerQualifiedName(), "", {}});
        return info;
    }

    static NrbfValue Write(const Dictionary& d, SaveWriteContext& ctx) {
        // The number of buckets decides, not the number of entries. A table that has buckets but
        // holds nothing still writes KeyValuePairs, as an array of length 0.
        const bool withPairs = d.HashSize() != 0;
        NrbfNode* n = ctx.Graph().NewObject(ClassInfo(withPairs));
        n->values[0] = d.Version();
        n->values[1] = ctx.Singleton(ComparerQualifiedName(), [&] { return ctx.Graph().NewObject(ComparerInfo()); });
        n->values[2] = d.HashSize();
        if (withPairs) {
            NrbfNode* pairs = ctx.Graph().NewArray(NrbfTypeInfo::SystemClass(PairQualifiedName()), d.Count());
            size_t i = 0;
            // Pairs go out in enumeration order, and Read hands them to Restore in the same order,
            // so the order survives a round trip.
            for (const auto& [key, value] : d) {
                NrbfNode* pair = ctx.Graph().NewObject(PairInfo(), true);
                pair->values[0] = SaveCodec<K>::Write(key, ctx);
                pair->values[1] = SaveCodec<V>::Write(value, ctx);
                pairs->values[i++] = pair;
            }
            n->values[3] = pairs;
        }
        return n;
    }

    static void Read(const NrbfValue& v, Dictionary& out, SaveReadContext& ctx) {
        out = Dictionary();
        if (save_detail::IsNull(v)) return;
        const NrbfNode* n = save_detail::ExpectObject(v, Name(), ctx);
        if (!n) return;
        int32_t version = 0, hashSize = 0;
        // Version may be absent and then counts as 0, while HashSize is required.
        if (const NrbfValue* ver = n->Member("Version")) {
            if (!save_detail::ReadInt32(ver, version, "Version", ctx)) return;
        }
        if (!save_detail::ReadInt32(save_detail::MemberOf(*n, "HashSize", Name(), ctx), hashSize, "HashSize", ctx)) return;
        // Bounds the number before Restore gets it, as it comes straight from the stream.
        if (hashSize < 0 || hashSize > HashPrimes::kMaxPrimeArrayLength) {
            ctx.Fail("HashSize " + std::to_string(hashSize) + " is out of range");
            return;
        }
        std::vector<std::pair<K, V>> entries;
        const NrbfValue* pairs = n->Member("KeyValuePairs");
        // An absent or null KeyValuePairs both mean no entries. Restore still runs below, so the
        // version and the bucket count are kept.
        if (pairs && !save_detail::IsNull(*pairs)) {
            const NrbfNode* array = save_detail::NodeOf(*pairs);
            if (!array || array->kind != NrbfNodeKind::Array) {
                ctx.Fail("KeyValuePairs must be an array");
                return;
            }
            // Entries need buckets to lie in. An empty array with HashSize 0 is harmless and
            // accepted.
            if (hashSize == 0 && !array->values.empty()) {
                ctx.Fail("a dictionary without buckets holds entries");
                return;
            }
            if (!ctx.Charge(array->values.size())) return;
            entries.reserve(array->values.size());
            for (const NrbfValue& element : array->values) {
                const NrbfNode* pair = save_detail::ExpectObject(element, PairName(), ctx);
                if (!pair) return;
                const NrbfValue* key = save_detail::MemberOf(*pair, "key", PairName(), ctx);
                const NrbfValue* value = save_detail::MemberOf(*pair, "value", PairName(), ctx);
                if (!key || !value) return;
                // Must come before the key is read: the string codec would take null for an empty
                // text and hide the fault.
                if (save_detail::IsNull(*key)) {
                    ctx.Fail("a dictionary key is null");
                    return;
                }
                auto& e = entries.emplace_back();
                SaveCodec<K>::Read(*key, e.first, ctx);
                SaveCodec<V>::Read(*value, e.second, ctx);
                if (ctx.Failed()) return;
            }
        }
        // Restore takes over the entries and returns false when two keys are equal.
        if (!out.Restore(version, hashSize, std::move(entries))) ctx.Fail("a dictionary key repeats");
    }

    static const NrbfTypeInfo& PairArrayType() {
        static const NrbfTypeInfo type = NrbfTypeInfo::SystemClass(PairQualifiedName());
        return type;
    }
    static bool IsNullValue(const Dictionary&) { return false; }
    static void Put(const Dictionary& d, SaveDirectWriter& w, int) { save_detail::PutQueued(&d, &PutBody, w); }
    static void PutBody(const void* object, SaveDirectWriter& w, int32_t id) {
        const auto& d = *static_cast<const Dictionary*>(object);
        const bool withPairs = d.HashSize() != 0;
        w.out.ClassHeader(*ClassInfo(withPairs), id);
        // Version, Comparer, HashSize and then the pairs is the order laid down in MakeInfo. The
        // header has already announced it, so these calls may not be reordered.
        w.out.Int32(d.Version());
        save_detail::PutSingleton(ComparerQualifiedName(), &PutComparer, w);
        w.out.Int32(d.HashSize());
        if (withPairs) save_detail::PutQueued(&d, &PutPairs, w);
    }
    static void PutComparer(const void*, SaveDirectWriter& w, int32_t id) { w.out.ClassHeader(*ComparerInfo(), id); }
    static void PutPairs(const void* object, SaveDirectWriter& w, int32_t id) {
        const auto& d = *static_cast<const Dictionary*>(object);
        w.out.ArrayHeader(PairArrayType(), id, static_cast<int32_t>(d.Count()));
        for (const auto& [key, value] : d) {
            w.out.ClassHeader(*PairInfo(), w.out.ValueId());
            // The pair itself takes up one level inside the array, so its key and value start at
            // depth 1. Both may be known by address afterwards, so the table must not change until
            // the stream is written.
            SaveCodec<K>::Put(key, w, 1);
            SaveCodec<V>::Put(value, w, 1);
        }
    }

    static bool TakeNull(Dictionary& out) {
        out = Dictionary();
        return true;
    }
    static bool Take(SaveDirectReader& r, SaveSlotType t, Dictionary& out, int depth) {
        return save_detail::TakeObject<SaveCodec, Dictionary>(r, t, out, depth);
    }
    static bool TopBody(SaveDirectReader& r, uint8_t type, SaveDirectReader::Pending& p) {
        return save_detail::TakeTop<SaveCodec, Dictionary>(r, type, p);
    }
    static bool Body(SaveDirectReader& r, const SaveDirectReader::Metadata& md, Dictionary& out, int depth) {
        // Comparer is not listed and is skipped: the C++ table takes its hashing from its own
        // template argument.
        static const std::string_view names[] = {"Version", "HashSize", "KeyValuePairs"};
        const int16_t* map = r.MemberMap(md, Name(), names);
        if (!map || !r.Charge(1 + md.types.size())) return false;
        bool haveSize = false, havePairs = false;
        int32_t version = 0, hashSize = 0, pairs = 0;
        for (size_t i = 0; i < md.types.size(); ++i) {
            bool ok = true;
            if (map[i] == 0) {
                ok = SaveCodec<int32_t>::Take(r, md.types[i], version, depth + 1);
            } else if (map[i] == 1) {
                ok = SaveCodec<int32_t>::Take(r, md.types[i], hashSize, depth + 1);
                haveSize = true;
            } else if (map[i] == 2) {
                uint8_t type = 0;
                ok = md.types[i].binary != NrbfBinaryType::Primitive && r.SlotRecord(type, depth + 1);
                // If the record type could not be read, ok is already false and this value no
                // longer matters.
                havePairs = type != static_cast<uint8_t>(NrbfRecord::ObjectNull);
                ok = ok && (!havePairs || (type == static_cast<uint8_t>(NrbfRecord::MemberReference) && r.I32(pairs)));
            } else {
                ok = r.SkipMember(md.types[i], depth + 1);
            }
            if (!ok) return false;
        }
        if (!haveSize || hashSize < 0 || hashSize > HashPrimes::kMaxPrimeArrayLength) return false;
        if (!havePairs) return out.Restore(version, hashSize, {});
        bool resolved = false;
        size_t length = 0;
        SaveDirectReader::Pending* p =
            r.Refer(pairs, SaveDirectReader::Wait::Value, &save_detail::TagOf<Dictionary>::tag, resolved, length);
        // An array that is already resolved is refused. The pairs are moved into one table, so no
        // second table can be filled from the same record.
        if (!p || resolved) return false;
        p->body = &TakePairs;
        p->target = &out;
        // The table is built only when the pairs arrive, so its version and bucket count wait in a
        // and b until then.
        p->a = version;
        p->b = hashSize;
        return true;
    }
    static bool TakePairs(SaveDirectReader& r, uint8_t type, SaveDirectReader::Pending& p) {
        static const std::string_view names[] = {"key", "value"};
        SaveSlotType element;
        size_t length = 0;
        if (!r.TopArray(type, element, length) || element.binary == NrbfBinaryType::Primitive) return false;
        // The same rule as in Read: no buckets, no entries. The charge comes before the vector is
        // allocated.
        if ((p.b == 0 && length != 0) || !r.Charge(length)) return false;
        // Created at full length with default keys and values, so the elements do not move while
        // they are being read into.
        std::vector<std::pair<K, V>> entries(length);
        // Remembers the number of waits before the entries are read. A value of a save class held
        // by reference leaves a wait pointing into its entry, which would dangle once the entries
        // move; the comparison after the loop catches that.
        const size_t waits = r.InPlaceWaits();
        for (auto& [key, value] : entries) {
            uint8_t record = 0;
            const SaveDirectReader::Metadata* md = nullptr;
            if (!r.SlotRecord(record, 1) || !SaveDirectReader::IsClassRecord(record) || !r.InlineClass(record, md)) {
                return false;
            }
            const int16_t* map = r.MemberMap(*md, PairName(), names);
            if (!map || !r.Charge(1 + md->types.size())) return false;
            bool haveKey = false, haveValue = false;
            for (size_t i = 0; i < md->types.size(); ++i) {
                bool ok = true;
                if (map[i] == 0) {
                    uint8_t next = 0;
                    // A null key is a fault the graph names.
                    if (md->types[i].binary != NrbfBinaryType::Primitive &&
                        (!r.SlotPeek(next, 2) || next == static_cast<uint8_t>(NrbfRecord::ObjectNull))) {
                        return false;
                    }
                    ok = SaveCodec<K>::Take(r, md->types[i], key, 2);
                    haveKey = true;
                } else if (map[i] == 1) {
                    ok = SaveCodec<V>::Take(r, md->types[i], value, 2);
                    haveValue = true;
                } else {
                    ok = r.SkipMember(md->types[i], 2);
                }
                if (!ok) return false;
            }
            if (!haveKey || !haveValue) return false;
        }
        // The entries move into the table: nothing may wait to be read into them.
        if (r.InPlaceWaits() != waits) return false;
        // The result of Restore is passed on, so a repeated key also ends the direct read.
        return static_cast<Dictionary*>(p.target)->Restore(p.a, p.b, std::move(entries));
    }

    static void Collect(SaveClassSet& set) {
        set.insert(Name());
        set.insert(PairName());
        const std::string key = "`1[[" + SaveCodec<K>::Name() + "]]";
        // Three comparer classes are admitted per key type, although ComparerKind names only two
        // for writing. A stream may carry any of them, as both readers pass over the Comparer
        // member.
        set.insert("System.Collections.Generic.GenericEqualityComparer" + key);
        set.insert("System.Collections.Generic.EnumEqualityComparer" + key);
        set.insert("System.Collections.Generic.ObjectEqualityComparer" + key);
        SaveCodec<K>::Collect(set);
        SaveCodec<V>::Collect(set);
    }

private:
    // Fixes the member order that Write fills by index and PutBody by sequence. KeyValuePairs
    // comes last, so the first three positions are the same with and without it.
    static NrbfClassPtr MakeInfo(bool withPairs) {
        auto info = std::make_shared<NrbfClassInfo>();
        info->name = QualifiedName();
        info->members = {NrbfMember{"Version", NrbfTypeInfo::Primitive(NrbfPrimitive::Int32)},
                         NrbfMember{"Comparer", NrbfTypeInfo::SystemClass(ComparerQualifiedName())},
                         NrbfMember{"HashSize", NrbfTypeInfo::Primitive(NrbfPrimitive::Int32)}};
        if (withPairs) {
            // The member is typed as an array by adding [] to the pair's class name, while the
            // array header written later names the pair class itself.
            info->members.push_back(NrbfMember{"KeyValuePairs", NrbfTypeInfo::SystemClass(PairQualifiedName() + "[]")});
        }
        return info;
    }
};

}  // namespace platform
