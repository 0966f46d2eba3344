/*
 * Parses a binary object stream into a graph of nodes in one forward pass. Run checks the header
 * and reads top-level records up to the end marker; ObjectRecord hands each to the string, class
 * or array code, which comes back through SlotValue for nested values. A reference may name an
 * object that appears later, so references are collected and filled in after the last record. The
 * first failure stores its message and returns false up through all callers. String lengths,
 * member counts and array lengths are checked before memory is taken for them.
 */
#include "platform/serialization/NrbfReader.h"

#include <cstring>
#include <limits>
#include <unordered_map>
#include <vector>

#include "platform/serialization/NrbfTypeName.h"

namespace platform {

namespace {

// A member or element that named its object by id. The slot values[index] of node stays null until
// Run resolves the id.
struct Fixup {
    NrbfNode* node;
    size_t index;
    int32_t id;
};

// The state of one parse, good for a single Run. After a method returns false the position may lie
// inside a record, so callers must stop at once.
class StreamReader {
public:
    StreamReader(std::span<const uint8_t> bytes, const NrbfReadOptions& options)
        : data_(bytes), options_(options) {
        // The budget is the minimum plus perByte slots for each byte of input, held at the largest
        // size_t when that would overflow. With a minimum of 1000 and 4 slots per byte, a stream
        // of 50 bytes gets 1200. Comparing against a quotient keeps the test itself from
        // overflowing, and the zero check guards the division.
        const size_t perByte = options.limits.arraySlotsPerByte;
        const size_t room = std::numeric_limits<size_t>::max() - options.limits.arraySlotsMinimum;
        slotBudget_ = perByte != 0 && bytes.size() > room / perByte
                          ? std::numeric_limits<size_t>::max()
                          : options.limits.arraySlotsMinimum + bytes.size() * perByte;
    }

    std::string error;
    NrbfGraph graph;

    bool Run() {
        uint8_t type = 0;
        if (!U8(type)) return false;
        if (type != static_cast<uint8_t>(NrbfRecord::SerializedStreamHeader)) {
            return Fail("the stream does not start with a header record");
        }
        // The header id is read only to move past it; the root id is kept until all objects are
        // known.
        int32_t rootId = 0, headerId = 0, major = 0, minor = 0;
        if (!I32(rootId) || !I32(headerId) || !I32(major) || !I32(minor)) return false;
        if (major != 1 || minor != 0) {
            return Fail("unsupported stream version " + std::to_string(major) + "." + std::to_string(minor));
        }
        for (;;) {
            // Taken before the type byte, so that error offsets name the start of the record.
            const size_t at = pos_;
            if (!U8(type)) return false;
            if (type == static_cast<uint8_t>(NrbfRecord::MessageEnd)) break;
            if (type == static_cast<uint8_t>(NrbfRecord::BinaryLibrary)) {
                if (!Library()) return false;
                continue;
            }
            // The node is not needed here: the record has already entered it in objects_ under its
            // id. Passing false marks a top-level object as a reference type.
            NrbfNode* node = nullptr;
            if (!ObjectRecord(type, at, 0, false, node)) return false;
        }
        if (pos_ != data_.size() && !options_.allowTrailingData) {
            return Fail(std::to_string(data_.size() - pos_) + " bytes follow the end of the stream");
        }
        // Runs after the last record, when every id the stream defines is in objects_. References
        // with the same id receive the same node pointer, which preserves sharing and cycles.
        for (const Fixup& f : fixups_) {
            auto it = objects_.find(f.id);
            if (it == objects_.end()) return Fail("reference to object " + std::to_string(f.id) + ", which the stream does not hold");
            f.node->values[f.index] = it->second;
        }
        auto root = objects_.find(rootId);
        if (root == objects_.end()) return Fail("the root object " + std::to_string(rootId) + " is missing");
        // Strings are nodes too and can be found by id, so this has to be ruled out separately; an
        // object or an array is accepted as root.
        if (root->second->kind == NrbfNodeKind::String) return Fail("the root is a string");
        graph.root = root->second;
        return true;
    }

private:
    std::span<const uint8_t> data_;
    // Held by reference, so the options must outlive the reader.
    const NrbfReadOptions& options_;
    size_t pos_ = 0;
    size_t slotBudget_ = 0;
    // Never exceeds slotBudget_, which lets ChargeSlots subtract the two without wrapping.
    size_t slotsUsed_ = 0;
    // Points to nodes owned by graph; their addresses do not change as more nodes are added.
    std::unordered_map<int32_t, NrbfNode*> objects_;
    // Keyed by the id of the object whose record carried the metadata. ClassWithId records name
    // that id to reuse it.
    std::unordered_map<int32_t, NrbfClassPtr> metadata_;
    std::unordered_map<int32_t, std::string> libraries_;
    std::vector<Fixup> fixups_;

