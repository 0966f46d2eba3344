#pragma once
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/serialization/NrbfGraph.h"

namespace platform {

// The byte layer of writing a stream as the runtime's serializer does: records, ids from one
// counter, libraries and class metadata each written once. The graph writer and the typed
// writer both emit through it, so their streams cannot drift apart.
class NrbfEmitter {
public:
    static constexpr int kMaxInlineDepth = 64;

    NrbfEmitter();

    std::string error;
    bool Fail(std::string message) {
        if (error.empty()) error = std::move(message);
        return false;
    }

    // The runtime's id rule: every lookup of an object other than the one looked up last takes
    // a number from the counter, also when the object already has an id (the number is then
    // lost); value types take a negative number without being remembered. `slot` is the
    // object's id, 0 until it has one.
    int32_t Lookup(int32_t& slot, bool& isNew) {
        if (slot != 0 && slot == previousId_) {
            isNew = false;
            return slot;
        }
        const int32_t candidate = nextId_++;
        isNew = slot == 0;
        if (isNew) slot = candidate;
        previousId_ = slot;
        return slot;
    }
    // An object that no other lookup can name: a fresh id.
    int32_t FreshId() {
        int32_t slot = 0;
        bool isNew = false;
        return Lookup(slot, isNew);
    }
    int32_t ValueId() { return -(nextId_++); }

    void Header(int32_t rootId);
    void End() { Byte(NrbfRecord::MessageEnd); }

    void Byte(uint8_t b) { out_.push_back(b); }
    void Byte(NrbfRecord r) { out_.push_back(static_cast<uint8_t>(r)); }
    template <class T>
    void Raw(T v) {
        const size_t at = out_.size();
        out_.resize(at + sizeof(T));
        std::memcpy(out_.data() + at, &v, sizeof(T));
    }
    void Int32(int32_t v) { Raw(v); }
    void String(std::string_view s);

    void Null() { Byte(NrbfRecord::ObjectNull); }
    void NullRun(size_t run);
    void Reference(int32_t id) {
        Byte(NrbfRecord::MemberReference);
        Int32(id);
    }
    void ObjectString(int32_t id, std::string_view text) {
        Byte(NrbfRecord::BinaryObjectString);
        Int32(id);
        String(text);
    }

    // The record that opens an object of the class: metadata the first time, its id after.
    void ClassHeader(const NrbfClassInfo& info, int32_t id);
    // The record that opens a single-dimensional array; the elements follow.
    void ArrayHeader(const NrbfTypeInfo& element, int32_t id, int32_t length);

    std::vector<uint8_t> Take() { return std::move(out_); }
    size_t Size() const { return out_.size(); }
    void Reserve(size_t bytes) { out_.reserve(bytes); }

private:
    struct Metadata {
        const NrbfClassInfo* info;
        int32_t id;
    };
    struct Known {
        const NrbfClassInfo* info;
        int32_t id;
    };

    int32_t Library(const std::string& name);
    void EnsureLibrary(const NrbfTypeInfo& t);
    void TypeExtra(const NrbfTypeInfo& t);
    void WriteClassRecord(const NrbfClassInfo& info, int32_t id);
    int32_t LibraryIdOf(const std::string& name) const;
    void ClassWithId(int32_t id, int32_t metadataId);

    std::vector<uint8_t> out_;
    std::vector<std::pair<std::string, int32_t>> libraries_;
    std::vector<std::pair<std::string, Metadata>> metadata_;   // first metadata written per class
    std::vector<Known> byInfo_;                                 // metadata that may be reused as is
    Known recent_[2] = {{nullptr, 0}, {nullptr, 0}};
    int32_t nextId_ = 1;
    int32_t previousId_ = 0;
};

}  // namespace platform
