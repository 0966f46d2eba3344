/*
 * Reads a binary object stream in one forward pass, writing values straight into the caller's
 * objects. Begin resets the state, Start registers the root and Run then walks the top-level
 * records, handing each awaited one to the body registered for its id. Bodies read members and
 * call Refer for objects that come later in the stream, which puts those ids on the waiting list
 * that Run must empty. The Skip methods step over data nobody wants while still checking its form
 * and tracking its ids. A false or null result means the stream is refused or not handled here,
 * with no reason given.
 */
#include "platform/serialization/SaveDirectReader.h"

#include <limits>

#include "platform/serialization/NrbfTypeName.h"

namespace platform {

// The bytes and the allowed set are kept by pointer, so both must outlive the read. A null allowed
// set lets every class name through.
void SaveDirectReader::Begin(std::span<const uint8_t> bytes, const NrbfLimits& limits,
                             const std::unordered_set<std::string>* allowed, size_t budget) {
    data_ = bytes.data();
    size_ = bytes.size();
    pos_ = 0;
    limits_ = limits;
    allowed_ = allowed;
    budget_ = budget;
    const size_t perByte = limits.arraySlotsPerByte;
    const size_t room = std::numeric_limits<size_t>::max() - limits.arraySlotsMinimum;
    // The budget saturates instead of wrapping around. With a minimum of 1000 and 4 slots per
    // byte, a 500-byte stream gets 1000 + 500 * 4 = 3000 slots; with 0 per byte it gets just the
    // minimum.
    slotBudget_ = perByte != 0 && size_ > room / perByte ? std::numeric_limits<size_t>::max()
                                                         : limits.arraySlotsMinimum + size_ * perByte;
    nodes_ = 0;
    lastNegative_ = 0;
    rootId_ = 0;
    waiting_ = 0;
    forwardNow_ = 0;
    inPlace_ = 0;
    // Refer adds one to this, so the root gets depth 0.
    readingDepth_ = -1;
    ids_.clear();
    // The runtime takes one id per record of five bytes or more: larger ids are not its own.
    idCap_ = size_ / 5 + 16;
    pending_.clear();
    metadata_.clear();
    recent_[0] = recent_[1] = nullptr;
    libraries_.clear();
    lastLength_ = 0;
}

// The table at least doubles when it must grow, but stops at idCap_ + 1 entries: with 8 entries,
// id 9 asks for 16. Ids of zero or less and ids above the cap give null. The resize can move the
// table, so an IdEntry pointer taken earlier must be fetched again.
SaveDirectReader::IdEntry* SaveDirectReader::Grow(int32_t id) {
    if (id <= 0 || static_cast<size_t>(id) > idCap_) return nullptr;
    const auto i = static_cast<size_t>(id);
    if (i >= ids_.size()) ids_.resize(std::min(idCap_ + 1, std::max(i + 1, ids_.size() * 2)));
    return &ids_[i];
}

// Needs a fresh Begin. The root is referred to like any other object, which makes Run wait for it
// and read it with the given body into target. Only version 1.0 headers are accepted.
bool SaveDirectReader::Start(Body body, void* target, const void* tag) {
    uint8_t type = 0;
    int32_t headerId = 0, major = 0, minor = 0;
    if (!U8(type) || type != static_cast<uint8_t>(NrbfRecord::SerializedStreamHeader)) return false;
    if (!I32(rootId_) || !I32(headerId) || !I32(major) || !I32(minor) || major != 1 || minor != 0) return false;
    bool resolved = false;
    size_t length = 0;
    Pending* p = Refer(rootId_, Wait::Value, tag, resolved, length);
    if (!p || resolved) return false;
    p->body = body;
    p->target = target;
    return true;
}

bool SaveDirectReader::Run() {
    for (;;) {
        uint8_t type = 0;
        if (!U8(type)) return false;
        if (type == static_cast<uint8_t>(NrbfRecord::MessageEnd)) break;
        if (type == static_cast<uint8_t>(NrbfRecord::BinaryLibrary)) {
            if (!Library()) return false;
            continue;
        }
        int32_t id = 0;
        if (Left() < sizeof id) return false;
        // The id is only peeked at: the class and array headers read it again themselves, so pos_
        // must stay on it. The string branch steps over it by hand.
        std::memcpy(&id, data_ + pos_, sizeof id);
        IdEntry* e = Entry(id);
        if (!e) return false;
        if (type == static_cast<uint8_t>(NrbfRecord::BinaryObjectString)) {
            // A text nothing typed waits for: texts are referenced only once read.
            if (e->state == State::Ignored) {
                // DefineString accepts only unknown ids, so the mark left by a skipped reference
                // is removed first. A string id that is still Pending is refused there, because a
                // typed reader expected an object.
                e->state = State::Unknown;
                --waiting_;
            }
            pos_ += sizeof id;
            uint32_t length = 0;
            if (!Length(length) || !DefineString(id, length)) return false;
            pos_ += length;
            continue;
        }
        if (e->state == State::Ignored) {
            // While the state is Reading, a skipped reference back to this id adds no new wait.
            // The id is already in the table, so the skip is told not to define it again. A type
            // that is neither class nor array fails in ArrayHeader.
            e->state = State::Reading;
            const bool isClass = IsClassRecord(type);
            if (!(isClass ? SkipClass(type, false, 0) : SkipArray(type, false, 0))) return false;
            --waiting_;
            e = Entry(id);
            e->state = State::Object;
            continue;
        }
        // A top-level object must have been referenced earlier in the stream; one that nobody
        // asked for, or that was already read, ends the run.
        if (e->state != State::Pending) return false;
        Pending& p = pending_[e->a];
        // Ids joined by Follow share one Pending and differ only in their offset. With offset 3
        // and a stride of 24, the object lands 72 bytes past the first.
        if (p.stride) p.target = static_cast<char*>(p.first) + size_t{e->b} * p.stride;
        e->state = State::Reading;
        forwardNow_ = 0;
        readingDepth_ = p.depth;
        // The body may add waits through Refer, and p is used again afterwards, so pending_ must
        // keep its elements in place as it grows.
        if (!p.body(*this, type, p)) return false;
        --waiting_;
        e = Entry(id);   // the table may have grown
        if (p.wait == Wait::Shared) {
            e->state = State::Shared;
            // No typed forward reference was made while reading, so the object is complete now.
            // Refer hands out a finished shared object only if this holds.
            p.leaf = forwardNow_ == 0;
        } else if (p.wait == Wait::Items) {
            e->state = State::Array;
            e->a = static_cast<uint32_t>(lastLength_);
        } else {
            e->state = State::Object;
        }
    }
    // Bytes after the end record, or a referenced id whose record never came, make the whole read
    // fail.
    return pos_ == size_ && waiting_ == 0;
}

// Seven bits per byte, lowest group first: AC 02 is 44 + (2 << 7) = 300. The fifth byte may hold
// at most 7, which keeps the value below 2^31. The result never exceeds the bytes left, so callers
// can advance pos_ by it without another check.
bool SaveDirectReader::Length(uint32_t& length) {
    length = 0;
    for (int shift = 0;; shift += 7) {
        uint8_t b = 0;
        if (!U8(b)) return false;
        if (shift == 28 && b > 0x07) return false;
        length |= static_cast<uint32_t>(b & 0x7F) << shift;
        if (!(b & 0x80)) break;
        if (shift == 28) return false;
    }
    return length <= Left();
}

// Call it with pos_ on the first text byte, before stepping over the text: the entry stores that
// position and the length, and ReferencedString copies from there later. Strings with negative ids
// get no entry and cannot be referenced.
bool SaveDirectReader::DefineString(int32_t id, uint32_t length) {
    if (!CountNode()) return false;
    if (id < 0) return DefineInline(id);
    IdEntry* e = Entry(id);
    if (!e || e->state != State::Unknown) return false;
    e->state = State::String;
    e->a = static_cast<uint32_t>(pos_);
    e->b = length;
    return true;
}

// Negative ids must keep falling: after -2, -3 or -5 is fine, but -2 or -1 is refused. A positive
// id must be new, and becomes Object, a state that Refer does not resolve.
bool SaveDirectReader::DefineInline(int32_t id) {
    if (id == 0) return false;
    if (id < 0) {
        // The runtime numbers values downwards as it writes them.
        if (lastNegative_ != 0 && id >= lastNegative_) return false;
        lastNegative_ = id;
        return true;
    }
    IdEntry* e = Entry(id);
    if (!e || e->state != State::Unknown) return false;
    e->state = State::Object;
    return true;
}

// The name must not be empty but is not kept; only the id matters, for later checks that a class
// names a declared library.
bool SaveDirectReader::Library() {
    int32_t id = 0;
    uint32_t length = 0;
    if (!I32(id) || !Length(length) || length == 0) return false;
    pos_ += length;
    for (int32_t known : libraries_) {
        if (known == id) return false;
    }
    libraries_.push_back(id);
    return true;
}

// SkipPrimitive and the element sizes in ArrayHeader cover just these six codes, so a new one must
// be added in all three places.
bool SaveDirectReader::PrimitiveCode(NrbfPrimitive& p) {
    uint8_t code = 0;
    if (!U8(code)) return false;
    switch (static_cast<NrbfPrimitive>(code)) {
        case NrbfPrimitive::Boolean:
        case NrbfPrimitive::Int32:
        case NrbfPrimitive::Int64:
        case NrbfPrimitive::Single:
        case NrbfPrimitive::Double:
        case NrbfPrimitive::DateTime: p = static_cast<NrbfPrimitive>(code); return true;
        default: return false;
    }
}

bool SaveDirectReader::SkipPrimitive(NrbfPrimitive p) {
    switch (p) {
        case NrbfPrimitive::Boolean: {
            // Goes through Primitive rather than a plain step, so a value it refuses is refused in
            // skipped data too.
            bool b = false;
            return Primitive(p, b);
        }
        case NrbfPrimitive::DateTime: {
            SaveDateTime t;
            return Primitive(p, t);
        }
        case NrbfPrimitive::Int32:
        case NrbfPrimitive::Single:
            if (Left() < 4) return false;
            pos_ += 4;
            return true;
        case NrbfPrimitive::Int64:
        case NrbfPrimitive::Double:
            if (Left() < 8) return false;
            pos_ += 8;
            return true;
        default: return false;
    }
}

// Reads the extra data that follows the list of type bytes. Class names are stepped over, and a
// class must name a library already declared; kinds in the default case have no extra data.
bool SaveDirectReader::TypeInfo(NrbfBinaryType binary, SaveSlotType& t) {
    t.binary = binary;
    switch (binary) {
        case NrbfBinaryType::Primitive:
        case NrbfBinaryType::PrimitiveArray: return PrimitiveCode(t.primitive);
        case NrbfBinaryType::SystemClass: {
            uint32_t length = 0;
            if (!Length(length)) return false;
            pos_ += length;
            return true;
        }
        case NrbfBinaryType::Class: {
            uint32_t length = 0;
            int32_t library = 0;
            if (!Length(length)) return false;
            pos_ += length;
            if (!I32(library)) return false;
            for (int32_t known : libraries_) {
                if (known == library) return true;
            }
            return false;
        }
        default: return true;
    }
}

// A ClassWithId record borrows the layout of an earlier class by its metadata id; the other two
// kinds carry their own, which is stored for later use. The id is returned but not defined, since
// that depends on whether the record is inline or top-level.
bool SaveDirectReader::ClassHeader(uint8_t type, int32_t& id, const Metadata*& md) {
    if (!CountNode()) return false;
    if (type == static_cast<uint8_t>(NrbfRecord::ClassWithId)) {
        int32_t metadataId = 0;
        if (!I32(id) || !I32(metadataId)) return false;
        for (const Metadata* m : recent_) {
            if (m && m->id == metadataId) {
                md = m;
                return true;
            }
        }
        for (const auto& m : metadata_) {
            if (m->id == metadataId) {
                // The two layouts last searched for are kept at hand, so records alternating
                // between two classes skip the search.
                recent_[1] = recent_[0];
                recent_[0] = md = m.get();
                return true;
            }
        }
        return false;
    }
    auto made = std::make_unique<Metadata>();
    uint32_t length = 0;
    int32_t count = 0;
    if (!I32(id) || !Length(length)) return false;
    made->plain = NrbfTypeName::StripLibraries(std::string_view(reinterpret_cast<const char*>(data_ + pos_), length));
    pos_ += length;
    // Each member takes at least one byte, so a count above the bytes left cannot be real.
    // Checking it here bounds the resize below.
    if (!I32(count) || count < 0 || static_cast<size_t>(count) > Left()) return false;
    if (allowed_ && !allowed_->count(made->plain)) return false;
    made->names.resize(static_cast<size_t>(count));
    made->types.resize(static_cast<size_t>(count));
    for (std::string& name : made->names) {
        if (!Length(length)) return false;
        name.assign(reinterpret_cast<const char*>(data_ + pos_), length);
        pos_ += length;
    }
    if (Left() < static_cast<size_t>(count)) return false;
    // All type bytes come first, and only then the extra data of each type, hence two loops.
    for (SaveSlotType& t : made->types) {
        const uint8_t b = data_[pos_++];
        if (b > static_cast<uint8_t>(NrbfBinaryType::PrimitiveArray)) return false;
        t.binary = static_cast<NrbfBinaryType>(b);
    }
    for (SaveSlotType& t : made->types) {
        if (!TypeInfo(t.binary, t)) return false;
    }
    if (type == static_cast<uint8_t>(NrbfRecord::ClassWithMembersAndTypes)) {
        int32_t library = 0;
        if (!I32(library)) return false;
        bool known = false;
        for (int32_t l : libraries_) known = known || l == library;
        if (!known) return false;
    } else if (type != static_cast<uint8_t>(NrbfRecord::SystemClassWithMembersAndTypes)) {
        return false;
    }
    for (const auto& m : metadata_) {
        if (m->id == id) return false;
    }
    made->id = id;
    md = made.get();
    // Layouts are held by pointer, so md and recent_ stay valid when this list grows.
    metadata_.push_back(std::move(made));
    return true;
}

bool SaveDirectReader::InlineClass(uint8_t type, const Metadata*& md) {
    int32_t id = 0;
    return ClassHeader(type, id, md) && DefineInline(id);
}

// The id is dropped because Run has already matched it and set its entry to Reading; DefineInline
// would refuse it.
bool SaveDirectReader::TopClass(uint8_t type, const Metadata*& md) {
    int32_t id = 0;
    return IsClassRecord(type) && ClassHeader(type, id, md);
}

// Accepts one-dimensional arrays of shape 0 and the three single-array records. Lengths are
// checked here, before a caller makes room for the elements.
bool SaveDirectReader::ArrayHeader(uint8_t type, int32_t& id, SaveSlotType& element, size_t& length) {
    int32_t n = 0;
    const auto record = static_cast<NrbfRecord>(type);
    if (record == NrbfRecord::BinaryArray) {
        uint8_t shape = 0, b = 0;
        int32_t rank = 0;
        if (!I32(id) || !U8(shape) || !I32(rank) || shape != 0 || rank != 1) return false;
        if (!I32(n) || n < 0 || !U8(b) || b > static_cast<uint8_t>(NrbfBinaryType::PrimitiveArray)) return false;
        if (!TypeInfo(static_cast<NrbfBinaryType>(b), element)) return false;
    } else {
        if (!I32(id) || !I32(n) || n < 0) return false;
        if (record == NrbfRecord::ArraySinglePrimitive) {
            element.binary = NrbfBinaryType::Primitive;
            if (!PrimitiveCode(element.primitive)) return false;
        } else if (record == NrbfRecord::ArraySingleObject || record == NrbfRecord::ArraySingleString) {
            element.binary = record == NrbfRecord::ArraySingleString ? NrbfBinaryType::String : NrbfBinaryType::Object;
            element.primitive = NrbfPrimitive::None;
        } else {
            return false;
        }
    }
    length = static_cast<size_t>(n);
    if (element.binary == NrbfBinaryType::Primitive) {
        const size_t size = element.primitive == NrbfPrimitive::Boolean ? 1
                            : element.primitive == NrbfPrimitive::Int32 || element.primitive == NrbfPrimitive::Single
                                ? 4
                                : 8;
        // Primitives are packed, so the data must already be there: with 7999 bytes left, 1000
        // Int64 values fail because 7999 / 8 is 999.
        if (length > Left() / size) return false;
    }
    // A few bytes of null run can stand for a huge number of slots, so bytes left cannot bound
    // other arrays. The budget is shared by all arrays of the stream and is never refilled during
    // the read.
    if (length > slotBudget_) return false;
    slotBudget_ -= length;
    return CountNode();
}

bool SaveDirectReader::TopArray(uint8_t type, SaveSlotType& element, size_t& length) {
    int32_t id = 0;
    if (!ArrayHeader(type, id, element, length)) return false;
    lastLength_ = length;
    return true;
}

// Library records may stand before a slot's own record and are taken in here. The depth check is
// what stops the recursion of the Skip methods.
bool SaveDirectReader::SlotRecord(uint8_t& type, int depth) {
    if (depth > limits_.maxDepth || !U8(type)) return false;
    while (type == static_cast<uint8_t>(NrbfRecord::BinaryLibrary)) {
        if (!Library() || !U8(type)) return false;
    }
    return true;
}

bool SaveDirectReader::InlineString(std::string& out) {
    int32_t id = 0;
    uint32_t length = 0;
    if (!I32(id) || !Length(length) || !DefineString(id, length) || !Charge(1 + size_t{length})) return false;
    Text(out, data_ + pos_, length);
    pos_ += length;
    return true;
}

void SaveDirectReader::Text(std::string& out, const uint8_t* text, size_t length) {
    // Texts are read into new strings: building one in place is cheaper than assigning.
    const char* chars = reinterpret_cast<const char*>(text);
    if (out.empty()) {
        out = std::string(chars, length);
    } else {
        out.assign(chars, length);
    }
}

// Finds only texts already read. Each use is charged again, since each makes a copy: 50 references
// to a 1000-byte text cost 50 * 1001 = 50050.
bool SaveDirectReader::ReferencedString(int32_t id, std::string& out) {
    const IdEntry* e = Entry(id);
    if (!e || e->state != State::String || !Charge(1 + size_t{e->b})) return false;
    Text(out, data_ + e->a, e->b);
    return true;
}

// Maps each member position in the stream to its index in declared, or -1 if not declared; null
// means the class name differs. Stream names a, b, c with declared c, a give 1, -1, 0 and the
// spare -1. Results are cached by the address of className, so callers must pass the same
// long-lived string each time.
const int16_t* SaveDirectReader::MemberMap(const Metadata& md, const std::string& className,
                                           std::span<const std::string_view> declared) {
    for (const auto& [name, map] : md.maps) {
        if (name == &className) return map.data();
    }
    for (const std::string* other : md.others) {
        if (other == &className) return nullptr;
    }
    auto& m = const_cast<Metadata&>(md);
    if (md.plain != className) {
        m.others.push_back(&className);
        return nullptr;
    }
    std::vector<int16_t> map(md.names.size() + 1, -1);   // one more: never empty
    for (size_t d = 0; d < declared.size(); ++d) {
        for (size_t i = 0; i < md.names.size(); ++i) {
            if (md.names[i] == declared[d]) {
                map[i] = static_cast<int16_t>(d);   // the first member of the name, as the graph finds it
                break;
            }
        }
    }
    m.maps.emplace_back(&className, std::move(map));
    return m.maps.back().second.data();
}

// Primitive members are stored bare, with no record byte before them; the others start with a
// record.
bool SaveDirectReader::SkipMember(SaveSlotType t, int depth) {
    return t.binary == NrbfBinaryType::Primitive ? SkipPrimitive(t.primitive) : SkipSlot(depth);
}

bool SaveDirectReader::SkipSlot(int depth) {
    uint8_t type = 0;
    if (!SlotRecord(type, depth)) return false;
    switch (static_cast<NrbfRecord>(type)) {
        case NrbfRecord::ObjectNull: return true;
        case NrbfRecord::MemberReference: {
            int32_t id = 0;
            if (!I32(id)) return false;
            IdEntry* e = Entry(id);
            if (!e) return false;
            // The object comes later and must be skipped when it does, so Run has to wait for it.
            // If a typed reader asks for the same id first, Refer takes the entry over without
            // counting it twice.
            if (e->state == State::Unknown) {
                e->state = State::Ignored;
                ++waiting_;
            }
            return true;
        }
        case NrbfRecord::MemberPrimitiveTyped: {
            NrbfPrimitive p = NrbfPrimitive::None;
            return PrimitiveCode(p) && SkipPrimitive(p);
        }
        case NrbfRecord::BinaryObjectString: {
            int32_t id = 0;
            uint32_t length = 0;
            if (!I32(id) || !Length(length) || !DefineString(id, length)) return false;
            pos_ += length;
            return true;
        }
        case NrbfRecord::ClassWithId:
        case NrbfRecord::SystemClassWithMembersAndTypes:
        case NrbfRecord::ClassWithMembersAndTypes: return SkipClass(type, true, depth);
        case NrbfRecord::BinaryArray:
        case NrbfRecord::ArraySinglePrimitive:
        case NrbfRecord::ArraySingleObject:
        case NrbfRecord::ArraySingleString: return SkipArray(type, true, depth);
        default: return false;
    }
}

// inlineRecord is true for a record nested in a slot, whose id must be defined here, and false
// when Run has already claimed the id.
bool SaveDirectReader::SkipClass(uint8_t type, bool inlineRecord, int depth) {
    const Metadata* md = nullptr;
    int32_t id = 0;
    if (!ClassHeader(type, id, md) || (inlineRecord && !DefineInline(id))) return false;
    for (const SaveSlotType& t : md->types) {
        if (!SkipMember(t, depth + 1)) return false;
    }
    return true;
}

bool SaveDirectReader::SkipArray(uint8_t type, bool inlineRecord, int depth) {
    int32_t id = 0;
    SaveSlotType element;
    size_t length = 0;
    if (!ArrayHeader(type, id, element, length) || (inlineRecord && !DefineInline(id))) return false;
    lastLength_ = length;
    return SkipElements(element, 0, length, depth);
}

// Elements before from are taken as already consumed, so a caller can read some and skip the rest.
// Each null run fills several slots at once.
bool SaveDirectReader::SkipElements(SaveSlotType element, size_t from, size_t length, int depth) {
    if (element.binary == NrbfBinaryType::Primitive) {
        for (size_t i = from; i < length; ++i) {
            if (!SkipPrimitive(element.primitive)) return false;
        }
        return true;
    }
    size_t i = from;
    while (i < length) {
        size_t run = 0;
        if (!NullRun(length - i, run)) return false;
        if (run) {
            i += run;
            continue;
        }
        if (!SkipSlot(depth + 1)) return false;
        ++i;
    }
    return true;
}

// True with run at 0 means the next record is not a null run and nothing was consumed. A stored
// count of 0 is therefore refused, as is one that overruns the array, such as 4 with 3 slots left.
bool SaveDirectReader::NullRun(size_t left, size_t& run) {
    run = 0;
    if (pos_ >= size_) return false;
    const uint8_t next = data_[pos_];
    if (next == static_cast<uint8_t>(NrbfRecord::ObjectNullMultiple256)) {
        uint8_t c = 0;
        ++pos_;
        if (!U8(c)) return false;
        run = c;
    } else if (next == static_cast<uint8_t>(NrbfRecord::ObjectNullMultiple)) {
        int32_t c = 0;
        ++pos_;
        if (!I32(c) || c < 0) return false;
        run = static_cast<size_t>(c);
    } else {
        return true;
    }
    return run != 0 && run <= left;
}

// Registers a typed reference to id. When resolved stays false, the caller must fill in the body
// and target of the returned record, as Start does. Null means the reference cannot be served: a
// chain that is too deep, a different tag or wait, or an object being read or already finished in
// place.
SaveDirectReader::Pending* SaveDirectReader::Refer(int32_t id, Wait wait, const void* tag, bool& resolved,
                                                   size_t& doneLength) {
    resolved = false;
    IdEntry* e = Entry(id);
    if (!e) return nullptr;
    // A chain longer than the typed layer follows is the graph's to name.
    const int depth = readingDepth_ + 1;
    if (depth >= limits_.maxChain) return nullptr;
    switch (e->state) {
        case State::Unknown:
        case State::Ignored: {
            // An ignored id was counted when it was skipped, so only a new one adds to waiting_.
            if (e->state == State::Unknown) ++waiting_;
            e->state = State::Pending;
            e->a = static_cast<uint32_t>(pending_.size());
            e->b = 0;
            Pending& p = pending_.emplace_back();
            p.wait = wait;
            p.tag = tag;
            p.depth = depth;
            ++forwardNow_;
            if (wait != Wait::Shared) ++inPlace_;
            return &p;
        }
        case State::Pending: {
            Pending& p = pending_[e->a];
            if (wait == Wait::Shared && p.wait == Wait::Shared && p.tag == tag) {
                resolved = true;
                return &p;
            }
            // Several lists may wait for the same array. Later ones are linked right behind the
            // first, so waiters 0, 1, 2 are chained as 0, 2, 1. Run calls only the first one's
            // body and does not walk the chain.
            if (wait != Wait::Items || p.wait != Wait::Items) return nullptr;
            const auto at = static_cast<int32_t>(pending_.size());
            Pending& q = pending_.emplace_back();
            q.wait = wait;
            q.tag = tag;
            q.depth = depth;
            q.next = p.next;
            p.next = at;
            ++forwardNow_;
            ++inPlace_;
            return &q;
        }
        case State::Shared: {
            Pending& p = pending_[e->a];
            // An object that still had forward references when it was read is not handed out, nor
            // is one registered under another tag.
            if (wait != Wait::Shared || p.tag != tag || !p.leaf) return nullptr;
            resolved = true;
            return &p;
        }
        case State::Array:
            // Only the empty array that every empty list of an element type shares.
            if (wait != Wait::Items || e->a != 0) return nullptr;
            resolved = true;
            doneLength = 0;
            return &resolvedArray_;
        default: return nullptr;
    }
}

// Lets id share the wait of firstId, for objects laid out stride bytes apart: ids 10 and 12 with a
// stride of 40 put the second 80 bytes on. p must be the Pending of firstId with its target set,
// since the first call keeps that target as the base, and firstId must not have been read yet.
bool SaveDirectReader::Follow(Pending& p, int32_t firstId, int32_t id, size_t stride) {
    IdEntry* e = Entry(id);
    if (!e || e->state != State::Unknown) return false;
    const uint32_t wait = Entry(firstId)->a;
    e = Entry(id);   // the table may have grown
    e->state = State::Pending;
    e->a = wait;
    e->b = static_cast<uint32_t>(id - firstId);
    if (!p.stride) {
        p.first = p.target;
        p.stride = stride;
    }
    ++waiting_;
    ++forwardNow_;
    ++inPlace_;
    return true;
}

}  // namespace platform
