/*
 * Gives out the ids under which save objects go straight to the emitter, so that equal texts, and
 * objects met again at the same address, share one id. The slot lookups return a reference to the
 * stored id, 0 at the first meeting, for the caller to fill in. Finish() runs the queued bodies in
 * order while they may queue more. Reset() has to come before the next stream, because the tables
 * still hold the texts and addresses of the last one.
 */
#include "platform/serialization/SaveDirectWriter.h"

#include <algorithm>
#include <cstring>

namespace platform {

namespace {

uint64_t HashText(std::string_view s) {
    uint64_t h = 0x9E3779B97F4A7C15ull ^ s.size();
    size_t i = 0;
    for (; i + 8 <= s.size(); i += 8) {
        uint64_t w;
        std::memcpy(&w, s.data() + i, 8);
        h = (h ^ w) * 0xFF51AFD7ED558CCDull;
        h ^= h >> 32;
    }
    uint64_t w = 0;
    // The last 0 to 7 bytes, padded with zeros; the size mixed into the seed makes texts that
    // differ just in trailing zero bytes start from different values.
    std::memcpy(&w, s.data() + i, s.size() - i);
    h = (h ^ w) * 0xC4CEB9FE1A85EC53ull;
    return h ^ (h >> 29);
}

uint64_t HashPointer(const void* p) {
    const auto h = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(p)) * 0x9E3779B97F4A7C15ull;
    return h ^ (h >> 31);
}

// The upper half of the hash (the lower half picks the slot), never 0.
uint32_t TagOf(uint64_t hash) { return static_cast<uint32_t>(hash >> 32) | 1u; }

constexpr size_t kFirstTableSize = 256;

}  // namespace

int32_t& SaveDirectWriter::TextSlot(std::string_view text) {
    // Grows before the table is more than half full, so a probe meets an empty slot and the loop
    // ends: with 256 slots and 128 texts, (128 + 1) * 2 = 258 doubles it to 512.
    if ((texts_.size() + 1) * 2 > textSlots_.size()) GrowTexts();
    const uint64_t hash = HashText(text);
    const uint32_t tag = TagOf(hash);
    const size_t mask = textSlots_.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        TextSlotEntry& e = textSlots_[i];
        if (e.tag == 0) {
            e = TextSlotEntry{tag, static_cast<uint32_t>(texts_.size())};
            textHashes_.push_back(hash);
            // The entry keeps the address of the characters, not a copy, so they must stay alive
            // and unchanged until Reset(). The returned reference points into texts_, which a
            // later new text may reallocate: set the id before looking up another.
            return texts_.emplace_back(TextEntry{text.data(), static_cast<uint32_t>(text.size()), 0}).id;
        }
        if (e.tag != tag) continue;
        TextEntry& known = texts_[e.index];
        if (known.size == text.size() && std::memcmp(known.data, text.data(), text.size()) == 0) return known.id;
    }
}

int32_t& SaveDirectWriter::ObjectSlot(const void* object) {
    if ((objectCount_ + 1) * 2 > objects_.size()) GrowObjects();
    const size_t mask = objects_.size() - 1;
    for (size_t i = HashPointer(object) & mask;; i = (i + 1) & mask) {
        ObjectEntry& e = objects_[i];
        if (!e.object) {
            e.object = object;
            ++objectCount_;
            return e.id;
        }
        if (e.object == object) return e.id;
    }
}

int32_t& SaveDirectWriter::SingletonSlot(const std::string& key) {
    for (auto& [known, id] : singletons_) {
        if (known == &key || *known == key) return id;
    }
    return singletons_.emplace_back(&key, 0).second;
}

void SaveDirectWriter::GrowTexts() {
    textSlots_.assign(textSlots_.empty() ? kFirstTableSize : textSlots_.size() * 2, TextSlotEntry{0, 0});
    const size_t mask = textSlots_.size() - 1;
    for (size_t t = 0; t < texts_.size(); ++t) {
        // The kept hashes spare reading the texts again, and as the texts are already distinct,
        // the first empty slot will do.
        size_t i = textHashes_[t] & mask;
        while (textSlots_[i].tag) i = (i + 1) & mask;
        textSlots_[i] = TextSlotEntry{TagOf(textHashes_[t]), static_cast<uint32_t>(t)};
    }
}

void SaveDirectWriter::GrowObjects() {
    std::vector<ObjectEntry> old(objects_.empty() ? kFirstTableSize : objects_.size() * 2, ObjectEntry{nullptr, 0});
    old.swap(objects_);
    const size_t mask = objects_.size() - 1;
    for (const ObjectEntry& e : old) {
        if (!e.object) continue;
        size_t i = HashPointer(e.object) & mask;
        while (objects_[i].object) i = (i + 1) & mask;
        objects_[i] = e;
    }
}

void SaveDirectWriter::Finish() {
    // The queue grows while it is walked: objects reference further objects.
    for (size_t i = 0; i < queue_.size() && out.error.empty(); ++i) {
        if (i + 8 < queue_.size()) __builtin_prefetch(queue_[i + 8].object);
        // A copy, because the body may enqueue and so reallocate queue_.
        const Queued q = queue_[i];
        q.body(q.object, *this, q.id);
    }
    out.End();
    lastSize_ = out.Size();
}

void SaveDirectWriter::Reset() {
    out = NrbfEmitter();
    out.Reserve(lastSize_);
    queue_.clear();
    // Without texts no slot is tagged, so the fill can be skipped.
    if (!texts_.empty()) std::fill(textSlots_.begin(), textSlots_.end(), TextSlotEntry{0, 0});
    if (objectCount_) std::fill(objects_.begin(), objects_.end(), ObjectEntry{nullptr, 0});
    texts_.clear();
    textHashes_.clear();
    objectCount_ = 0;
    singletons_.clear();
    kept_.clear();
}

}  // namespace platform
