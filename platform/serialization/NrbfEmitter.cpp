/*
 * Appends the records of a binary object stream to a growing byte buffer. ClassHeader writes a
 * class's full metadata, or a short record naming an earlier id when matching metadata is already
 * out; ArrayHeader opens arrays, and the values follow either. Library definitions are records of
 * their own, so a header puts out the libraries it needs before its own first byte. Objects and
 * libraries draw their ids from one counter, so the order of calls decides the numbers in the
 * stream.
 */
#include "platform/serialization/NrbfEmitter.h"

#include <algorithm>

namespace platform {

NrbfEmitter::NrbfEmitter() { Reserve(1 << 12); }

// At least doubling keeps the total copying proportional to the bytes written; used_ + n covers a
// single request larger than that.
void NrbfEmitter::Grow(size_t n) { out_.resize(std::max(out_.size() * 2, used_ + n)); }

void NrbfEmitter::Header(int32_t rootId) {
    Byte(NrbfRecord::SerializedStreamHeader);
    Int32(rootId);
    Int32(-1);
    Int32(1);
    Int32(0);
}

// The length as 7-bit groups, low first, then the bytes.
void NrbfEmitter::String(std::string_view s) {
    constexpr size_t kMaxPrefix = 5;
    // The prefix length is not known yet, so room for the longest one is taken. A size of 300
    // becomes the two bytes 0xAC 0x02, and the three unused bytes are given back at the end by
    // lowering used_.
    uint8_t* at = Room(kMaxPrefix + s.size());
    auto n = static_cast<uint32_t>(s.size());
    size_t prefix = 0;
    do {
        uint8_t b = n & 0x7F;
        n >>= 7;
        if (n) b |= 0x80;
        at[prefix++] = b;
    } while (n);
    if (!s.empty()) std::memcpy(at + prefix, s.data(), s.size());
    used_ -= kMaxPrefix - prefix;
}

// Takes the shortest form: one byte for a single null, two bytes for runs of 2 to 255, five bytes
// from 256 on.
void NrbfEmitter::NullRun(size_t run) {
    if (run == 1) {
        Byte(NrbfRecord::ObjectNull);
    } else if (run < 256) {
        Byte(NrbfRecord::ObjectNullMultiple256);
        Byte(static_cast<uint8_t>(run));
    } else {
        Byte(NrbfRecord::ObjectNullMultiple);
        Int32(static_cast<int32_t>(run));
    }
}

int32_t NrbfEmitter::LibraryIdOf(const std::string& name) const {
    for (const auto& [known, id] : libraries_) {
        if (known == name) return id;
    }
    return 0;
}

// Libraries are numbered from the same counter and clear the last lookup.
int32_t NrbfEmitter::Library(const std::string& name) {
    for (const auto& [known, id] : libraries_) {
        if (known == name) return id;
    }
    // No assigned slot equals 0, so the next Lookup takes a number from the counter even for the
    // object looked up last.
    previousId_ = 0;
    const int32_t id = nextId_++;
    libraries_.emplace_back(name, id);
    Byte(NrbfRecord::BinaryLibrary);
    Int32(id);
    String(name);
    return id;
}

void NrbfEmitter::EnsureLibrary(const NrbfTypeInfo& t) {
    if (t.binary != NrbfBinaryType::Class) return;
    if (t.library.empty()) {
        Fail("class type " + t.className + " names no library");
        libraries_.emplace_back("", 0);   // keeps the record well-formed until the failure is returned
        return;
    }
    Library(t.library);
}

void NrbfEmitter::TypeExtra(const NrbfTypeInfo& t) {
    switch (t.binary) {
        case NrbfBinaryType::Primitive:
        case NrbfBinaryType::PrimitiveArray: Byte(static_cast<uint8_t>(t.primitive)); break;
        case NrbfBinaryType::SystemClass: String(t.className); break;
        case NrbfBinaryType::Class:
            String(t.className);
            Int32(LibraryIdOf(t.library));
            break;
        default: break;
    }
}

// Classes are compared by address and the pointers are kept, so info must stay alive and unchanged
// while the emitter is in use.
void NrbfEmitter::ClassHeader(const NrbfClassInfo& info, int32_t id) {
    // Objects come in runs of one or two classes (a table's pairs, records with a value inside).
    for (Known& k : recent_) {
        if (k.info == &info) return ClassWithId(id, k.id);
    }
    for (const Known& k : byInfo_) {
        if (k.info == &info) {
            recent_[1] = recent_[0];
            recent_[0] = k;
            return ClassWithId(id, k.id);
        }
    }
    WriteClassRecord(info, id);
}

void NrbfEmitter::ClassWithId(int32_t id, int32_t metadataId) {
    Byte(NrbfRecord::ClassWithId);
    Int32(id);
    Int32(metadataId);
}

// Metadata is reused only when it matches the first metadata written for that class.
void NrbfEmitter::WriteClassRecord(const NrbfClassInfo& info, int32_t id) {
    const std::string key = info.library + '\n' + info.name;
    const Metadata* known = nullptr;
    for (const auto& [name, m] : metadata_) {
        if (name == key) known = &m;
    }
    // Compared by content, so an equal description at another address shares the metadata. A class
    // of the same name with different members gets its full record each time, because it is not
    // remembered.
    if (known && *known->info == info) {
        byInfo_.push_back(Known{&info, known->id});
        return ClassWithId(id, known->id);
    }
    if (!info.IsSystem()) Library(info.library);
    for (const NrbfMember& m : info.members) EnsureLibrary(m.type);
    Byte(info.IsSystem() ? NrbfRecord::SystemClassWithMembersAndTypes : NrbfRecord::ClassWithMembersAndTypes);
    Int32(id);
    String(info.name);
    Int32(static_cast<int32_t>(info.members.size()));
    for (const NrbfMember& m : info.members) String(m.name);
    // The type codes of all members form one block, and the extra data follows in the same order
    // for those types that have some.
    for (const NrbfMember& m : info.members) Byte(static_cast<uint8_t>(m.type.binary));
    for (const NrbfMember& m : info.members) TypeExtra(m.type);
    if (!info.IsSystem()) Int32(LibraryIdOf(info.library));
    if (!known) {
        metadata_.emplace_back(key, Metadata{&info, id});
        byInfo_.push_back(Known{&info, id});
    }
}

void NrbfEmitter::ArrayHeader(const NrbfTypeInfo& t, int32_t id, int32_t length) {
    if (t.binary == NrbfBinaryType::Primitive) {
        Byte(NrbfRecord::ArraySinglePrimitive);
        Int32(id);
        Int32(length);
        Byte(static_cast<uint8_t>(t.primitive));
        return;
    }
    if (t.binary == NrbfBinaryType::String || t.binary == NrbfBinaryType::Object) {
        Byte(t.binary == NrbfBinaryType::String ? NrbfRecord::ArraySingleString : NrbfRecord::ArraySingleObject);
        Int32(id);
        Int32(length);
        return;
    }
    EnsureLibrary(t);
    Byte(NrbfRecord::BinaryArray);
    Int32(id);
    Byte(0);   // single-dimensional
    Int32(1);
    Int32(length);
    Byte(static_cast<uint8_t>(t.binary));
    TypeExtra(t);
}

}  // namespace platform
