#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_set>
#include <vector>

#include "platform/serialization/NrbfFormat.h"
#include "platform/serialization/NrbfReader.h"
#include "platform/serialization/SaveDateTime.h"

namespace platform {

// How the stream types a member or the elements of an array.
struct SaveSlotType {
    NrbfBinaryType binary = NrbfBinaryType::Object;
    NrbfPrimitive primitive = NrbfPrimitive::None;
};

// Reads a stream straight into save objects, in one pass and without a graph. It takes the
// layout the runtime writes (objects breadth first, texts and values in place, every object
// referenced before its record) and checks everything the graph reader and the typed layer
// check. Whatever it does not take as certain, faults included, it hands back undecided, and
// the caller reads the stream through the graph, which names the fault: both ways accept the
// same streams with the same result and refuse the others with the same error.
class SaveDirectReader {
public:
    struct Pending;
    // Reads the record (its type byte already taken) of an object that a reference waited for.
    using Body = bool (*)(SaveDirectReader& r, uint8_t type, Pending& p);
    enum class Wait : uint8_t { Value, Shared, Items };
    struct Pending {
        Body body = nullptr;
        void* target = nullptr;
        const void* tag = nullptr;        // the codec that reads it: one object, one type
        std::shared_ptr<void> shared;     // Shared
        int32_t a = 0, b = 0;             // what the referencing record knew (a list's size, a table's version and buckets)
        int32_t next = -1;                // another list waiting for the same array
        // A wait for records of consecutive ids: the one of the k-th is read into first + k * stride.
        void* first = nullptr;
        size_t stride = 0;
        Wait wait = Wait::Value;
        bool leaf = false;                // Shared, once read: reaches no record after its own
        int depth = 0;                    // records from the root's through references to this one
    };

    struct Metadata {
        int32_t id = 0;
        std::string plain;                        // full name without libraries
        std::vector<std::string> names;
        std::vector<SaveSlotType> types;
        // Per reading class (by its name's address): each stream member's declared index, or -1.
        std::vector<std::pair<const std::string*, std::vector<int16_t>>> maps;
        std::vector<const std::string*> others;   // reading classes of another name
    };

    SaveDirectReader() = default;

    // Readies the reader for one stream: false (undecided) for what it does not take.
    void Begin(std::span<const uint8_t> bytes, const NrbfLimits& limits, const std::unordered_set<std::string>* allowed,
               size_t budget);
    // Reads the header and registers the root, read by `body` into `target`.
    bool Start(Body body, void* target, const void* tag);
    // Every record up to the end; true when the whole stream was read into the objects.
    bool Run();

    // ---- the bytes; every false from here on is "undecided"
    bool U8(uint8_t& v) {
        if (pos_ >= size_) return false;
        v = data_[pos_++];
        return true;
    }
    template <class T>
    bool Raw(T& v) {
        if (sizeof(T) > size_ - pos_) return false;
        std::memcpy(&v, data_ + pos_, sizeof(T));
        pos_ += sizeof(T);
        return true;
    }
    bool I32(int32_t& v) { return Raw(v); }
    // A primitive of the stream type p into a C++ value of that type.
    template <class T>
    bool Primitive(NrbfPrimitive p, T& out);
    size_t Left() const { return size_ - pos_; }

    bool PrimitiveCode(NrbfPrimitive& p);

    // ---- records in a slot
    // The type of the record in a slot at the depth, past the libraries before it.
    bool SlotRecord(uint8_t& type, int depth);
    // The same without taking the type byte, which Next() then takes.
    bool SlotPeek(uint8_t& type, int depth) {
        if (!SlotRecord(type, depth)) return false;
        --pos_;
        return true;
    }
    void Next() { ++pos_; }
    // A string record (type taken) read into out.
    bool InlineString(std::string& out);
    // The string a reference names; only texts already read are taken.
    bool ReferencedString(int32_t id, std::string& out);
    // An object record written in place of a member: its id and metadata.
    bool InlineClass(uint8_t type, const Metadata*& md);
    // A referenced object's record at the top level: its metadata (the id was checked).
    bool TopClass(uint8_t type, const Metadata*& md);
    static bool IsClassRecord(uint8_t type) {
        return type == static_cast<uint8_t>(NrbfRecord::ClassWithId) ||
               type == static_cast<uint8_t>(NrbfRecord::SystemClassWithMembersAndTypes) ||
               type == static_cast<uint8_t>(NrbfRecord::ClassWithMembersAndTypes);
    }
    // A referenced array's record at the top level: element type and length.
    bool TopArray(uint8_t type, SaveSlotType& element, size_t& length);

    // Stream member i of md for each declared member of the reading class; null when md is of
    // another class.
    const int16_t* MemberMap(const Metadata& md, const std::string& className, std::span<const std::string_view> declared);

    // Skips a member or element nothing reads, checking it as the graph reader would.
    bool SkipMember(SaveSlotType t, int depth);
    bool SkipSlot(int depth);
    // Elements [from, length) of an array nothing reads.
    bool SkipElements(SaveSlotType element, size_t from, size_t length, int depth);
    // A null run at an element, or 0 when the next element is no run.
    bool NullRun(size_t left, size_t& run);

