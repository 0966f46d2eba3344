/*
 * Replays a recorded input script against the bridge scene at a fixed 60 steps a second and checks
 * the quest, the trade and the pausing of the game. Input is applied before each step, and the
 * current message is looked at after it, because the dialogue is closed again by the time the loop
 * ends. Gold and item counts are compared with those taken before the replay.
 */
#include <gtest/gtest.h>

#include "app/runner/ScriptedInput.h"
#include "talemoot/narrative/events/DialogueMessage.h"
#include "tests/talemoot/tillora/fixtures/BridgeScene.h"
#include "tillora/core/data/ItemData.h"
#include "tillora/core/save/PlayerCharacterData.h"
#include "tillora/player/inventory/PlayerCharacterInventory.h"

namespace Talemoot {
namespace {

// An unknown id gives -1, so a missing item cannot pass for a count of none.
int Count(const Tillora::PlayerCharacterInventory& inventory, const char* id) {
    const Tillora::ItemData* item = Tillora::ItemData::Get(id);
    return item ? inventory.CountItem(item) : -1;
}

// The recorded session of trade.input: two clicks on the miller, each walking the player up to
// him, the first starting the quest and the second trading a mushroom and 5 coins for grain.
TEST(NarrativeFarm, TheRecordedSessionTakesTheQuestAndMakesTheTrade) {
    fixtures::BridgeScene scene;
    auto& inventory = *scene.Player().gameObject().GetComponent<Tillora::PlayerCharacterInventory>();
    const int mushrooms = Count(inventory, "mushroom"), grain = Count(inventory, "grain");
    // The trade costs 5, so the check for 7 at the end depends on this start: 12 - 5 = 7.
    ASSERT_EQ(scene.Player().Data()->gold, 12);

    ScriptedInput input(platform::InputScript::Load(FARM_SOURCE_DIR "/tests/talemoot/tillora/trade.input"));
    bool offered = false, thanked = false, paused_while_talking = true;
    // The 60 extra frames, one second of play, leave time for the last dialogue to close after the
    // final recorded input.
    while (input.frame() <= input.lastFrame() + 60) {
        input.BeforeFrame(scene.world);
        scene.world.Step(1.0f / 60.0f);
        const DialogueMessage* message = scene.Manager().GetCurrentMessage();
        if (!message) continue;
        // Searching backwards from position 0 can match only at the start of the text, so this is
        // a prefix test. Once true, the flag stays true.
        offered = offered || message->text.rfind("Good day!", 0) == 0;
        thanked = thanked || message->text.rfind("A fair trade!", 0) == 0;
        // Starts true and is judged only in frames that show a message; one unpaused frame among
        // them makes it false for good.
        paused_while_talking = paused_while_talking && scene.Game().IsPaused();
    }
    EXPECT_TRUE(offered) << "the first click walked the player to the miller and used him";
    EXPECT_TRUE(thanked) << "the second click, with a mushroom and the purse's 12 coins";
    EXPECT_TRUE(paused_while_talking);
    EXPECT_FALSE(scene.Game().IsPaused()) << "the closed dialogue gave the game back";
    EXPECT_EQ(NarrativeData::Get()->GetQuestStatus("grain_trade"), 2);
    EXPECT_EQ(scene.Player().Data()->gold, 7);
    EXPECT_EQ(Count(inventory, "mushroom"), mushrooms - 1);
    EXPECT_EQ(Count(inventory, "grain"), grain + 1);
}

}  // namespace
}  // namespace Talemoot
