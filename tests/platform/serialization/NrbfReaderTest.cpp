/*
 * Feeds hand-built byte streams to NrbfReader::Read and checks the graph or the error that comes
 * back. Bytes appends records through chained calls in the order the stream holds them and does
 * not check that order, so a broken stream is as easy to write as a good one. Malformed streams
 * are rows of a table, each with a phrase its error must contain. The other tests cover the bounds
 * on nesting and object count, the set of accepted class names, and library records that turn up
 * in the middle of a class.
 */
#include "platform/serialization/NrbfReader.h"

#include <gtest/gtest.h>

#include <functional>

using namespace platform;

namespace {

// Builds small streams by hand.
struct Bytes {
    // Callers copy this at the end of the chain, in the same expression, because the temporary
    // Bytes is destroyed right after it.
    std::vector<uint8_t> b;
    Bytes& U8(int v) {
        b.push_back(static_cast<uint8_t>(v));
        return *this;
    }
    Bytes& I32(int32_t v) {
        // Lowest byte first. The cast to unsigned keeps the shift free of sign extension: -2
        // becomes FE FF FF FF.
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
        return *this;
    }
    Bytes& I64(uint64_t v) {
        for (int i = 0; i < 8; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
        return *this;
    }
    Bytes& Str(const std::string& s) {
        // A single length byte only works below 128, since a set top bit announces a further
        // length byte. Longer texts would need the multi-byte form.
        U8(static_cast<int>(s.size()));
        b.insert(b.end(), s.begin(), s.end());
        return *this;
    }
    // Record type 0, the root's object id, the header id -1, then version 1.0 as major and minor
    // number.
    Bytes& Header(int32_t root = 1) { return U8(0).I32(root).I32(-1).I32(1).I32(0); }
    Bytes& Library(int32_t id = 2) { return U8(12).I32(id).Str("Lib"); }
    // ClassWithMembersAndTypes "T" with one member "m" of the given binary type (and extra info).
    Bytes& Class(int32_t id, int binaryType, const std::function<void(Bytes&)>& extra = {}) {
        // The library id written last must match the 2 that Library() defines by default. Whatever
        // extra adds has to come before it, as it completes the member's type. The member's value
        // is left for the caller to append.
        U8(5).I32(id).Str("T").I32(1).Str("m").U8(binaryType);
        if (extra) extra(*this);
        return I32(2);
    }
    Bytes& End() { return U8(11); }
};

struct BadStream {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* message;   // part of the expected error
};

}  // namespace

TEST(NrbfReader, ReadsAMinimalStream) {
    // The member is declared as a string (type 1), and string record 6 with object id 3 supplies
    // it.
    auto bytes = Bytes().Header().Library().Class(1, 1).U8(6).I32(3).Str("hello").End().b;
    auto graph = NrbfReader::Read(bytes);
    ASSERT_TRUE(graph) << graph.Error();
    const NrbfNode* root = graph.Value().root;
    EXPECT_EQ(root->classInfo->library, "Lib");
    EXPECT_EQ(std::get<NrbfNode*>(root->values[0])->text, "hello");
}

TEST(NrbfReader, EveryMalformedStreamIsAnErrorValue) {
    // Supplies the code that follows binary type 0: prim(8) declares an Int32, so four bytes of
    // value are expected after the class.
    const auto prim = [](int code) { return [code](Bytes& x) { x.U8(code); }; };
    // In the row with two billion nulls the array claims exactly as many elements as the run, so
    // the two agree and only a comparison with the stream's size can refuse them. The row after it
    // is the opposite case: a small run of 3 nulls for an array of 2.
    const std::vector<BadStream> cases = {
        {"empty input", {}, "ends inside"},
        {"no header", Bytes().End().b, "does not start with a header"},
        {"wrong version", Bytes().U8(0).I32(1).I32(-1).I32(2).I32(0).End().b, "version 2.0"},
        {"no end record", Bytes().Header().Library().Class(1, 0, prim(8)).I32(5).b, "ends inside"},
        {"unknown record", Bytes().Header().U8(99).End().b, "unknown record type 99"},
        {"remoting call", Bytes().Header().U8(21).End().b, "remoting"},
        {"class without types", Bytes().Header().U8(3).I32(1).Str("T").I32(0).I32(2).End().b, "without member types"},
        {"second header", Bytes().Header().Header().End().b, "second header"},
        {"reference at top level", Bytes().Header().U8(9).I32(1).End().b, "outside a member"},
        {"string longer than the stream", Bytes().Header().U8(6).I32(1).U8(0x7F).U8('a').End().b, "exceeds the stream"},
        {"overlong string length", Bytes().Header().U8(6).I32(1).U8(0xFF).U8(0xFF).U8(0xFF).U8(0xFF).U8(0x7F).End().b,
         "malformed string length"},
        {"huge member count", Bytes().Header().Library().U8(5).I32(1).Str("T").I32(0x7FFFFFFF).End().b,
         "member count exceeds"},
        {"negative member count", Bytes().Header().Library().U8(5).I32(1).Str("T").I32(-1).End().b, "negative member count"},
        {"unknown member type", Bytes().Header().Library().Class(1, 9).End().b, "unknown member type 9"},
        {"unsupported primitive", Bytes().Header().Library().Class(1, 0, prim(2)).U8(1).End().b, "unsupported primitive type 2"},
        {"boolean out of range", Bytes().Header().Library().Class(1, 0, prim(1)).U8(7).End().b, "boolean value 7"},
        {"date-time out of range", Bytes().Header().Library().Class(1, 0, prim(13)).I64(0x3FFFFFFFFFFFFFFFull).End().b,
         "date-time out of range"},
        {"unknown library", Bytes().Header().U8(5).I32(1).Str("T").I32(0).I32(7).End().b, "unknown library 7"},
        {"library defined twice", Bytes().Header().Library().Library().End().b, "defined twice"},
        {"class metadata not defined", Bytes().Header().U8(1).I32(1).I32(5).End().b, "metadata 5 is not defined"},
        {"dangling reference", Bytes().Header().Library().Class(1, 2).U8(9).I32(99).End().b, "object 99"},
        {"object id used twice",
         Bytes().Header().Library().Class(1, 2).U8(9).I32(3).U8(6).I32(3).Str("a").U8(6).I32(3).Str("b").End().b,
         "defined twice"},
        {"missing root", Bytes().Header(5).Library().Class(1, 2).U8(10).End().b, "root object 5 is missing"},
        {"string root", Bytes().Header(3).U8(6).I32(3).Str("x").End().b, "root is a string"},
        {"primitive array longer than the stream", Bytes().Header().U8(15).I32(1).I32(1000000000).U8(8).End().b,
         "array length exceeds"},
        {"null run that claims two billion elements", Bytes().Header().U8(16).I32(1).I32(0x7FFFFFFF).U8(14).I32(0x7FFFFFFF).End().b,
         "more elements than the stream"},
        {"null run past the array's end", Bytes().Header().U8(16).I32(1).I32(2).U8(13).U8(3).End().b, "does not fit"},
        {"null run in a member", Bytes().Header().Library().Class(1, 2).U8(13).U8(2).End().b, "outside a member"},
        {"multi-dimensional array", Bytes().Header().U8(7).I32(1).U8(2).I32(2).I32(1).I32(1).U8(1).End().b,
         "single-dimensional"},
        {"data after the end", Bytes().Header().U8(16).I32(1).I32(0).End().U8(0).b, "follow the end"},
    };
    for (const BadStream& c : cases) {
        auto result = NrbfReader::Read(c.bytes);
        EXPECT_FALSE(result) << c.what;
        // The phrase is checked as well as the failure, or a stream refused for an unrelated
        // reason would pass.
        EXPECT_NE(result.Error().find(c.message), std::string::npos) << c.what << ": " << result.Error();
    }
}

TEST(NrbfReader, NestingAndObjectCountsAreBounded) {
    // 200 value types nested in one another, each the member of the one before.
    Bytes deep;
    deep.Header().Library();
    // Object 1 declares its member as a plain object (type 2), so any record may fill it,
    // including another T.
    deep.U8(5).I32(1).Str("T").I32(1).Str("m").U8(2).I32(2);
    // Record type 1 reuses the class of object 1, so each level needs just two ids. The ids run
    // from -2 to -201, and the negative sign marks the instance as an inline value.
    for (int i = 0; i < 200; ++i) deep.U8(1).I32(-(i + 2)).I32(1);
    // A null fills the innermost member, which leaves the depth as the stream's only fault.
    deep.U8(10).End();
    auto tooDeep = NrbfReader::Read(deep.b);
    EXPECT_FALSE(tooDeep);
    EXPECT_NE(tooDeep.Error().find("nest too deeply"), std::string::npos) << tooDeep.Error();

    Bytes many;
    // Record type 17 is an array of strings. With its 50 strings under ids 2 to 51 the stream
    // defines 51 objects, against a limit of 20.
    many.Header().U8(17).I32(1).I32(50);
    for (int i = 0; i < 50; ++i) many.U8(6).I32(i + 2).Str("s");
    many.End();
    NrbfReadOptions options;
    options.limits.maxObjects = 20;
    auto tooMany = NrbfReader::Read(many.b, options);
    EXPECT_FALSE(tooMany);
    EXPECT_NE(tooMany.Error().find("too many objects"), std::string::npos) << tooMany.Error();
    // The same bytes pass under the default limits, so the refusal above came from the lowered
    // one.
    EXPECT_TRUE(NrbfReader::Read(many.b));
}

TEST(NrbfReader, ClassesOutsideTheAllowedSetAreRejectedByFullNameIgnoringLibraries) {
    // The class name carries a library inside its generic argument, while the names in the sets
    // have none.
    auto bytes = Bytes().Header().Library().U8(5).I32(1).Str("Game.Root`1[[Game.Item, Lib, Version=1.0.0.0]]").I32(0).I32(2).End().b;
    const std::unordered_set<std::string> allowed = {"Game.Root`1[[Game.Item]]"};
    const std::unordered_set<std::string> other = {"Game.Other"};
    NrbfReadOptions options;
    // The options keep a pointer, so the set has to live until the read is done.
    options.allowedClasses = &allowed;
    EXPECT_TRUE(NrbfReader::Read(bytes, options));
    options.allowedClasses = &other;
    auto rejected = NrbfReader::Read(bytes, options);
    EXPECT_FALSE(rejected);
    EXPECT_NE(rejected.Error().find("Game.Root`1[[Game.Item]] is not expected"), std::string::npos) << rejected.Error();
}

TEST(NrbfReader, LibrariesMayPrecedeTheRecordThatUsesThemInsideAMember) {
    // The member of object 1 is still waiting for its value when the library record arrives. The
    // reader has to take in library 3 and then use the class record after it as that value.
    auto bytes = Bytes()
                     .Header()
                     .Library(2)
                     .U8(5).I32(1).Str("T").I32(1).Str("m").U8(2).I32(2)
                     .U8(12).I32(3).Str("Other")
                     .U8(5).I32(-4).Str("V").I32(0).I32(3)
                     .End()
                     .b;
    auto graph = NrbfReader::Read(bytes);
    ASSERT_TRUE(graph) << graph.Error();
    const NrbfNode* inner = std::get<NrbfNode*>(graph.Value().root->values[0]);
    EXPECT_EQ(inner->classInfo->library, "Other");
    EXPECT_TRUE(inner->inlineValue);
}
