#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "talemoot/demo/character/PlayerCharacterDemo.h"
#include "talemoot/display/dialogue/DialoguePanel.h"
#include "talemoot/display/quests/QuestPanel.h"
#include "talemoot/display/quests/QuestPanelLine.h"
#include "talemoot/narrative/events/DialogueMessage.h"
#include "talemoot/narrative/manager/NarrativeManager.h"
#include "talemoot/narrative/save/NarrativeData.h"
#include "talemoot/narrative/save/SaveSystem.h"
#include "tests/talemoot/demo/fixtures/DemoWorld.h"
#include "tests/talemoot/fixtures/NarrativeFolder.h"

namespace Talemoot::Demo {
namespace {

constexpr const char* kQuest = "mend_bridge";

bool SaidInHistory(const NarrativeData& record, const std::string& actor, const std::string& start) {
    return std::any_of(record.dialogue_history.begin(), record.dialogue_history.end(), [&](const DialogueMessageData& m) {
        return m.actor_id == actor && m.text.rfind(start, 0) == 0;
    });
}

// The recorded session of talk.input, then a restart on the save it made (load.input): Wren's
// question and the chosen answer, the value it set and the quest's state all come back from the
// file, the player leaves by the exit zone and comes back, and ends the quest with Wren.
TEST(NarrativeDemo, TalkChooseSaveRestartLoadLeaveAndComeBack) {
    Talemoot::fixtures::NarrativeFolder folder;
    {
        fixtures::DemoWorld demo("NarrativeDemo");
        bool asked = false, paused_while_asked = true, journal_listed = false;
        demo.Play("talk.input", 60, [&](long) {
            NarrativeManager* manager = NarrativeManager::Get();
            ASSERT_NE(manager, nullptr);
            const DialogueMessage* message = manager->GetCurrentMessage();
            if (message && message->text.rfind("The storm took", 0) == 0) {
                asked = true;
                PlayerCharacterDemo* player = PlayerCharacterDemo::Get();
                paused_while_asked = paused_while_asked && player && !player->IsMoving();
            }
            QuestPanel* journal = QuestPanel::Get();
            if (journal && journal->visible) {
                for (const auto& line : journal->lines) {
                    if (line && line->gameObject().activeSelf()) journal_listed = true;
                }
            }
        });
        EXPECT_TRUE(asked) << "the walk ended beside Wren and Space talked to her";
        EXPECT_TRUE(paused_while_asked);
        EXPECT_TRUE(journal_listed) << "J opened the journal on the active quest";
        NarrativeData* record = NarrativeData::Get();
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->GetCustomInt("wren_mood"), 2) << "the first answer";
        EXPECT_EQ(record->GetQuestStatus(kQuest), 1);
        EXPECT_EQ(record->GetQuestProgress(kQuest, "driftwood"), 1) << "the pond's driftwood";
        EXPECT_TRUE(SaidInHistory(*record, "wren", "Wonderful!"));
        EXPECT_EQ(NarrativeData::FileLoaded(), "morning");
        EXPECT_TRUE(SaveSystem::DoesFileExist("morning")) << "saved under the chosen name";
    }

    // Quit: nothing of the first run stays in memory but the files.
    NarrativeData::Unload();
    platform::StoredSettings::Reload();
    fixtures::DemoWorld demo("NarrativeDemo");
    bool in_meadow = false, back_in_village = false;
    demo.Play("load.input", 60, [&](long frame) {
        if (frame == 60) {
            // Loaded and the scene restarted on the record: all is back from the file.
            const NarrativeData* record = NarrativeData::Get();
            ASSERT_NE(record, nullptr);
            EXPECT_EQ(NarrativeData::FileLoaded(), "morning");
            EXPECT_EQ(record->GetCustomInt("wren_mood"), 2);
            EXPECT_EQ(record->GetQuestStatus(kQuest), 1);
            EXPECT_EQ(record->GetQuestProgress(kQuest, "driftwood"), 1);
            EXPECT_TRUE(SaidInHistory(*record, "wren", "The storm took"));
            EXPECT_TRUE(SaidInHistory(*record, "wren", "Wonderful!"));
        }
        if (demo.world.activeSceneName() == "NarrativeDemoMeadow") in_meadow = true;
        if (in_meadow && demo.world.activeSceneName() == "NarrativeDemo") back_in_village = true;
    });
    EXPECT_TRUE(in_meadow) << "the exit zone led to the meadow";
    EXPECT_TRUE(back_in_village) << "and the meadow's back";
    const NarrativeData* record = NarrativeData::Get();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->GetQuestStatus(kQuest), 2) << "Wren took the driftwood";
    EXPECT_TRUE(SaidInHistory(*record, "wren", "You found it!"));
}

// click.input: a click on the open grass (no interface there, no dialogue open) walks the player
// to the point under the pointer.
TEST(NarrativeDemo, AClickOnTheGrassWalksThePlayerThere) {
    Talemoot::fixtures::NarrativeFolder folder;
    fixtures::DemoWorld demo("NarrativeDemo");
    platform::Vector3 target;
    bool ordered = false;
    demo.Play("click.input", 150, [&](long) {
        PlayerCharacterDemo* player = PlayerCharacterDemo::Get();
        if (player && player->auto_move && !ordered) {
            ordered = true;
            target = player->auto_move_target;
        }
    });
    ASSERT_TRUE(ordered);
    EXPECT_GT(target.x, 1) << "to the right";
    EXPECT_LT(target.z, 0) << "toward the camera";
    const PlayerCharacterDemo* player = PlayerCharacterDemo::Get();
    ASSERT_NE(player, nullptr);
    EXPECT_LT(platform::Vector3::Distance(player->transform().position(), target), 0.35f);
}

}  // namespace
}  // namespace Talemoot::Demo