    // Cannot wrap, because each advance of pos_ is preceded by a check against the bytes left.
    // Keep that order in new code.
    size_t Left() const { return data_.size() - pos_; }

    // Keeps the first message, the one closest to the cause, and returns false so that callers can
    // fail in a single return statement.
    bool Fail(std::string message) {
        if (error.empty()) error = std::move(message);
        return false;
    }
    bool FailAt(size_t at, const std::string& message) { return Fail("offset " + std::to_string(at) + ": " + message); }

    bool Need(size_t n) {
        if (Left() < n) return FailAt(pos_, "the stream ends inside a record");
        return true;
    }
    bool U8(uint8_t& v) {
        if (!Need(1)) return false;
        v = data_[pos_++];
        return true;
    }
    // Copies bytes instead of casting the pointer because pos_ need not be aligned for T. The
    // bytes are taken in the host's order, just as the emitter writes them.
    template <class T>
    bool Raw(T& v) {
        if (!Need(sizeof(T))) return false;
        std::memcpy(&v, data_.data() + pos_, sizeof(T));
        pos_ += sizeof(T);
        return true;
    }
    bool I32(int32_t& v) { return Raw(v); }
    bool Count(int32_t& v, const char* what) {
        const size_t at = pos_;
        if (!I32(v)) return false;
        if (v < 0) return FailAt(at, std::string("negative ") + what);
        return true;
    }

    // Reads the length as 7-bit groups, lowest first, with the high bit set while more follow:
    // 0xAC 0x02 gives 44 + 2 * 128 = 300.
    bool String(std::string& s) {
        const size_t at = pos_;
        uint32_t length = 0;
        for (int shift = 0;; shift += 7) {
            uint8_t b = 0;
            if (!U8(b)) return false;
            // The fifth byte may supply only bits 28 to 30, so a length stays within the positive
            // int32 range. The test also refuses a continuation bit here, which ends the loop
            // after five bytes at most.
            if (shift == 28 && b > 0x07) return FailAt(at, "malformed string length");
            length |= static_cast<uint32_t>(b & 0x7F) << shift;
            if (!(b & 0x80)) break;
            if (shift == 28) return FailAt(at, "malformed string length");
        }
        // Checked before the copy, so a false length cannot make the string allocate more than the
        // stream holds.
        if (length > Left()) return FailAt(at, "string length " + std::to_string(length) + " exceeds the stream");
        s.assign(reinterpret_cast<const char*>(data_.data() + pos_), length);
        pos_ += length;
        return true;
    }

    bool Library() {
        const size_t at = pos_;
        int32_t id = 0;
        std::string name;
        if (!I32(id) || !String(name)) return false;
        if (name.empty()) return FailAt(at, "library without a name");
        if (!libraries_.emplace(id, std::move(name)).second) return FailAt(at, "library " + std::to_string(id) + " defined twice");
        return true;
    }

    // Negative ids are accepted, since value types carry them; 0 is refused, as is an id already
    // taken.
    bool Define(int32_t id, NrbfNode* node, size_t at) {
        if (id == 0) return FailAt(at, "object id 0");
        if (!objects_.emplace(id, node).second) return FailAt(at, "object id " + std::to_string(id) + " defined twice");
        return true;
    }

