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

    void Byte(uint8_t b) { *Room(1) = b; }
    void Byte(NrbfRecord r) { *Room(1) = static_cast<uint8_t>(r); }
    template <class T>
    void Raw(T v) {
        std::memcpy(Room(sizeof(T)), &v, sizeof(T));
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

    std::vector<uint8_t> Take() {
        out_.resize(used_);
        used_ = 0;
        return std::move(out_);
    }
    size_t Size() const { return used_; }
    void Reserve(size_t bytes) {
        if (out_.size() < bytes) out_.resize(bytes);
    }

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

    // The next n bytes of the stream, to be written at once.
    uint8_t* Room(size_t n) {
        if (out_.size() - used_ < n) Grow(n);
        uint8_t* at = out_.data() + used_;
        used_ += n;
        return at;
    }
    void Grow(size_t n);

    // Written bytes are the first used_; the rest is room already made, so that writing a byte
    // costs no size check of the vector's own.
    std::vector<uint8_t> out_;
    size_t used_ = 0;
    std::vector<std::pair<std::string, int32_t>> libraries_;
    std::vector<std::pair<std::string, Metadata>> metadata_;   // first metadata written per class
    std::vector<Known> byInfo_;                                 // metadata that may be reused as is
    Known recent_[2] = {{nullptr, 0}, {nullptr, 0}};
    int32_t nextId_ = 1;
    int32_t previousId_ = 0;
};

}  // namespace platform
