#include "platform/serialization/NrbfWriter.h"

#include <cstring>
#include <deque>
#include <limits>
#include <variant>
#include <string>
#include <unordered_map>

namespace platform {

namespace {

constexpr int kMaxInlineDepth = 64;

class StreamWriter {
public:
    std::string error;

    bool Run(const NrbfGraph& graph) {
        if (!graph.root || graph.root->kind == NrbfNodeKind::String || graph.root->inlineValue) {
            return Fail("the root must be an object or array that is not a value type");
        }
        bool isNew = false;
        const int32_t rootId = Id(graph.root, isNew);
        Byte(NrbfRecord::SerializedStreamHeader);
        Int32(rootId);
        Int32(-1);
        Int32(1);
        Int32(0);
        queue_.push_back(graph.root);
        while (!queue_.empty() && error.empty()) {
            const NrbfNode* node = queue_.front();
            queue_.pop_front();
            WriteNode(*node, ids_[node], 0);
        }
        Byte(NrbfRecord::MessageEnd);
        return error.empty();
    }

    std::vector<uint8_t> Take() { return std::move(out_); }

private:
    std::vector<uint8_t> out_;
    std::unordered_map<const NrbfNode*, int32_t> ids_;
    std::unordered_map<std::string, int32_t> libraries_;
    struct Metadata {
        const NrbfClassInfo* info;
        int32_t id;
    };
    std::unordered_map<std::string, Metadata> metadata_;   // first metadata written per class
    std::unordered_map<const NrbfClassInfo*, int32_t> metadataByInfo_;
    std::deque<const NrbfNode*> queue_;
    int32_t nextId_ = 1;
    const NrbfNode* previous_ = nullptr;
    int32_t previousId_ = 0;

    bool Fail(std::string message) {
        if (error.empty()) error = std::move(message);
        return false;
    }
    // The runtime's id rule: every lookup of an object other than the one looked up last takes
    // a number from the counter, also when the object already has an id (the number is then
    // lost); value types take a negative number without being remembered.
    int32_t Id(const NrbfNode* node, bool& isNew) {
        if (node == previous_) {
            isNew = false;
            return previousId_;
        }
        const int32_t candidate = nextId_++;
        auto [it, inserted] = ids_.emplace(node, candidate);
        isNew = inserted;
        previous_ = node;
        previousId_ = it->second;
        return it->second;
    }
    int32_t ValueId() { return -(nextId_++); }
    // Libraries are numbered from the same counter and clear the last lookup.
    int32_t LibraryId() {
        previous_ = nullptr;
        return nextId_++;
    }

    void Byte(uint8_t b) { out_.push_back(b); }
    void Byte(NrbfRecord r) { out_.push_back(static_cast<uint8_t>(r)); }
    template <class T>
    void Raw(T v) {
        uint8_t b[sizeof(T)];
        std::memcpy(b, &v, sizeof(T));
        out_.insert(out_.end(), b, b + sizeof(T));
    }
    void Int32(int32_t v) { Raw(v); }
    void String(const std::string& s) {
        auto n = static_cast<uint32_t>(s.size());
        do {
            uint8_t b = n & 0x7F;
            n >>= 7;
            if (n) b |= 0x80;
            out_.push_back(b);
        } while (n);
        out_.insert(out_.end(), s.begin(), s.end());
    }

    int32_t Library(const std::string& name) {
        auto it = libraries_.find(name);
        if (it != libraries_.end()) return it->second;
        const int32_t id = LibraryId();
        libraries_.emplace(name, id);
        Byte(NrbfRecord::BinaryLibrary);
        Int32(id);
        String(name);
        return id;
    }

    void EnsureLibrary(const NrbfTypeInfo& t) {
        if (t.binary != NrbfBinaryType::Class) return;
        if (t.library.empty()) {
            Fail("class type " + t.className + " names no library");
            libraries_.emplace("", 0);   // keeps the record well-formed until the failure is returned
            return;
        }
        Library(t.library);
    }

    void TypeExtra(const NrbfTypeInfo& t) {
        switch (t.binary) {
            case NrbfBinaryType::Primitive:
            case NrbfBinaryType::PrimitiveArray: Byte(static_cast<uint8_t>(t.primitive)); break;
            case NrbfBinaryType::SystemClass: String(t.className); break;
            case NrbfBinaryType::Class:
                String(t.className);
                Int32(libraries_.at(t.library));
                break;
            default: break;
        }
    }