    // The copies the typed layer charges against the stream's size.
    bool Charge(size_t units) {
        if (units > budget_) return false;
        budget_ -= units;
        return true;
    }

    // ---- references
    // A typed slot's reference to a record: a new wait, another list waiting for the same
    // array, or (shared objects) the object already made. `resolved` is set when nothing waits.
    Pending* Refer(int32_t id, Wait wait, const void* tag, bool& resolved, size_t& doneLength);
    Pending& PendingAt(int32_t i) { return pending_[static_cast<size_t>(i)]; }
    // A slot holding a reference (past no library): its id, taken; false takes nothing.
    bool Reference(int32_t& id, int depth) {
        if (depth > limits_.maxDepth || Left() < 1 + sizeof id || data_[pos_] != static_cast<uint8_t>(NrbfRecord::MemberReference)) {
            return false;
        }
        std::memcpy(&id, data_ + pos_ + 1, sizeof id);
        pos_ += 1 + sizeof id;
        return true;
    }
    // Lets the wait p, made for the record of firstId, also wait for the record of id, whose
    // target lies `stride` bytes on for each id between; false when something else waits for id.
    bool Follow(Pending& p, int32_t firstId, int32_t id, size_t stride);
    // Waits whose target lies inside the object that made them (all but shared objects): a
    // caller reading into a temporary has to see none made.
    size_t InPlaceWaits() const { return inPlace_; }
    // Lets go of the objects read.
    void End() { pending_.clear(); }

private:
    enum class State : uint8_t { Unknown, String, Pending, Ignored, Reading, Object, Shared, Array };
    struct IdEntry {
        State state = State::Unknown;
        uint32_t a = 0;   // String: offset; Pending, Shared: wait; Array: length
        uint32_t b = 0;   // String: length
    };

    IdEntry* Entry(int32_t id) {
        const auto i = static_cast<size_t>(id);
        if (id > 0 && i < ids_.size()) return &ids_[i];
        return Grow(id);
    }
    IdEntry* Grow(int32_t id);
    bool DefineInline(int32_t id);
    bool CountNode() { return ++nodes_ < limits_.maxObjects; }
    bool Library();
    bool ClassHeader(uint8_t type, int32_t& id, const Metadata*& md);
    bool TypeInfo(NrbfBinaryType binary, SaveSlotType& t);
    bool Length(uint32_t& length);
    bool DefineString(int32_t id, uint32_t length);
    static void Text(std::string& out, const uint8_t* text, size_t length);
    bool SkipClass(uint8_t type, bool inlineRecord, int depth);
    bool SkipArray(uint8_t type, bool inlineRecord, int depth);
    bool ArrayHeader(uint8_t type, int32_t& id, SaveSlotType& element, size_t& length);
    bool SkipPrimitive(NrbfPrimitive p);

    const uint8_t* data_ = nullptr;
    size_t size_ = 0;
    size_t pos_ = 0;
    NrbfLimits limits_;
    const std::unordered_set<std::string>* allowed_ = nullptr;
    size_t budget_ = 0;
    size_t slotBudget_ = 0;
    size_t nodes_ = 0;
    int32_t lastNegative_ = 0;
    int32_t rootId_ = 0;
    size_t waiting_ = 0;         // ids referenced whose record has not come
    size_t forwardNow_ = 0;      // waits the current top-level record made
    size_t inPlace_ = 0;
    int readingDepth_ = -1;      // of the record being read; -1 before the root's
    std::vector<IdEntry> ids_;   // by positive id
    size_t idCap_ = 0;
    std::deque<Pending> pending_;   // waits keep their address while more are added
    Pending resolvedArray_;
    std::vector<std::unique_ptr<Metadata>> metadata_;
    const Metadata* recent_[2] = {nullptr, nullptr};
    std::vector<int32_t> libraries_;
    size_t lastLength_ = 0;   // of the last array read at the top level
};

template <class T>
bool SaveDirectReader::Primitive(NrbfPrimitive p, T& out) {
    if constexpr (std::is_same_v<T, bool>) {
        uint8_t b = 0;
        if (p != NrbfPrimitive::Boolean || !U8(b) || b > 1) return false;
        out = b == 1;
        return true;
    } else if constexpr (std::is_same_v<T, SaveDateTime>) {
        uint64_t raw = 0;
        if (p != NrbfPrimitive::DateTime || !Raw(raw)) return false;
        auto t = SaveDateTime::FromRaw(raw);
        if (!t) return false;
        out = *t;
        return true;
    } else {
        constexpr NrbfPrimitive expected = std::is_same_v<T, int32_t>   ? NrbfPrimitive::Int32
                                           : std::is_same_v<T, int64_t> ? NrbfPrimitive::Int64
                                           : std::is_same_v<T, float>   ? NrbfPrimitive::Single
                                                                        : NrbfPrimitive::Double;
        return p == expected && Raw(out);
    }
}

}  // namespace platform
