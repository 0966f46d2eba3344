#pragma once
#include <memory>

#include "platform/serialization/OrderedDictionary.h"

namespace Tillora {

// Every keyed table of the save data. Enumeration order is part of the game's behaviour (every
// "first" search and every re-creation walks it): insertion order, an entry added after removals
// takes the place of the most recently removed one, and a table read from a file keeps file order.
template <class K, class V>
using KeyedTable = platform::OrderedDictionary<K, V>;

// Tables of records hold shared records: callers change a record they got from a lookup in place.
template <class K, class R>
using RecordTable = KeyedTable<K, std::shared_ptr<R>>;

// The record stored under the key, or null (also for a null entry read from a file).
template <class K, class R>
std::shared_ptr<R> FindRecord(const RecordTable<K, R>& table, const K& key) {
    const std::shared_ptr<R>* found = table.Find(key);
    return found ? *found : nullptr;
}

}  // namespace Tillora
