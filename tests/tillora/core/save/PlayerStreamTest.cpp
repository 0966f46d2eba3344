#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "platform/serialization/SaveStream.h"
#include "tests/support/FirstDifference.h"
#include "tests/support/StreamDamage.h"
#include "tests/support/TempFolder.h"
#include "tests/tillora/core/fixtures/PeerSamples.h"
#include "tests/tillora/core/fixtures/SampleSave.h"
#include "tillora/core/save/PlayerData.h"

namespace Tillora {
namespace {

using platform::SaveStream;
using platform::testing::FirstDifference;
using platform::testing::TempFolder;

// Streams that the peer program (tools/nrbf-peer) wrote with the runtime's own serializer.
std::vector<uint8_t> Fixture(const std::string& name) { return TempFolder::ReadBytes(fixtures::FixturePath(name)); }

std::vector<uint8_t> Written(const PlayerData& data) {
    auto bytes = SaveStream::Write(data);
    EXPECT_TRUE(bytes) << bytes.Error();
    return bytes ? bytes.Value() : std::vector<uint8_t>{};
}

struct PeerFixture {
    const char* file;
    std::shared_ptr<PlayerData> (*sample)();
};

const PeerFixture kFixtures[] = {{"player.bin", &fixtures::PeerPlayer}, {"player_many.bin", &fixtures::PeerPlayerMany}};

TEST(PlayerStream, WriterReproducesTheRuntimesBytes) {
    for (const PeerFixture& f : kFixtures) {
        const auto expected = Fixture(f.file);
        ASSERT_FALSE(expected.empty()) << f.file;
        const auto written = Written(*f.sample());
        EXPECT_EQ(written.size(), expected.size()) << f.file;
        EXPECT_EQ(FirstDifference(written, expected), -1) << f.file;
    }
}

// What is read writes the sample's bytes again: every member, table order, version and bucket
// count came back.
TEST(PlayerStream, ReaderRestoresTheRuntimesGraphs) {
    for (const PeerFixture& f : kFixtures) {
        auto read = SaveStream::Read<PlayerData>(Fixture(f.file));
        ASSERT_TRUE(read) << f.file << ": " << read.Error();
        EXPECT_EQ(FirstDifference(Written(read.Value()), Written(*f.sample())), -1) << f.file;
    }
    auto player = SaveStream::Read<PlayerData>(Fixture("player.bin"));
    ASSERT_TRUE(player);
    const PlayerData& p = player.Value();
    EXPECT_EQ(p.filename, "farm_one");
    EXPECT_EQ(p.day, 3);
    ASSERT_TRUE(FindRecord(p.player_characters, 0));
    EXPECT_EQ(FindRecord(p.player_characters, 0)->gold, 150);
    ASSERT_TRUE(FindRecord(p.inventories, std::string("player_0")));
    EXPECT_EQ(FindRecord(p.inventories, std::string("player_0"))->size, 20);
    EXPECT_EQ(p.unique_ids.Version(), fixtures::PeerPlayer()->unique_ids.Version());
    EXPECT_EQ(p.spawned_objects.HashSize(), 3);   // emptied by a removal, buckets kept
}

// The runtime's own streams need no graph: they are read straight into the save classes, and
// written straight back, exactly as the graph reads and writes them.
TEST(PlayerStream, TheRuntimesStreamsAreReadAndWrittenWithoutAGraph) {
    for (const PeerFixture& f : kFixtures) {
        const auto bytes = Fixture(f.file);
        PlayerData direct;
        ASSERT_TRUE(SaveStream::ReadDirect(bytes, direct)) << f.file;
        auto graphRead = SaveStream::ReadThroughGraph<PlayerData>(bytes);
        ASSERT_TRUE(graphRead) << f.file << ": " << graphRead.Error();
        EXPECT_EQ(FirstDifference(Written(direct), Written(graphRead.Value())), -1) << f.file;
        auto graph = platform::NrbfWriter::Write(SaveStream::ToGraph(*f.sample()));
        ASSERT_TRUE(graph) << f.file;
        EXPECT_EQ(FirstDifference(Written(*f.sample()), graph.Value()), -1) << f.file;
    }
    const auto bench = Written(*fixtures::PeerPlayerBench(300));
    PlayerData direct;
    ASSERT_TRUE(SaveStream::ReadDirect(bench, direct));
    EXPECT_EQ(direct.dropped_items.Count(), 300u);
    EXPECT_EQ(direct.unique_ids.Count(), 300u);
    EXPECT_EQ(FirstDifference(Written(direct), bench), -1);
}

// Faults and limits are the graph's to name: reading straight gives up, and the error is the one
// reading through the graph gives.
TEST(PlayerStream, FaultsReadStraightAreNamedAsTheGraphNamesThem) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        platform::NrbfLimits limits;
        const char* message;
    };
    const auto bytes = Fixture("player.bin");
    auto cut = bytes;
    cut.resize(bytes.size() / 2);
    auto noRoot = bytes;
    noRoot[1] = 0x7F;   // the header's root id
    platform::NrbfLimits fewObjects, shallow, fewSlots;
    fewObjects.maxObjects = 50;
    shallow.maxDepth = 1;
    fewSlots.arraySlotsMinimum = 0;
    fewSlots.arraySlotsPerByte = 0;
    const std::vector<Case> cases = {
        {"a stream cut in half", cut, {}, "exceeds the stream"},
        {"a root id that no record has", noRoot, {}, "root object 127 is missing"},
        {"more objects than allowed", bytes, fewObjects, "too many objects"},
        {"values nested deeper than allowed", bytes, shallow, "nest too deeply"},
        {"more array elements than allowed", bytes, fewSlots, "more elements than the stream can justify"},
    };
    for (const Case& c : cases) {
        PlayerData direct;
        EXPECT_FALSE(SaveStream::ReadDirect(c.bytes, direct, c.limits)) << c.what;
        auto read = SaveStream::Read<PlayerData>(c.bytes, c.limits);
        auto through = SaveStream::ReadThroughGraph<PlayerData>(c.bytes, c.limits);
        ASSERT_FALSE(read) << c.what;
        EXPECT_EQ(read.Error(), through.Error()) << c.what;
        EXPECT_NE(read.Error().find(c.message), std::string::npos) << c.what << ": " << read.Error();
    }
}

