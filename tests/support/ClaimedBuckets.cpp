/*
 * Serializes real one-entry tables into a graph, overwrites fields in the graph's nodes, then
 * writes it out, which yields claims the tables themselves would not make.
 */
#include "tests/support/ClaimedBuckets.h"

#include <variant>

#include "platform/serialization/SaveStream.h"

namespace platform::testing {

void ClaimedBuckets::Describe(SaveClass<ClaimedBuckets>& c) {
    c.Name("Test.ClaimedBuckets");
    c.Member("tables", &ClaimedBuckets::tables);
}

std::vector<std::uint8_t> ClaimedBuckets::Stream(int count, std::int32_t hashSize, bool shareEntries) {
    ClaimedBuckets save;
    save.tables.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) save.tables[static_cast<size_t>(i)].Set("k", i);
    NrbfGraph graph = SaveStream::ToGraph(save);
    const NrbfNode* list = std::get<NrbfNode*>(*graph.root->Member("tables"));
    const NrbfNode* items = std::get<NrbfNode*>(*list->Member("_items"));
    // Taken from the first table before the loop, so `count` must be at least 1.
    const NrbfValue first = std::get<NrbfNode*>(items->values[0])->values[3];
    for (const NrbfValue& table : items->values) {
        // Version, Comparer, HashSize, KeyValuePairs; the padding past the list's size is null.
        NrbfNode* const* node = std::get_if<NrbfNode*>(&table);
        // The vector's backing array can be longer than `count`; its null slots hold no table to
        // edit.
        if (!node) continue;
        (*node)->values[2] = hashSize;
        if (shareEntries) (*node)->values[3] = first;
    }
    return NrbfWriter::Write(graph).Value();
}

}  // namespace platform::testing
