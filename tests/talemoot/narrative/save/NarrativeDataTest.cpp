/*
 * Exercises NarrativeData as a record in memory: quest statuses and progress, custom values, actor
 * values, trigger counts and dialogue history. Each test builds its own record instead of using
 * the shared current one, and no save file is involved. Values go in through the setters and come
 * back through the getters. Getters answer an absent entry with zero or an empty string, so where
 * absence matters the tests ask the Has methods or look into the public tables.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "talemoot/narrative/actors/ActorData.h"
#include "talemoot/narrative/save/NarrativeData.h"

namespace Talemoot {
namespace {

// The record's quest rules: Start only from 0 or below; Complete, Fail and Cancel from any
// started status (so a completed quest can still fail, a failed one be cancelled).
struct QuestMove {
    const char* name;
    int from;
    // A pointer to member lets one test body run whichever move the case names.
    void (NarrativeData::*move)(const std::string&);
    // Equal to the starting status where the record must leave the quest alone.
    int to;
    friend void PrintTo(const QuestMove& m, std::ostream* os) { *os << m.name << "_from_" << m.from; }
};

class QuestStatusTest : public ::testing::TestWithParam<QuestMove> {};

TEST_P(QuestStatusTest, MovesOnlyFromTheStatusesItAccepts) {
    const QuestMove& m = GetParam();
    NarrativeData data("player");
    // A case starting from 0 stores nothing, so it tests a quest without any entry and not one
    // with a stored 0.
    if (m.from != 0) data.quests_status.Set("q1", m.from);
    (data.*m.move)("q1");
    EXPECT_EQ(data.GetQuestStatus("q1"), m.to);
}

// The negative cases mark the border between the rules. Start takes -2 to 1, since anything up to
// 0 may start, while Cancel leaves -1 as it is, since only a status above 0 counts as started.
INSTANTIATE_TEST_SUITE_P(
    Record, QuestStatusTest,
    ::testing::Values(QuestMove{"Start", 0, &NarrativeData::StartQuest, 1},
                      QuestMove{"Start", -2, &NarrativeData::StartQuest, 1},
                      QuestMove{"Start", 2, &NarrativeData::StartQuest, 2},
                      QuestMove{"Start", 1, &NarrativeData::StartQuest, 1},
                      QuestMove{"Complete", 0, &NarrativeData::CompleteQuest, 0},
                      QuestMove{"Complete", 1, &NarrativeData::CompleteQuest, 2},
                      QuestMove{"Complete", 3, &NarrativeData::CompleteQuest, 2},
                      QuestMove{"Fail", 2, &NarrativeData::FailQuest, 3},
                      QuestMove{"Fail", 0, &NarrativeData::FailQuest, 0},
                      QuestMove{"Cancel", 3, &NarrativeData::CancelQuest, 0},
                      QuestMove{"Cancel", 0, &NarrativeData::CancelQuest, 0},
                      QuestMove{"Cancel", -1, &NarrativeData::CancelQuest, -1}),
    [](const ::testing::TestParamInfo<QuestMove>& info) {
        // GoogleTest accepts only letters, digits and underscores here, so -2 is spelled out and
        // gives "StartFromminus2". Names must also be unique, so no two cases may share both move
        // and starting status.
        std::string from = info.param.from < 0 ? "minus" + std::to_string(-info.param.from) : std::to_string(info.param.from);
        return std::string(info.param.name) + "From" + from;
    });

TEST(NarrativeDataTest, QuestQueriesReadTheStatus) {
    NarrativeData data("player");
    EXPECT_FALSE(data.IsQuestStarted("q1"));
    data.StartQuest("q1");
    EXPECT_TRUE(data.IsQuestStarted("q1"));
    EXPECT_TRUE(data.IsQuestActive("q1"));
    data.CompleteQuest("q1");
    EXPECT_TRUE(data.IsQuestCompleted("q1"));
    EXPECT_FALSE(data.IsQuestActive("q1"));
    // Failing a completed quest is accepted and replaces 2 with 3. The quest is then failed, yet
    // still counts as started.
    data.FailQuest("q1");
    EXPECT_TRUE(data.IsQuestFailed("q1"));
    EXPECT_TRUE(data.IsQuestStarted("q1"));
}

TEST(NarrativeDataTest, ProgressCountsUnderQuestDashProgress) {
    NarrativeData data("player");
    data.AddQuestProgress("q1", "wood", 2);
    data.AddQuestProgress("q1", "wood", 2);
    EXPECT_EQ(data.GetQuestProgress("q1", "wood"), 4);
    // Find returns a pointer that is null for an absent key, so this check must stop the test
    // before the next line dereferences it.
    ASSERT_NE(data.quests_progress.Find("q1-wood"), nullptr);
    EXPECT_EQ(*data.quests_progress.Find("q1-wood"), 4);
    EXPECT_TRUE(data.IsQuestProgressCompleted("q1", "wood", 4));
    EXPECT_FALSE(data.IsQuestProgressCompleted("q1", "wood", 5));
    // A counter never touched is not complete, even against a maximum of 0.
    EXPECT_FALSE(data.IsQuestProgressCompleted("q1", "stone", 0));
    // Storing 0 creates the entry, and 0 reaches the maximum of 0. The existence of the entry is
    // all that differs from the check before.
    data.SetQuestProgress("q1", "stone", 0);
    EXPECT_TRUE(data.IsQuestProgressCompleted("q1", "stone", 0));
    data.SetQuestProgress("q1", "wood", INT_MAX);
    data.AddQuestProgress("q1", "wood", 1);   // wraps as a 32-bit sum does
    // 2147483647 + 1 must come out as -2147483648. Overflow of a plain int sum is undefined in
    // C++, so the addition cannot simply be written that way.
    EXPECT_EQ(data.GetQuestProgress("q1", "wood"), INT_MIN);
}

TEST(NarrativeDataTest, BlankIdsStoreNothing) {
    NarrativeData data("player");
    // The last id is a no-break space, which takes two bytes in UTF-8, so a test for ASCII spaces
    // alone would let it through.
    for (const char* id : {"", "  ", "\t\n", "\u00A0"}) {
        data.SetCustomInt(id, 5);
        data.SetCustomFloat(id, 1.5f);
        data.SetCustomString(id, "x");
        data.SetTriggerCount(id, 2);
    }
    // Actor values are keyed by actor_id, so a blank id and a null actor both leave nothing to
    // store under.
    ActorData blank;
    blank.actor_id = " ";
    data.SetActorValue(&blank, 3);
    data.SetActorValue(nullptr, 3);
    EXPECT_TRUE(data.custom_values_int.Empty());
    EXPECT_TRUE(data.custom_values_float.Empty());
    EXPECT_TRUE(data.custom_values_str.Empty());
    EXPECT_TRUE(data.trigger_counts.Empty());
    EXPECT_TRUE(data.actor_values.Empty());
}

TEST(NarrativeDataTest, CustomValuesStoreAnswerAndDelete) {
    NarrativeData data("player");
    EXPECT_EQ(data.GetCustomInt("gates"), 0);
    EXPECT_EQ(data.GetCustomFloat("mood"), 0.0f);
    EXPECT_EQ(data.GetCustomString("farm"), "");
    data.SetCustomInt("gates", 2);
    data.SetCustomFloat("mood", 0.5f);
    data.SetCustomString("farm", "Sunny Acres");
    EXPECT_EQ(data.GetCustomInt("gates"), 2);
    EXPECT_EQ(data.GetCustomFloat("mood"), 0.5f);
    EXPECT_EQ(data.GetCustomString("farm"), "Sunny Acres");
    EXPECT_TRUE(data.HasCustomInt("gates") && data.HasCustomFloat("mood") && data.HasCustomString("farm"));
    EXPECT_FALSE(data.HasCustomInt("mood"));   // the three kinds are separate tables
    data.DeleteCustomInt("gates");
    data.DeleteCustomFloat("mood");
    data.DeleteCustomString("farm");
    // Deleting an id that was never stored must pass without effect.
    data.DeleteCustomString("never");
    EXPECT_FALSE(data.HasCustomInt("gates") || data.HasCustomFloat("mood") || data.HasCustomString("farm"));
}

TEST(NarrativeDataTest, ActorValuesByDefinitionAndTriggerCountsByEvent) {
    NarrativeData data("player");
    ActorData mayor;
    mayor.actor_id = "npc_mayor";
    EXPECT_FALSE(data.HasActorValue(&mayor));
    EXPECT_FALSE(data.HasActorValue(nullptr));
    // A null actor reads as 0, like an actor without a value, so callers need HasActorValue to
    // tell a stored 0 from none.
    EXPECT_EQ(data.GetActorValue(nullptr), 0);
    data.SetActorValue(&mayor, -4);
    EXPECT_TRUE(data.HasActorValue(&mayor));
    EXPECT_EQ(data.GetActorValue(&mayor), -4);
    // Found by the id text, which shows that the value does not hang on the address of the
    // ActorData object.
    EXPECT_EQ(*data.actor_values.Find("npc_mayor"), -4);

    EXPECT_EQ(data.GetTriggerCount("intro"), 0);
    data.SetTriggerCount("intro", 3);
    EXPECT_EQ(data.GetTriggerCount("intro"), 3);
}

TEST(NarrativeDataTest, HistoryKeepsEveryMessageInOrder) {
    NarrativeData data("player");
    data.AddToHistory({"npc_mayor", "Mayor", "Welcome!"});
    // The history is a list without keys, so a message with a blank actor id and name is kept,
    // unlike blank ids in the tables.
    data.AddToHistory({"", "", "..."});
    ASSERT_EQ(data.dialogue_history.size(), 2u);
    EXPECT_EQ(data.dialogue_history[0], DialogueMessageData("npc_mayor", "Mayor", "Welcome!"));
    EXPECT_EQ(data.dialogue_history[1].text, "...");
}

}  // namespace
}  // namespace Talemoot