    template <class T>
    bool Put(const NrbfValue& v) {
        const T* x = std::get_if<T>(&v);
        if (x) Raw(*x);
        return x != nullptr;
    }

    bool Primitive(NrbfPrimitive p, const NrbfValue& v) {
        bool matches = false;
        switch (p) {
            case NrbfPrimitive::Boolean:
                if (const bool* b = std::get_if<bool>(&v)) {
                    Byte(*b ? 1 : 0);
                    matches = true;
                }
                break;
            case NrbfPrimitive::Int32: matches = Put<int32_t>(v); break;
            case NrbfPrimitive::Int64: matches = Put<int64_t>(v); break;
            case NrbfPrimitive::Single: matches = Put<float>(v); break;
            case NrbfPrimitive::Double: matches = Put<double>(v); break;
            case NrbfPrimitive::DateTime:
                if (const SaveDateTime* t = std::get_if<SaveDateTime>(&v)) {
                    Raw(t->ToRaw());
                    matches = true;
                }
                break;
            default: return Fail("primitive type " + std::to_string(static_cast<int>(p)) + " cannot be written");
        }
        if (!matches) return Fail("a value does not match its primitive type " + std::to_string(static_cast<int>(p)));
        return true;
    }

    static NrbfPrimitive PrimitiveOf(const NrbfValue& v) {
        switch (v.index()) {
            case 1: return NrbfPrimitive::Boolean;
            case 2: return NrbfPrimitive::Int32;
            case 3: return NrbfPrimitive::Single;
            case 4: return NrbfPrimitive::Int64;
            case 5: return NrbfPrimitive::Double;
            case 6: return NrbfPrimitive::DateTime;
            default: return NrbfPrimitive::None;
        }
    }

    // A value in a slot that holds a record: null, a boxed primitive, a reference or an
    // object written in place.
    void RecordValue(const NrbfValue& v, int depth) {
        if (std::holds_alternative<NrbfNull>(v)) {
            Byte(NrbfRecord::ObjectNull);
            return;
        }
        const NrbfPrimitive p = PrimitiveOf(v);
        if (p != NrbfPrimitive::None) {
            Byte(NrbfRecord::MemberPrimitiveTyped);
            Byte(static_cast<uint8_t>(p));
            Primitive(p, v);
            return;
        }
        const NrbfNode* node = std::get<NrbfNode*>(v);
        if (!node) {
            Byte(NrbfRecord::ObjectNull);
            return;
        }
        if (node->kind == NrbfNodeKind::Object && node->inlineValue) {
            WriteNode(*node, ValueId(), depth + 1);
            return;
        }
        bool isNew = false;
        const int32_t id = Id(node, isNew);
        if (isNew && node->kind == NrbfNodeKind::String) {
            Byte(NrbfRecord::BinaryObjectString);
            Int32(id);
            String(node->text);
            return;
        }
        if (isNew) queue_.push_back(node);
        Byte(NrbfRecord::MemberReference);
        Int32(id);
    }

    void Slot(const NrbfTypeInfo& t, const NrbfValue& v, int depth) {
        if (t.binary == NrbfBinaryType::Primitive) {
            Primitive(t.primitive, v);
        } else {
            RecordValue(v, depth);
        }
    }

    void WriteNode(const NrbfNode& node, int32_t id, int depth) {
        if (depth > kMaxInlineDepth) {
            Fail("value types nest deeper than " + std::to_string(kMaxInlineDepth) + " levels");
            return;
        }
        if (node.kind == NrbfNodeKind::Array) {
            WriteArray(node, id, depth);
        } else if (node.kind == NrbfNodeKind::Object) {
            WriteObject(node, id, depth);
        } else {
            Fail("a string cannot be written as an object");
        }
    }

