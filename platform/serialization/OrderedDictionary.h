#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/serialization/HashPrimes.h"

namespace platform {

// A keyed table that enumerates exactly as the runtime's generic dictionary: in the order
// entries were added, except that an entry added after removals takes the slot of the most
// recently removed entry not yet reused. It also keeps that dictionary's version counter and
// bucket count, which the save stream records.
template <class K, class V, class Hash = std::hash<K>>
class OrderedDictionary {
public:
    using Entry = std::pair<const K, V>;

private:
    // Declared before the iterators, which name it.
    struct Slot {
        std::optional<Entry> entry;
    };

public:

    OrderedDictionary() = default;
    // Like the runtime's constructor with a capacity: buckets sized up front.
    explicit OrderedDictionary(int32_t capacity) {
        if (capacity > 0) hashSize_ = HashPrimes::GetPrime(capacity);
    }

    // Adds a new entry; false (and no change) when the key is present.
    bool Add(const K& key, V value) {
        if (index_.count(key)) return false;
        Insert(key, std::move(value));
        return true;
    }
    // Stores the value under the key, adding or replacing.
    void Set(const K& key, V value) {
        auto it = index_.find(key);
        if (it == index_.end()) {
            Insert(key, std::move(value));
            return;
        }
        slots_[it->second].entry->second = std::move(value);
        ++version_;
    }
    bool Remove(const K& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return false;
        const int32_t slot = it->second;
        index_.erase(it);
        slots_[slot].entry.reset();
        freeSlots_.push_back(slot);
        ++version_;
        return true;
    }
    // Empties the table; the bucket count stays, as in the runtime.
    void Clear() {
        index_.clear();
        slots_.clear();
        freeSlots_.clear();
        ++version_;
    }

    V* Find(const K& key) {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &slots_[it->second].entry->second;
    }
    const V* Find(const K& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &slots_[it->second].entry->second;
    }
    bool Contains(const K& key) const { return index_.count(key) != 0; }
    size_t Count() const { return index_.size(); }
    bool Empty() const { return index_.empty(); }

    int32_t Version() const { return version_; }
    // Bucket count: 0 until the first entry is added.
    int32_t HashSize() const { return hashSize_; }

    // Rebuilds a table as the runtime does when reading one from a stream: buckets of the
    // stored size, the entries added in stream order, then the stored version. False when a key
    // repeats.
    bool Restore(int32_t version, int32_t hashSize, std::vector<std::pair<K, V>> entries) {
        index_.clear();
        slots_.clear();
        freeSlots_.clear();
        hashSize_ = RestoredHashSize(hashSize);
        bool unique = true;
        if (hashSize_ != 0) {
            slots_.reserve(entries.size());
            for (auto& [k, v] : entries) unique = Add(k, std::move(v)) && unique;
        }
        version_ = version;
        return unique;
    }

    template <bool Const>
    class Iterator {
        using Slots = std::conditional_t<Const, const std::vector<typename OrderedDictionary::Slot>,
                                         std::vector<typename OrderedDictionary::Slot>>;

    public:
        using value_type = Entry;
        using reference = std::conditional_t<Const, const Entry&, Entry&>;
        using difference_type = std::ptrdiff_t;
        using iterator_category = std::forward_iterator_tag;

        Iterator() = default;
        Iterator(Slots* slots, size_t i) : slots_(slots), i_(i) { Skip(); }
        reference operator*() const { return *(*slots_)[i_].entry; }
        auto* operator->() const { return &*(*slots_)[i_].entry; }
        Iterator& operator++() {
            ++i_;
            Skip();
            return *this;
        }
        Iterator operator++(int) {
            Iterator t = *this;
            ++*this;
            return t;
        }
        bool operator==(const Iterator& o) const { return i_ == o.i_; }

    private:
        void Skip() {
            while (i_ < slots_->size() && !(*slots_)[i_].entry) ++i_;
        }
        Slots* slots_ = nullptr;
        size_t i_ = 0;
    };
    using iterator = Iterator<false>;
    using const_iterator = Iterator<true>;

    iterator begin() { return iterator(&slots_, 0); }
    iterator end() { return iterator(&slots_, slots_.size()); }
    const_iterator begin() const { return const_iterator(&slots_, 0); }
    const_iterator end() const { return const_iterator(&slots_, slots_.size()); }

    // Equal entries in equal order; version and bucket count are bookkeeping and not compared.
    bool operator==(const OrderedDictionary& o) const {
        if (Count() != o.Count()) return false;
        auto a = begin();
        auto b = o.begin();
        for (; a != end(); ++a, ++b) {
            if (!(a->first == b->first) || !(a->second == b->second)) return false;
        }
        return true;
    }

private:
    // Up to the end of the runtime's table the stored size becomes the next size of its sequence.
    // Past it that needs a prime search (a trial division per odd number up to the root, for each
    // candidate), which a stream could make every dictionary it holds pay at a size no entries
    // reach. Every size the runtime writes is one of its sequence, where the search answers the
    // size itself, so there the stored size is kept as read and written back as it was; the
    // table grows from it as from any other size.
    static int32_t RestoredHashSize(int32_t stored) {
        if (stored <= 0) return 0;
        return stored <= HashPrimes::kLargestTablePrime ? HashPrimes::GetPrime(stored) : stored;
    }

    void Insert(const K& key, V value) {
        if (hashSize_ == 0) hashSize_ = HashPrimes::GetPrime(0);
        int32_t slot;
        if (!freeSlots_.empty()) {
            slot = freeSlots_.back();
            freeSlots_.pop_back();
            slots_[slot].entry.emplace(key, std::move(value));
        } else {
            if (static_cast<int64_t>(slots_.size()) == hashSize_) hashSize_ = HashPrimes::ExpandPrime(hashSize_);
            slot = static_cast<int32_t>(slots_.size());
            slots_.push_back(Slot{Entry(key, std::move(value))});
        }
        index_.emplace(key, slot);
        ++version_;
    }

    std::vector<Slot> slots_;          // the runtime's entry array; empty optionals are free slots
    std::vector<int32_t> freeSlots_;   // most recently freed last
    std::unordered_map<K, int32_t, Hash> index_;
    int32_t hashSize_ = 0;
    int32_t version_ = 0;
};

}  // namespace platform