    // Must be called before each node is made; the graph then holds at most maxObjects nodes.
    bool NewNodeAllowed(size_t at) {
        if (graph.NodeCount() >= options_.limits.maxObjects) return FailAt(at, "too many objects");
        return true;
    }

    // An unlisted byte is harmless to cast, as the enum has a fixed underlying type, and falls to
    // the default. String has a code but is refused here.
    static bool SupportedPrimitive(uint8_t p) {
        switch (static_cast<NrbfPrimitive>(p)) {
            case NrbfPrimitive::Boolean:
            case NrbfPrimitive::Int32:
            case NrbfPrimitive::Int64:
            case NrbfPrimitive::Single:
            case NrbfPrimitive::Double:
            case NrbfPrimitive::DateTime: return true;
            default: return false;
        }
    }
    // Must agree with the widths Primitive reads. The default covers Int64, Double and DateTime,
    // because PrimitiveCode has already refused unsupported codes.
    static size_t PrimitiveSize(NrbfPrimitive p) {
        switch (p) {
            case NrbfPrimitive::Boolean: return 1;
            case NrbfPrimitive::Int32:
            case NrbfPrimitive::Single: return 4;
            default: return 8;
        }
    }

    bool PrimitiveCode(NrbfPrimitive& p) {
        const size_t at = pos_;
        uint8_t code = 0;
        if (!U8(code)) return false;
        if (!SupportedPrimitive(code)) return FailAt(at, "unsupported primitive type " + std::to_string(code));
        p = static_cast<NrbfPrimitive>(code);
        return true;
    }

    bool Primitive(NrbfPrimitive p, NrbfValue& v) {
        const size_t at = pos_;
        switch (p) {
            case NrbfPrimitive::Boolean: {
                uint8_t b = 0;
                if (!U8(b)) return false;
                // Only 0 and 1 are accepted, so each bool has one form in the stream.
                if (b > 1) return FailAt(at, "boolean value " + std::to_string(b));
                v = b == 1;
                return true;
            }
            case NrbfPrimitive::Int32: {
                int32_t i = 0;
                if (!Raw(i)) return false;
                v = i;
                return true;
            }
            case NrbfPrimitive::Int64: {
                int64_t i = 0;
                if (!Raw(i)) return false;
                v = i;
                return true;
            }
            case NrbfPrimitive::Single: {
                float f = 0;
                if (!Raw(f)) return false;
                v = f;
                return true;
            }
            case NrbfPrimitive::Double: {
                double d = 0;
                if (!Raw(d)) return false;
                v = d;
                return true;
            }
            case NrbfPrimitive::DateTime: {
                uint64_t raw = 0;
                if (!Raw(raw)) return false;
                auto t = SaveDateTime::FromRaw(raw);
                if (!t) return FailAt(at, "date-time out of range");
                v = *t;
                return true;
            }
            default: return FailAt(at, "unsupported primitive type");
        }
    }

    // Reads the data that follows a type code: a primitive code, a class name, or a class name
    // with a library id. The other types have none and read nothing.
    bool TypeInfo(NrbfBinaryType binary, NrbfTypeInfo& t) {
        t.binary = binary;
        switch (binary) {
            case NrbfBinaryType::Primitive:
            case NrbfBinaryType::PrimitiveArray: return PrimitiveCode(t.primitive);
            case NrbfBinaryType::SystemClass: return String(t.className);
            case NrbfBinaryType::Class: {
                const size_t at = pos_;
                int32_t library = 0;
                if (!String(t.className) || !I32(library)) return false;
                // The library must have been defined earlier in the stream; unlike object
                // references, library ids are not resolved later.
                auto it = libraries_.find(library);
                if (it == libraries_.end()) return FailAt(at, "unknown library " + std::to_string(library));
                t.library = it->second;
                return true;
            }
            default: return true;
        }
    }

