/*
 * Checks the byte form of a saved record in both directions. The same sample record is built in
 * code and stored in a fixture file, so writing is tested by comparing bytes and reading by
 * comparing records. The loading tests put real files into a test folder and go through
 * NarrativeData's static Load.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/serialization/SaveStream.h"
#include "talemoot/narrative/save/NarrativeData.h"
#include "talemoot/narrative/save/SaveSystem.h"
#include "tests/talemoot/narrative/fixtures/NarrativeFolder.h"
#include "tests/talemoot/narrative/fixtures/SampleNarrative.h"

namespace Talemoot {
namespace {

using fixtures::BuildSampleNarrative;
using fixtures::NarrativeFixturePath;
using fixtures::NarrativeFolder;
using fixtures::SameRecord;

// On a write error the failure is recorded here and an empty vector returned, so the caller can go
// on to its own comparison.
std::vector<uint8_t> Bytes(const NarrativeData& data) {
    auto written = platform::SaveStream::Write(data);
    EXPECT_TRUE(written) << written.Error();
    return written ? written.Value() : std::vector<uint8_t>{};
}

// Keeps the order in which the table iterates, so comparing the result checks order as well as
// content.
template <class V>
std::vector<std::string> KeysOf(const NarrativeData::Table<V>& table) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : table) keys.push_back(key);
    return keys;
}

class NarrativeFileFormatTest : public ::testing::Test {
protected:
    NarrativeFolder folder;
};

// The runtime that defines the format wrote this file from the same record
// (tools/tillora-save-peer), and reads our bytes back equal: the two writers agree byte for byte.
TEST_F(NarrativeFileFormatTest, SampleIsWrittenExactlyAsTheRuntimeWritesIt) {
    const auto fixture = NarrativeFolder::ReadBytes(NarrativeFixturePath("narrative_full.tm"));
    // Bytes returns an empty vector on failure, and an empty fixture would compare equal to that.
    ASSERT_FALSE(fixture.empty());
    EXPECT_EQ(Bytes(*BuildSampleNarrative()), fixture);
}

TEST_F(NarrativeFileFormatTest, FileOfTheRuntimeLoadsWithEveryTableInFileOrder) {
    NarrativeFolder::WriteBytes(folder / "farm_one.tm", NarrativeFolder::ReadBytes(NarrativeFixturePath("narrative_full.tm")));
    NarrativeData* data = NarrativeData::Load("farm_one");
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(SameRecord(*data, *BuildSampleNarrative()));

    EXPECT_EQ(data->version, "0.1.0");
    EXPECT_EQ(data->last_save, fixtures::SampleNarrativeTime());
    ASSERT_EQ(data->dialogue_history.size(), 5u);
    // The text mixes UTF-8 lengths: the German letters take two bytes each, the dash three and the
    // last character four.
    EXPECT_EQ(data->dialogue_history[4].text, "Gr\u00fc\u00dfe aus dem Dorf \u2014 \U0001F411");
    using Keys = std::vector<std::string>;
    EXPECT_EQ(KeysOf(data->custom_values_int), (Keys{"bridges", "wells"}));
    EXPECT_EQ(KeysOf(data->custom_values_str), (Keys{"cat_name", "dog_name", "motto"}));
    EXPECT_EQ(data->GetQuestStatus("q1"), 2);
    EXPECT_EQ(data->GetQuestStatus("q3"), 3);
    EXPECT_EQ(data->GetQuestStatus("q4"), 0);
    // GetQuestStatus gives 0 for an absent quest too, so only this line shows that the stored 0
    // survived loading.
    EXPECT_TRUE(data->quests_status.Contains("q4"));
    EXPECT_EQ(data->GetQuestProgress("q1", "wood"), 4);
    EXPECT_EQ(data->GetQuestProgress("q2", "fish"), 2);
    EXPECT_EQ(data->GetCustomFloat("speed"), -1.25f);
    EXPECT_EQ(*data->actor_values.Find("npc_mayor"), 6);
    EXPECT_EQ(data->GetTriggerCount("harvest"), 3);
}

// Save, load and save again: the record comes back equal and the second file is the first.
TEST_F(NarrativeFileFormatTest, RecordWithEveryTableSavesAndLoadsBackEqual) {
    auto sample = BuildSampleNarrative();
    ASSERT_TRUE(NarrativeData::Save("farm_two", sample));
    const auto first = NarrativeFolder::ReadBytes(folder / "farm_two.tm");
    // Drops the current record, so what is compared next comes from the file. The local pointer
    // keeps the sample alive.
    NarrativeData::Unload();

    NarrativeData* read = NarrativeData::Load("farm_two");
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(SameRecord(*read, *sample));
    EXPECT_EQ(read->filename, "farm_two");
    EXPECT_EQ(Bytes(*read), first);
}

// tools/tillora-save-peer/check.sh runs this with FARM_NRBF_OUT set, then has the runtime read
// the file and compare it with its own sample.
TEST(NarrativeSavePeer, WritesOurSaveForTheRuntimeToRead) {
    const char* dir = std::getenv("FARM_NRBF_OUT");
    // GTEST_SKIP returns from the test, so dir is not null below.
    if (!dir) GTEST_SKIP() << "FARM_NRBF_OUT is not set";
    NarrativeFolder folder;
    // SaveFile takes a save name and not a path, so the file is first written to the test folder
    // and then copied out.
    ASSERT_TRUE(SaveSystem::SaveFile("narrative_full", *BuildSampleNarrative()));
    NarrativeFolder::WriteBytes(std::string(dir) + "/narrative_full.tm", NarrativeFolder::ReadBytes(folder / "narrative_full.tm"));
}

}  // namespace
}  // namespace Talemoot
