/*
 * Checks what ends or changes a player's state: arriving from a walk, a walk order during an
 * action, sleep without a target, a new day and a pause. Two recorder components stand in for the
 * inventory and attribute parts. They are added to the body's object in its setup callback and
 * note the calls the character makes on them. The tests set the character's public fields
 * directly, step the world by a frame or more where needed, and then read the state back.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/tillora/fixtures/GameWorld.h"
#include "tests/tillora/player/fixtures/BodyWorld.h"
#include "tillora/core/save/InventoryData.h"
#include "tillora/core/seams/PlayerInventoryServices.h"
#include "tillora/player/seams/PlayerAttributePart.h"

namespace Tillora {
namespace {

using platform::Vector3;

// An inventory part that records the drops it is asked for.
class DropRecorder : public platform::Behaviour, public PlayerInventoryServices {
public:
    // Slot numbers in call order, so a repeated drop would show as a second entry.
    std::vector<int> drops;

    // The other members refuse, return nothing or do nothing, so DropItem alone leaves a trace.
    bool CanTakeItem(const ItemData&, int) const override { return false; }
    InventoryData* ValidInventory(const ItemData&, int) override { return nullptr; }
    int CountItem(const ItemData&) const override { return 0; }
    void GainItem(const ItemData&, int, const Vector3&) override {}
    void GainItem(InventoryData&, const ItemData&, int) override {}
    void TakeItem(const ItemData&, int) override {}
    void TakeItem(std::shared_ptr<WorldItem>) override {}
    void AutoTakeItem(std::shared_ptr<WorldItem>) override {}
    void EquipItem(InventoryData&, int) override {}
    void UnequipItem(EquipSlot) override {}
    void RemoveEquipItem(EquipSlot) override {}
    void EatItem(InventoryData&, int) override {}
    void DropItem(InventoryData&, int slot) override { drops.push_back(slot); }
    void CombineItems(InventoryData&, int, InventoryData&, int) override {}
};

// An attribute part that records what it resets.
class ResetRecorder : public platform::Behaviour, public PlayerAttributePart {
public:
    std::vector<AttributeType> resets;
    // Multipliers of 1 leave speed and attack unscaled.
    float GetSpeedMult() const override { return 1; }
    float GetAttackMult() const override { return 1; }
    void ResetAttribute(AttributeType type) override { resets.push_back(type); }
};

TEST(PlayerCharacterStateTest, AFloorWalkOfAFifthOfAUnitEndsAtTheNextFrameAndHandsOverTheSlot) {
    fixtures::BodyWorld w;
    InventoryData inventory(InventoryType::Inventory, "player_0");
    DropRecorder* recorder = nullptr;
    // The recorder is created inside the callback, so the pointer is captured by reference to
    // bring it out to the test.
    PlayerCharacter& player = w.Player({0, 0, 0}, [&recorder](PlayerCharacter& p) {
        recorder = &p.gameObject().AddComponent<DropRecorder>();
    });
    w.Run(0.3f);
    player.MoveTo({0.2f, 0, 0});
    // The slot and its inventory are attached to the walk that MoveTo has just started. The target
    // is only 0.2 away, so one 0.02 s frame ends the walk and passes slot 3 to DropItem once.
    player.auto_move_drop = 3;
    player.auto_move_drop_inventory = &inventory;
    w.Run(0.02f);
    EXPECT_FALSE(player.IsAutoMove());
    EXPECT_EQ(recorder->drops, std::vector<int>{3});
}

TEST(PlayerCharacterStateTest, AWalkCancelsACancellableActionButNotAPlainOne) {
    fixtures::BodyWorld w;
    PlayerCharacter& player = w.Player({0, 0, 0});
    w.Run(0.3f);
    player.SetDoingAction(true);   // plain
    player.MoveTo({3, 0, 0});
    w.Run(0.1f);
    EXPECT_TRUE(player.IsDoingAction());
    EXPECT_NEAR(player.transform().position().x, 0, 0.01f) << "an action holds the body still";

    // The earlier MoveTo is still pending, so making the action cancellable is enough: the next
    // frame drops the action and the body sets off without a second order.
    player.can_cancel_action = true;
    w.Run(0.02f);
    EXPECT_FALSE(player.IsDoingAction());
    w.Run(1);
    EXPECT_GT(player.transform().position().x, 1);
}

TEST(PlayerCharacterStateTest, SleepEndsWithoutASleepTargetAndTheGameSpeedGoesBack) {
    fixtures::GameWorld g;
    TheGame& game = g.Start("Meadow");
    PlayerCharacter& player = fixtures::PlacePlayer(g.world, {0, 0, 0}, [](PlayerCharacter&) {});
    // Sleep is switched on by the flag alone, with no sleep target, so the next frame ends it and
    // brings the speed from 8 back to 1.
    player.is_sleep = true;
    game.SetGameSpeedMultiplier(8);
    g.Run(0.02f);
    EXPECT_FALSE(player.IsSleeping());
    EXPECT_FLOAT_EQ(game.speed_multiplier, 1);

    // The speed is raised again to show that StopSleep on a waking player leaves it at 8 and does
    // not reset it.
    game.SetGameSpeedMultiplier(8);
    player.StopSleep();   // not sleeping: nothing
    EXPECT_FLOAT_EQ(game.speed_multiplier, 8);
}

TEST(PlayerCharacterStateTest, ANewDayResetsHealthThenEnergyAndAPauseStopsTheBody) {
    fixtures::GameWorld g;
    TheGame& game = g.Start("Meadow");
    ResetRecorder* attributes = nullptr;
    PlayerCharacter& player = fixtures::PlacePlayer(g.world, {0, 0, 0}, [&attributes](PlayerCharacter& p) {
        attributes = &p.gameObject().AddComponent<ResetRecorder>();
    });
    g.Run(0.04f);
    game.onNewDay.Invoke();
    // Comparing whole vectors checks the order and also that nothing else was reset.
    EXPECT_EQ(attributes->resets, (std::vector<AttributeType>{AttributeType::Health, AttributeType::Energy}));

    // No frame runs between setting the velocity and reading it, so it is the Pause call itself
    // that clears it.
    player.rigid->SetVelocity({0, -5, 0});
    game.Pause();
    EXPECT_EQ(player.rigid->velocity(), Vector3::zero);
}

}  // namespace
}  // namespace Tillora