    // Without a set of allowed classes every name passes. Otherwise the name is compared after
    // StripLibraries, so the set must hold names in that form.
    bool ClassAllowed(const std::string& name, size_t at) {
        if (!options_.allowedClasses) return true;
        const std::string plain = NrbfTypeName::StripLibraries(name);
        if (options_.allowedClasses->count(plain)) return true;
        return FailAt(at, "class " + plain + " is not expected in this stream");
    }

    bool ClassRecord(uint8_t type, size_t at, int depth, bool inlineValue, NrbfNode*& node) {
        int32_t id = 0;
        NrbfClassPtr info;
        // Reuses metadata read earlier. The class name was checked when that metadata was first
        // read, so it is not checked again.
        if (type == static_cast<uint8_t>(NrbfRecord::ClassWithId)) {
            int32_t metadataId = 0;
            if (!I32(id) || !I32(metadataId)) return false;
            auto it = metadata_.find(metadataId);
            if (it == metadata_.end()) return FailAt(at, "class metadata " + std::to_string(metadataId) + " is not defined");
            info = it->second;
        } else {
            auto made = std::make_shared<NrbfClassInfo>();
            int32_t count = 0;
            if (!I32(id) || !String(made->name) || !Count(count, "member count")) return false;
            // Each member takes at least one byte for its name's length, so a count above the
            // bytes left cannot be true. This must precede the resize below.
            if (static_cast<size_t>(count) > Left()) return FailAt(at, "member count exceeds the stream");
            if (!ClassAllowed(made->name, at)) return false;
            made->members.resize(static_cast<size_t>(count));
            for (NrbfMember& m : made->members) {
                if (!String(m.name)) return false;
            }
            // One check covers the type codes of all members, which is why the loop below can
            // index data_ directly.
            if (!Need(static_cast<size_t>(count))) return false;
            for (NrbfMember& m : made->members) {
                const uint8_t b = data_[pos_++];
                if (b > static_cast<uint8_t>(NrbfBinaryType::PrimitiveArray)) {
                    return FailAt(pos_ - 1, "unknown member type " + std::to_string(b));
                }
                m.type.binary = static_cast<NrbfBinaryType>(b);
            }
            // A separate pass, because the stream lists all type codes before the extra data of
            // the first member.
            for (NrbfMember& m : made->members) {
                if (!TypeInfo(m.type.binary, m.type)) return false;
            }
            // A system class has no library id in its record; its library stays empty, which is
            // what IsSystem tests.
            if (type == static_cast<uint8_t>(NrbfRecord::ClassWithMembersAndTypes)) {
                const size_t libAt = pos_;
                int32_t library = 0;
                if (!I32(library)) return false;
                auto it = libraries_.find(library);
                if (it == libraries_.end()) return FailAt(libAt, "unknown library " + std::to_string(library));
                made->library = it->second;
            }
            info = made;
            if (!metadata_.emplace(id, info).second) return FailAt(at, "class metadata " + std::to_string(id) + " defined twice");
        }
        if (!NewNodeAllowed(at)) return false;
        node = graph.NewObject(info, inlineValue);
        // Taking the id before the members are read makes a nested record that uses the same id
        // fail as a duplicate.
        if (!Define(id, node, at)) return false;
        for (size_t i = 0; i < info->members.size(); ++i) {
            const NrbfTypeInfo& t = info->members[i].type;
            // A member declared as primitive is stored as bare bytes with no record type in front;
            // anything else starts with a record type and goes through SlotValue.
            if (t.binary == NrbfBinaryType::Primitive) {
                if (!Primitive(t.primitive, node->values[i])) return false;
            } else if (!SlotValue(node, i, depth + 1)) {
                return false;
            }
        }
        return true;
    }

    // Limits the slots of all arrays together. A five-byte null run can stand for millions of
    // elements, so the bytes left do not bound an array's length. With a budget of 1200 and 1100
    // used, 100 more slots pass and 101 fail.
    bool ChargeSlots(size_t n, size_t at) {
        if (n > slotBudget_ - slotsUsed_) return FailAt(at, "arrays hold more elements than the stream can justify");
        slotsUsed_ += n;
        return true;
    }

