#include "platform/serialization/SaveStream.h"

#include <gtest/gtest.h>

#include "tests/platform/serialization/FixtureFiles.h"
#include "tests/platform/serialization/fixtures/NarrativeModel.h"
#include "tests/support/FirstDifference.h"

using platform::SaveStream;
using platform::testing::FirstDifference;

namespace {

template <class T>
void ExpectWritesFixture(const T& graph, const std::string& name) {
    auto written = SaveStream::Write(graph);
    ASSERT_TRUE(written) << written.Error();
    const auto expected = fixture::Read(name);
    ASSERT_FALSE(expected.empty()) << name;
    EXPECT_EQ(written.Value().size(), expected.size()) << name;
    EXPECT_EQ(FirstDifference(written.Value(), expected), -1) << name;
}

}  // namespace

TEST(SaveStreamFixtures, WriterReproducesTheRuntimesBytes) {
    ExpectWritesFixture(narrative_model::Sample(), "narrative.bin");
}

TEST(SaveStreamFixtures, ReaderRestoresTheRuntimesGraphs) {
    auto narrative = SaveStream::Read<narrative_model::NarrativeData>(fixture::Read("narrative.bin"));
    ASSERT_TRUE(narrative) << narrative.Error();
    EXPECT_TRUE(narrative.Value() == narrative_model::Sample());
}

// tools/nrbf-peer/check.sh runs this with FARM_NRBF_OUT set, then has the runtime read the
// streams and compare them with its own sample graphs (the player saves are written by
// PlayerStreamPeer in the Tillora tests).
TEST(SaveStreamPeer, WritesOurStreamsForTheRuntimeToRead) {
    const std::string dir = fixture::PeerOutputDir();
    if (dir.empty()) GTEST_SKIP() << "FARM_NRBF_OUT is not set";
    fixture::Write(dir + "/narrative.bin", SaveStream::Write(narrative_model::Sample()).Value());
    auto features = platform::NrbfReader::Read(fixture::Read("features.bin"));
    ASSERT_TRUE(features);
    fixture::Write(dir + "/features.bin", platform::NrbfWriter::Write(features.Value()).Value());
}