    void WriteObject(const NrbfNode& node, int32_t id, int depth) {
        const NrbfClassInfo* info = node.classInfo.get();
        if (!info) {
            Fail("an object has no class");
            return;
        }
        if (node.values.size() != info->members.size()) {
            Fail("object of " + info->name + " holds " + std::to_string(node.values.size()) + " values for " +
                 std::to_string(info->members.size()) + " members");
            return;
        }
        if (auto same = metadataByInfo_.find(info); same != metadataByInfo_.end()) {
            Byte(NrbfRecord::ClassWithId);
            Int32(id);
            Int32(same->second);
        } else {
            WriteClassRecord(*info, id);
        }
        for (size_t i = 0; i < info->members.size() && error.empty(); ++i) {
            Slot(info->members[i].type, node.values[i], depth);
        }
    }

    // Metadata is reused only when it matches the first metadata written for that class.
    void WriteClassRecord(const NrbfClassInfo& classInfo, int32_t id) {
        const NrbfClassInfo* info = &classInfo;
        const std::string key = info->library + '\n' + info->name;
        auto known = metadata_.find(key);
        if (known != metadata_.end() && *known->second.info == *info) {
            metadataByInfo_.emplace(info, known->second.id);
            Byte(NrbfRecord::ClassWithId);
            Int32(id);
            Int32(known->second.id);
        } else {
            if (!info->IsSystem()) Library(info->library);
            for (const NrbfMember& m : info->members) EnsureLibrary(m.type);
            Byte(info->IsSystem() ? NrbfRecord::SystemClassWithMembersAndTypes : NrbfRecord::ClassWithMembersAndTypes);
            Int32(id);
            String(info->name);
            Int32(static_cast<int32_t>(info->members.size()));
            for (const NrbfMember& m : info->members) String(m.name);
            for (const NrbfMember& m : info->members) Byte(static_cast<uint8_t>(m.type.binary));
            for (const NrbfMember& m : info->members) TypeExtra(m.type);
            if (!info->IsSystem()) Int32(libraries_.at(info->library));
            if (known == metadata_.end()) {
                metadata_.emplace(key, Metadata{info, id});
                metadataByInfo_.emplace(info, id);
            }
        }
    }

    void WriteArray(const NrbfNode& node, int32_t id, int depth) {
        if (node.values.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) {
            Fail("an array is too long");
            return;
        }
        const auto length = static_cast<int32_t>(node.values.size());
        const NrbfTypeInfo& t = node.element;
        if (t.binary == NrbfBinaryType::Primitive) {
            Byte(NrbfRecord::ArraySinglePrimitive);
            Int32(id);
            Int32(length);
            Byte(static_cast<uint8_t>(t.primitive));
            for (const NrbfValue& v : node.values) {
                if (!Primitive(t.primitive, v)) return;
            }
            return;
        }
        if (t.binary == NrbfBinaryType::String || t.binary == NrbfBinaryType::Object) {
            Byte(t.binary == NrbfBinaryType::String ? NrbfRecord::ArraySingleString : NrbfRecord::ArraySingleObject);
            Int32(id);
            Int32(length);
        } else {
            EnsureLibrary(t);
            Byte(NrbfRecord::BinaryArray);
            Int32(id);
            Byte(0);   // single-dimensional
            Int32(1);
            Int32(length);
            Byte(static_cast<uint8_t>(t.binary));
            TypeExtra(t);
        }
        size_t i = 0;
        while (i < node.values.size() && error.empty()) {
            if (!IsNull(node.values[i])) {
                RecordValue(node.values[i], depth);
                ++i;
                continue;
            }
            size_t run = 1;
            while (i + run < node.values.size() && IsNull(node.values[i + run])) ++run;
            if (run == 1) {
                Byte(NrbfRecord::ObjectNull);
            } else if (run < 256) {
                Byte(NrbfRecord::ObjectNullMultiple256);
                Byte(static_cast<uint8_t>(run));
            } else {
                Byte(NrbfRecord::ObjectNullMultiple);
                Int32(static_cast<int32_t>(run));
            }
            i += run;
        }
    }

    static bool IsNull(const NrbfValue& v) {
        if (std::holds_alternative<NrbfNull>(v)) return true;
        auto* n = std::get_if<NrbfNode*>(&v);
        return n && !*n;
    }
};

}  // namespace

SaveResult<std::vector<uint8_t>> NrbfWriter::Write(const NrbfGraph& graph) {
    StreamWriter w;
    if (!w.Run(graph)) return SaveResult<std::vector<uint8_t>>::Fail(w.error);
    return SaveResult<std::vector<uint8_t>>::Ok(w.Take());
}

}  // namespace platform