    bool ArrayRecord(uint8_t type, size_t at, int depth, NrbfNode*& node) {
        int32_t id = 0, length = 0;
        NrbfTypeInfo element;
        const auto record = static_cast<NrbfRecord>(type);
        if (record == NrbfRecord::BinaryArray) {
            uint8_t shape = 0;
            int32_t rank = 0;
            if (!I32(id) || !U8(shape) || !I32(rank)) return false;
            // Further dimensions would bring more lengths than the single one read below, so other
            // shapes stop here.
            if (shape != 0 || rank != 1) return FailAt(at, "only single-dimensional arrays are supported");
            if (!Count(length, "array length")) return false;
            uint8_t b = 0;
            if (!U8(b)) return false;
            if (b > static_cast<uint8_t>(NrbfBinaryType::PrimitiveArray)) return FailAt(pos_ - 1, "unknown element type " + std::to_string(b));
            if (!TypeInfo(static_cast<NrbfBinaryType>(b), element)) return false;
        } else {
            if (!I32(id) || !Count(length, "array length")) return false;
            if (record == NrbfRecord::ArraySinglePrimitive) {
                element.binary = NrbfBinaryType::Primitive;
                if (!PrimitiveCode(element.primitive)) return false;
            } else {
                // The two remaining single-array records carry no element type; the record code
                // itself tells strings from objects.
                element.binary = record == NrbfRecord::ArraySingleString ? NrbfBinaryType::String : NrbfBinaryType::Object;
            }
        }
        const auto n = static_cast<size_t>(length);
        if (element.binary == NrbfBinaryType::Primitive) {
            // Primitive elements have a fixed width, so the length can be checked exactly.
            // Dividing avoids an overflow: ten Int32 values with 39 bytes left fail, since 39 / 4
            // is 9.
            if (n > Left() / PrimitiveSize(element.primitive)) return FailAt(at, "array length exceeds the stream");
        }
        if (!ChargeSlots(n, at) || !NewNodeAllowed(at)) return false;
        node = graph.NewArray(element, n);
        if (!Define(id, node, at)) return false;
        if (element.binary == NrbfBinaryType::Primitive) {
            for (size_t i = 0; i < n; ++i) {
                if (!Primitive(element.primitive, node->values[i])) return false;
            }
            return true;
        }
        size_t i = 0;
        while (i < n) {
            const size_t elementAt = pos_;
            uint8_t next = 0;
            if (!Need(1)) return false;
            // Looks at the record type without consuming it, because SlotValue reads that byte
            // itself.
            next = data_[pos_];
            if (next == static_cast<uint8_t>(NrbfRecord::ObjectNullMultiple256) ||
                next == static_cast<uint8_t>(NrbfRecord::ObjectNullMultiple)) {
                ++pos_;
                size_t run = 0;
                if (next == static_cast<uint8_t>(NrbfRecord::ObjectNullMultiple256)) {
                    uint8_t c = 0;
                    if (!U8(c)) return false;
                    run = c;
                } else {
                    int32_t c = 0;
                    if (!Count(c, "null count")) return false;
                    run = static_cast<size_t>(c);
                }
                // An empty run is refused because it would fill nothing. With 5 elements and 3
                // already read, a run of 2 fits and a run of 3 fails.
                if (run == 0 || run > n - i) return FailAt(elementAt, "null run does not fit the array");
                i += run;   // elements start as null
                continue;
            }
            if (!SlotValue(node, i, depth + 1)) return false;
            ++i;
        }
        return true;
    }

