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
    std::memcpy(&w, s.data() + i, s.size() - i);
    h = (h ^ w) * 0xC4CEB9FE1A85EC53ull;
    return h ^ (h >> 29);
}

uint64_t HashPointer(const void* p) {
    const auto h = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(p)) * 0x9E3779B97F4A7C15ull;
    return h ^ (h >> 31);
}

constexpr size_t kFirstTableSize = 256;

}  // namespace

int32_t& SaveDirectWriter::TextSlot(std::string_view text) {
    if ((textCount_ + 1) * 2 > texts_.size()) GrowTexts();
    const uint64_t hash = HashText(text);
    const size_t mask = texts_.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        TextEntry& e = texts_[i];
        if (!e.data) {
            e = TextEntry{text.data(), static_cast<uint32_t>(text.size()), 0, hash};
            ++textCount_;
            return e.id;
        }
        if (e.hash == hash && e.size == text.size() && std::memcmp(e.data, text.data(), text.size()) == 0) return e.id;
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
    std::vector<TextEntry> old(texts_.empty() ? kFirstTableSize : texts_.size() * 2, TextEntry{nullptr, 0, 0, 0});
    old.swap(texts_);
    const size_t mask = texts_.size() - 1;
    for (const TextEntry& e : old) {
        if (!e.data) continue;
        size_t i = e.hash & mask;
        while (texts_[i].data) i = (i + 1) & mask;
        texts_[i] = e;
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
    if (textCount_) std::fill(texts_.begin(), texts_.end(), TextEntry{nullptr, 0, 0, 0});
    if (objectCount_) std::fill(objects_.begin(), objects_.end(), ObjectEntry{nullptr, 0});
    textCount_ = objectCount_ = 0;
    singletons_.clear();
    kept_.clear();
}

}  // namespace platform
