/*
 * Tests how quest objects, the narrative record and the manager's host work together. Without a
 * host the quest lists are empty and changes do nothing, though queries still read the current
 * record. With the fake host in place, changes reach the record and the host collects the quests
 * and notices that the tests look at. Automatic quests are driven by hand: a test sets the regions
 * the player is in, then calls IdleFrame for one pass of the rules.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "talemoot/narrative/quests/QuestAutoData.h"
#include "talemoot/narrative/quests/QuestData.h"
#include "talemoot/narrative/save/NarrativeData.h"
#include "tests/talemoot/narrative/fixtures/FakeNarrativeHost.h"

namespace Talemoot {
namespace {

using fixtures::FakeNarrativeHost;

// An automatic quest that counts its hooks.
class CountingQuest : public QuestAutoData {
public:
    // The hooks are const, so the counters must be mutable to be changed from inside them.
    mutable int loads = 0, updates = 0, starts = 0, completes = 0;
    void OnLoad() const override { ++loads; }
    void Update() const override { ++updates; }
    void OnStart() const override { ++starts; }
    void OnComplete() const override { ++completes; }
};

std::shared_ptr<QuestData> Quest(const std::string& id) {
    auto q = std::make_shared<QuestData>();
    q->quest_id = id;
    return q;
}

// A blank region has its own meaning, shown by the tests below: a blank start is never met, a
// blank end is met at once.
std::shared_ptr<CountingQuest> AutoQuest(const std::string& id, const std::string& start, const std::string& end) {
    auto q = std::make_shared<CountingQuest>();
    q->quest_id = id;
    q->region_start = start;
    q->region_end = end;
    return q;
}

std::vector<std::string> Ids(const QuestData::List& list) {
    std::vector<std::string> ids;
    for (const auto& q : list) ids.push_back(q->quest_id);
    return ids;
}

class QuestDataTest : public ::testing::Test {
protected:
    // The host is a member, so it exists before this body runs, and the destructor unloads the
    // record before the host goes away.
    QuestDataTest() { NarrativeData::NewGame("player"); }
    ~QuestDataTest() override { NarrativeData::Unload(); }
    // One idle frame of the manager: the automatic rules with the player.
    void IdleFrame() { QuestAutoData::UpdateAll(host.Player()); }
    FakeNarrativeHost host;
};

TEST(QuestDataNoManagerTest, ListsAreEmptyChangesDoNothingQueriesReadTheRecord) {
    // Set straight in the table, because without a manager the quest's own Start and Complete
    // would change nothing.
    NarrativeData::NewGame("player")->quests_status.Set("q1", 2);
    auto q = Quest("q1");
    QuestData::Load(q);
    EXPECT_TRUE(QuestData::GetAll().empty());
    EXPECT_EQ(QuestData::Get("q1"), nullptr);
    EXPECT_TRUE(QuestData::GetAllStarted().empty());
    // The record itself would accept a failure from 2 and move to 3, so the 2 read below shows
    // that the call never reached it.
    q->Fail();
    q->AddQuestProgress("wood", 1);
    EXPECT_EQ(q->GetQuestStatus(), 2);
    EXPECT_TRUE(q->IsCompleted());
    EXPECT_EQ(q->GetQuestProgress("wood"), 0);
    NarrativeData::Unload();
    // With no record at all, the status reads 0, just as for a quest that was never started.
    EXPECT_EQ(q->GetQuestStatus(), 0);
}

TEST_F(QuestDataTest, OperationsGoThroughTheManager) {
    auto q = Quest("q1");
    q->Start();
    EXPECT_TRUE(q->IsActive());
    q->AddQuestProgress("wood", 2);
    q->AddQuestProgress("wood", 2);
    EXPECT_EQ(q->GetQuestProgress("wood"), 4);
    q->SetQuestProgress("wood", 1);
    // Setting replaces the count of 4 instead of adding to it, and the record is read directly to
    // show that the quest's calls end up there.
    EXPECT_EQ(NarrativeData::Get()->GetQuestProgress("q1", "wood"), 1);
    q->Complete();
    q->Fail();   // the manager fails only an active quest
    EXPECT_TRUE(q->IsCompleted());
    EXPECT_EQ(host.notices, (std::vector<std::string>{"start q1", "complete q1"}));
}

TEST_F(QuestDataTest, LoadListsOnceAndRunsOnLoadEveryTime) {
    auto a = AutoQuest("a", "", "");
    QuestData::Load(a);
    QuestData::Load(a);
    EXPECT_EQ(host.quests.size(), 1u);
    EXPECT_EQ(a->loads, 2);
    EXPECT_EQ(QuestData::Get("a"), a);
    // Ids are matched with case, so "A" does not find "a".
    EXPECT_EQ(QuestData::Get("A"), nullptr);
}

TEST_F(QuestDataTest, ListsByStateFollowTheQuestListOrder) {
    const char* ids[] = {"done", "never", "active", "failed", "cancelled", "active2"};
    for (const char* id : ids) QuestData::Load(Quest(id));
    NarrativeData& data = *NarrativeData::Get();
    // Status 1 is active, 2 completed and 3 failed. The quest "never" gets no entry, and the lists
    // must treat it like the stored 0 of "cancelled".
    data.quests_status.Set("done", 2);
    data.quests_status.Set("active", 1);
    data.quests_status.Set("failed", 3);
    data.quests_status.Set("cancelled", 0);
    data.quests_status.Set("active2", 1);
    using V = std::vector<std::string>;
    EXPECT_EQ(Ids(QuestData::GetAllActive()), (V{"active", "active2"}));
    EXPECT_EQ(Ids(QuestData::GetAllStarted()), (V{"done", "active", "failed", "active2"}));
    EXPECT_EQ(Ids(QuestData::GetAllActiveOrCompleted()), (V{"done", "active", "active2"}));
    EXPECT_EQ(Ids(QuestData::GetAllActiveOrFailed()), (V{"active", "failed", "active2"}));
    EXPECT_EQ(QuestData::GetAll().size(), 6u);
}

TEST_F(QuestDataTest, AutomaticQuestStartsInItsStartRegionAndEndsInItsEndRegion) {
    auto q = AutoQuest("q1", "gate", "mill");
    QuestData::Load(q);

    IdleFrame();
    EXPECT_EQ(q->GetQuestStatus(), 0);

    host.player_inside = {"gate"};
    IdleFrame();
    EXPECT_EQ(q->GetQuestStatus(), 1);
    EXPECT_EQ(q->starts, 1);
    EXPECT_EQ(q->updates, 0);   // the frame that started it did not run it

    IdleFrame();
    EXPECT_EQ(q->GetQuestStatus(), 1);
    EXPECT_EQ(q->updates, 1);

    host.player_inside = {"mill"};
    IdleFrame();
    EXPECT_EQ(q->GetQuestStatus(), 2);
    EXPECT_EQ(q->completes, 1);

    host.player_inside = {"gate", "mill"};
    IdleFrame();   // completed quests are left alone
    EXPECT_EQ(q->starts, 1);
    // The second update came from the frame that completed the quest, so the hook still runs on
    // that frame. The frame after completion adds none.
    EXPECT_EQ(q->updates, 2);
    EXPECT_EQ(host.notices, (std::vector<std::string>{"start q1", "complete q1"}));
}

TEST_F(QuestDataTest, BlankEndCompletesOnTheFirstIdleFrameAfterTheStart) {
    // A single space counts as blank, so no region is needed to finish. Completion still waits for
    // the frame after the start.
    auto q = AutoQuest("q1", "gate", " ");
    QuestData::Load(q);
    host.player_inside = {"gate"};
    IdleFrame();
    EXPECT_TRUE(q->IsActive());
    IdleFrame();
    EXPECT_TRUE(q->IsCompleted());
}

TEST_F(QuestDataTest, BlankStartNeverStartsByItselfButEndsByItsRegionOnceStarted) {
    auto q = AutoQuest("q1", "", "mill");
    QuestData::Load(q);
    // The empty name is listed among the player's regions, so a plain lookup of the blank start
    // would find it. The quest must stay at 0 all the same.
    host.player_inside = {"", "mill"};
    IdleFrame();
    EXPECT_EQ(q->GetQuestStatus(), 0);
    q->Start();
    IdleFrame();
    EXPECT_TRUE(q->IsCompleted());
}

TEST_F(QuestDataTest, CancelledQuestStartsAgainWhileThePlayerStaysInTheStartRegion) {
    auto q = AutoQuest("q1", "gate", "mill");
    QuestData::Load(q);
    host.player_inside = {"gate"};
    IdleFrame();
    // Cancelling returns the status to 0, the same as never started, so the start rule applies
    // again on the next frame.
    q->Cancel();
    EXPECT_EQ(q->GetQuestStatus(), 0);
    IdleFrame();
    EXPECT_TRUE(q->IsActive());
    EXPECT_EQ(q->starts, 2);
}

TEST_F(QuestDataTest, NoPlayerMeetsNoRegion) {
    auto q = AutoQuest("q1", "gate", "mill");
    // Both regions count as entered, so only the null player can make the two answers false.
    host.player_inside = {"gate", "mill"};
    EXPECT_FALSE(q->AreStartConditionsMet(nullptr));
    EXPECT_FALSE(q->AreConditionsMet(nullptr));
    // With a blank end there is no region to test, so even a null player meets the condition.
    q->region_end = "";
    EXPECT_TRUE(q->AreConditionsMet(nullptr));
}

}  // namespace
}  // namespace Talemoot