    // Any record that defines a string, object or array.
    bool ObjectRecord(uint8_t type, size_t at, int depth, bool inlineValue, NrbfNode*& node) {
        // Nested classes and arrays are read by recursion, so this limit also bounds the call
        // stack. Top-level records start at depth 0 and each member or element goes one deeper.
        if (depth > options_.limits.maxDepth) return FailAt(at, "records nest too deeply");
        switch (static_cast<NrbfRecord>(type)) {
            case NrbfRecord::ClassWithId:
            case NrbfRecord::SystemClassWithMembersAndTypes:
            case NrbfRecord::ClassWithMembersAndTypes: return ClassRecord(type, at, depth, inlineValue, node);
            case NrbfRecord::BinaryObjectString: {
                int32_t id = 0;
                std::string text;
                if (!I32(id) || !String(text) || !NewNodeAllowed(at)) return false;
                node = graph.NewString(std::move(text));
                return Define(id, node, at);
            }
            case NrbfRecord::BinaryArray:
            case NrbfRecord::ArraySinglePrimitive:
            case NrbfRecord::ArraySingleObject:
            case NrbfRecord::ArraySingleString: return ArrayRecord(type, at, depth, node);
            // Without member types the reader could not tell how many bytes each value takes.
            case NrbfRecord::SystemClassWithMembers:
            case NrbfRecord::ClassWithMembers: return FailAt(at, "class records without member types are not supported");
            case NrbfRecord::MethodCall:
            case NrbfRecord::MethodReturn: return FailAt(at, "remoting messages are not supported");
            case NrbfRecord::SerializedStreamHeader: return FailAt(at, "a second header record");
            // These records fill a slot and define no object. SlotValue and the array loop take
            // them where they belong; null runs are for arrays only, so one in a class member also
            // ends here.
            case NrbfRecord::MemberPrimitiveTyped:
            case NrbfRecord::MemberReference:
            case NrbfRecord::ObjectNull:
            case NrbfRecord::ObjectNullMultiple:
            case NrbfRecord::ObjectNullMultiple256: return FailAt(at, "record type " + std::to_string(type) + " outside a member");
            default: return FailAt(at, "unknown record type " + std::to_string(type));
        }
    }

    // The value of a member or element that is not a bare primitive.
    bool SlotValue(NrbfNode* owner, size_t index, int depth) {
        if (depth > options_.limits.maxDepth) return FailAt(pos_, "records nest too deeply");
        uint8_t type = 0;
        size_t at = pos_;
        if (!U8(type)) return false;
        // A library may be defined just ahead of the object that needs it, even inside another
        // object's members. Each one is taken in first, and at moves on to the record that holds
        // the value.
        while (type == static_cast<uint8_t>(NrbfRecord::BinaryLibrary)) {
            if (!Library()) return false;
            at = pos_;
            if (!U8(type)) return false;
        }
        NrbfValue& slot = owner->values[index];
        switch (static_cast<NrbfRecord>(type)) {
            case NrbfRecord::ObjectNull: slot = NrbfNull{}; return true;
            case NrbfRecord::MemberReference: {
                int32_t id = 0;
                if (!I32(id)) return false;
                // Not looked up now even if the id is already known; forward and backward
                // references take the same path at the end of Run.
                fixups_.push_back({owner, index, id});
                return true;
            }
            case NrbfRecord::MemberPrimitiveTyped: {
                NrbfPrimitive p = NrbfPrimitive::None;
                // The value carries its own primitive code, as the declared type of the slot does
                // not give one.
                return PrimitiveCode(p) && Primitive(p, slot);
            }
            default: {
                NrbfNode* node = nullptr;
                // Objects written in place of a member are value types.
                if (!ObjectRecord(type, at, depth, true, node)) return false;
                owner->values[index] = node;
                return true;
            }
        }
    }
};

}  // namespace

SaveResult<NrbfGraph> NrbfReader::Read(std::span<const uint8_t> bytes, const NrbfReadOptions& options) {
    StreamReader r(bytes, options);
    // On failure only the message is handed on; the partly built graph goes away with the reader.
    if (!r.Run()) return SaveResult<NrbfGraph>::Fail(r.error);
    // The graph has to be moved: nodes and root point at each other by address, and moving the
    // deque keeps those addresses, while a copy would still point into the old graph.
    return SaveResult<NrbfGraph>::Ok(std::move(r.graph));
}

}  // namespace platform
