/*
 * Reads streams into the generic node graph and writes graphs back out, comparing both ends byte
 * for byte. The peer's fixtures come in through fixture::Read, are parsed by NrbfReader and are
 * then inspected node by node, with Node() turning a member's value into the node it refers to.
 * Identity is compared by pointer, so a shared reference or a cycle shows up as an equal address.
 * The last test works from the other end and builds graphs by hand that NrbfWriter has to refuse
 * with an error value.
 */
#include <gtest/gtest.h>

#include "platform/serialization/NrbfReader.h"
#include "platform/serialization/NrbfWriter.h"
#include "tests/platform/serialization/FixtureFiles.h"

using namespace platform;

namespace {

// Gives null for an absent value and also for one that holds something other than a node, so a
// pointer comparison simply fails where std::get would throw.
const NrbfNode* Node(const NrbfValue* v) {
    auto* n = v ? std::get_if<NrbfNode*>(v) : nullptr;
    return n ? *n : nullptr;
}

}  // namespace

// The generic model holds everything the runtime wrote; writing it again gives the same bytes,
// including ids the runtime skips and metadata it reuses.
TEST(NrbfGraphRoundTrip, EveryFixtureIsWrittenBackByteForByte) {
    for (const char* name : {"narrative.bin", "features.bin"}) {
        const auto bytes = fixture::Read(name);
        ASSERT_FALSE(bytes.empty()) << name;
        auto graph = NrbfReader::Read(bytes);
        ASSERT_TRUE(graph) << name << ": " << graph.Error();
        auto written = NrbfWriter::Write(graph.Value());
        ASSERT_TRUE(written) << name << ": " << written.Error();
        EXPECT_TRUE(written.Value() == bytes) << name;
    }
}

TEST(NrbfGraphRoundTrip, FeatureGraphHoldsSharedReferencesCyclesAndArrays) {
    auto read = NrbfReader::Read(fixture::Read("features.bin"));
    ASSERT_TRUE(read) << read.Error();
    // The node pointers taken below belong to the graph inside read, which has to outlive them.
    const NrbfNode* root = read.Value().root;
    ASSERT_EQ(root->classInfo->name, "NrbfPeer.FeatureRoot");

    // std::get throws on the wrong alternative, so these lines check the type a member was read as
    // along with its value. The first number does not fit in 32 bits.
    EXPECT_EQ(std::get<int64_t>(*root->Member("big")), -9000000000LL);
    EXPECT_EQ(std::get<double>(*root->Member("ratio")), 0.1);
    EXPECT_EQ(std::get<bool>(*root->Member("flag")), true);
    EXPECT_EQ(std::get<int32_t>(*root->Member("boxed")), 42);
    EXPECT_TRUE(std::holds_alternative<NrbfNull>(*root->Member("nothing")));

    const auto utc = std::get<SaveDateTime>(*root->Member("utc"));
    EXPECT_EQ(utc, SaveDateTime::FromCivil(2001, 2, 3, 4, 5, 6, DateTimeKind::Utc));
    EXPECT_EQ(std::get<SaveDateTime>(*root->Member("unspecified")),
              SaveDateTime::FromCivil(1999, 12, 31, 23, 59, 59, DateTimeKind::Unspecified));

    const NrbfNode* numbers = Node(root->Member("numbers"));
    ASSERT_EQ(numbers->values.size(), 3u);
    EXPECT_EQ(std::get<int32_t>(numbers->values[1]), -2);

    // The same text twice in a string array is one string.
    const NrbfNode* names = Node(root->Member("names"));
    ASSERT_EQ(names->values.size(), 3u);
    EXPECT_EQ(std::get<NrbfNode*>(names->values[0]), std::get<NrbfNode*>(names->values[2]));
    EXPECT_TRUE(std::holds_alternative<NrbfNull>(names->values[1]));

    const NrbfNode* first = Node(root->Member("first"));
    const NrbfNode* second = Node(root->Member("second"));
    EXPECT_EQ(Node(first->Member("next")), second);
    EXPECT_EQ(Node(second->Member("next")), first);   // cycle
    EXPECT_TRUE(Node(first->Member("at"))->inlineValue);

    const NrbfNode* mixed = Node(root->Member("mixed"));
    ASSERT_EQ(mixed->values.size(), 8u);
    EXPECT_EQ(std::get<int32_t>(mixed->values[0]), 1);
    // A string is a node with its characters in text, while the numbers beside it sit in their
    // slots directly.
    EXPECT_EQ(Node(&mixed->values[1])->text, "b");
    EXPECT_TRUE(std::holds_alternative<NrbfNull>(mixed->values[3]));
    EXPECT_EQ(Node(&mixed->values[5]), second);
    EXPECT_EQ(std::get<int64_t>(mixed->values[6]), 7);

    // A list of 302 entries with a run of 300 nulls, in an array of capacity 512.
    const NrbfNode* nodes = Node(root->Member("nodes"));
    EXPECT_EQ(std::get<int32_t>(*nodes->Member("_size")), 302);
    const NrbfNode* items = Node(nodes->Member("_items"));
    // Nodes stand at 0 and 301 with the nulls at 1 to 300 between them, so a run expanded one
    // short or one long would move the second node.
    ASSERT_EQ(items->values.size(), 512u);
    EXPECT_EQ(Node(&items->values[0]), first);
    EXPECT_TRUE(std::holds_alternative<NrbfNull>(items->values[300]));
    EXPECT_EQ(Node(&items->values[301]), second);
}

TEST(NrbfGraphRoundTrip, WriterRefusesValuesThatContradictTheirMetadata) {
    auto info = std::make_shared<NrbfClassInfo>(
        NrbfClassInfo{"Test.Holder", "Lib", {NrbfMember{"count", NrbfTypeInfo::Primitive(NrbfPrimitive::Int32)}}});
    NrbfGraph graph;
    graph.root = graph.NewObject(info);
    // The slot is declared Int32 but now holds a float.
    graph.root->values[0] = 1.5f;
    auto written = NrbfWriter::Write(graph);
    EXPECT_FALSE(written);
    EXPECT_NE(written.Error().find("does not match"), std::string::npos) << written.Error();

    NrbfGraph empty;
    EXPECT_FALSE(NrbfWriter::Write(empty));

    // A value type that contains itself would recurse forever.
    auto selfInfo = std::make_shared<NrbfClassInfo>(NrbfClassInfo{"Test.Loop", "Lib", {NrbfMember{"me", NrbfTypeInfo::Object()}}});
    NrbfGraph loop;
    loop.root = loop.NewObject(selfInfo);
    // Passing true makes the node inline, so its members are written in place and no reference by
    // id can end the recursion.
    NrbfNode* inner = loop.NewObject(selfInfo, true);
    inner->values[0] = inner;
    loop.root->values[0] = inner;
    auto deep = NrbfWriter::Write(loop);
    EXPECT_FALSE(deep);
    EXPECT_NE(deep.Error().find("nest"), std::string::npos) << deep.Error();
}