TEST(PlayerStream, EveryFixtureIsWrittenBackByteForByteAsABareGraph) {
    for (const PeerFixture& f : kFixtures) {
        const auto bytes = Fixture(f.file);
        auto graph = platform::NrbfReader::Read(bytes);
        ASSERT_TRUE(graph) << f.file << ": " << graph.Error();
        auto again = platform::NrbfWriter::Write(graph.Value());
        ASSERT_TRUE(again) << f.file << ": " << again.Error();
        EXPECT_EQ(FirstDifference(again.Value(), bytes), -1) << f.file;
    }
}

// Random damage to the player fixtures; FARM_FUZZ_SECONDS runs it longer than a second each.
TEST(PlayerStreamFuzz, DamagedFixturesFailWithAnErrorValue) {
    std::mt19937 rng(20240305);
    for (const PeerFixture& f : kFixtures) {
        const auto original = Fixture(f.file);
        ASSERT_FALSE(original.empty()) << f.file;
        platform::testing::FuzzTally tally;
        platform::testing::FuzzRead<PlayerData>(original, rng, tally);
        if (HasFatalFailure()) return;
        RecordProperty(std::string(f.file) + "_runs", static_cast<int>(tally.runs));
        EXPECT_LT(tally.accepted, tally.runs) << f.file;   // damage is noticed most of the time
        EXPECT_GT(tally.direct, 0u) << f.file;             // harmless damage is still read straight
    }
}

// tools/nrbf-peer/check.sh runs this with FARM_NRBF_OUT set, then has the runtime read the
// streams and compare them with its own sample graphs.
TEST(PlayerStreamPeer, WritesOurStreamsForTheRuntimeToRead) {
    const char* dir = std::getenv("FARM_NRBF_OUT");
    if (!dir) GTEST_SKIP() << "FARM_NRBF_OUT is not set";
    const std::string out = dir;
    TempFolder::WriteBytes(out + "/player.bin", Written(*fixtures::PeerPlayer()));
    TempFolder::WriteBytes(out + "/player_many.bin", Written(*fixtures::PeerPlayerMany()));
    TempFolder::WriteBytes(out + "/bench.bin", Written(*fixtures::PeerPlayerBench(10000)));
}

}  // namespace
}  // namespace Tillora
