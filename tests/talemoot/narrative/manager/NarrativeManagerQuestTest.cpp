/*
 * Checks how the manager moves quests between their states, both by direct calls and by the
 * automatic rules that run frame by frame. The scene subscribes to the four quest notifications
 * and writes them to one log, so a refused move shows up as a missing entry. The automatic quests
 * depend on where the player stands and on whether an event is running.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "talemoot/narrative/actors/Region.h"
#include "talemoot/narrative/quests/QuestAutoData.h"
#include "tests/talemoot/narrative/fixtures/NarrativeScene.h"

namespace Talemoot {
namespace {

// The manager with its quest notifications logged ("start camp") and a 4 x 4 region "camp" at
// (10, 0, 0).
class QuestScene : public fixtures::NarrativeScene {
public:
    std::vector<std::string> log;

    // The listeners capture this, so the scene has to stay at one address while the manager can
    // still notify.
    QuestScene() {
        manager->onQuestStart.Add([this](const QuestData* q) { log.push_back("start " + q->quest_id); });
        manager->onQuestComplete.Add([this](const QuestData* q) { log.push_back("complete " + q->quest_id); });
        manager->onQuestFail.Add([this](const QuestData* q) { log.push_back("fail " + q->quest_id); });
        manager->onQuestCancel.Add([this](const QuestData* q) { log.push_back("cancel " + q->quest_id); });
        platform::SceneObject& object = world.CreateObject("Camp");
        object.transform().SetPosition({10, 0, 0});
        // Centred on x = 10, the box spans x 8 to 12 and z -2 to 2, so the player at (10, 0, 1) is
        // inside.
        object.AddComponent<platform::BoxCollider>().size = {4, 4, 4};
        object.AddComponent<Region>().region_id = "camp";
    }

    template <class T>
    std::shared_ptr<T> Quest(const std::string& id) {
        auto quest = std::make_shared<T>();
        quest->quest_id = id;
        QuestData::Load(quest);
        return quest;
    }
};

// Ten calls yield four log entries. A cancelled quest may start again, a completed one may not.
TEST(NarrativeManagerQuestTest, StatusMovesOnlyFromActiveAndEachMoveIsAnnounced) {
    QuestScene scene;
    auto quest = scene.Quest<QuestData>("wood");
    scene.manager->CompleteQuest(*quest);   // never started
    scene.manager->StartQuest(*quest);
    scene.manager->StartQuest(*quest);      // already active
    scene.manager->CancelQuest(*quest);
    scene.manager->CompleteQuest(*quest);   // cancelled
    scene.manager->StartQuest(*quest);
    scene.manager->CompleteQuest(*quest);
    scene.manager->StartQuest(*quest);      // completed
    scene.manager->FailQuest(*quest);       // completed: the manager, unlike the record, refuses
    scene.manager->StartQuest(nullptr);
    EXPECT_EQ(scene.log, (std::vector<std::string>{"start wood", "cancel wood", "start wood", "complete wood"}));
    EXPECT_EQ(scene.manager->GetQuestStatus(*quest), 2);
    // Progress adds up, 2 + 2 = 4, and is still accepted after completion; the saved data holds
    // the same number.
    scene.manager->AddQuestProgress(*quest, "logs", 2);
    scene.manager->AddQuestProgress(*quest, "logs", 2);
    EXPECT_EQ(scene.manager->GetQuestProgress(*quest, "logs"), 4);
    EXPECT_EQ(NarrativeData::Get()->GetQuestProgress("wood", "logs"), 4);
}

TEST(NarrativeManagerQuestTest, AnAutomaticQuestStartsInItsRegionAndEndsByItsRule) {
    QuestScene scene;
    auto camp = scene.Quest<QuestAutoData>("camp");
    camp->region_start = "camp";
    auto home = scene.Quest<QuestAutoData>("home");
    home->region_end = "camp";   // no start region: started by hand, ends in the camp

    scene.Frames(3);
    EXPECT_TRUE(scene.log.empty());
    // This spot is also the end region of "home", but that quest is not active yet, so the log
    // gains just "start camp".
    scene.player->transform().SetPosition({10, 0, 1});
    scene.Frames();
    EXPECT_EQ(scene.log, (std::vector<std::string>{"start camp"}));
    scene.Frames();   // a blank end region: completes at the next idle frame
    EXPECT_EQ(scene.log.back(), "complete camp");

    platform::SceneObject& busy = scene.EventObject("Busy");
    scene.Line(busy, "Wait here");
    scene.manager->StartEvent(&scene.Finish(busy, NarrativeEventType::Manual));
    // The player already stands in the end region, so the running event alone keeps "home" from
    // completing.
    home->Start();
    scene.Frames(3);   // nothing automatic while an event runs
    EXPECT_EQ(scene.log.back(), "start home");
    scene.manager->StopDialogue();
    scene.RunOut();
    EXPECT_EQ(scene.log.back(), "complete home");
}

}  // namespace
}  // namespace Talemoot
