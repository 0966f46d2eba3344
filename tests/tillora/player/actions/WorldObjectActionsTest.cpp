/*
 * Tries attack, destroy and take on objects in the world and judges each by what it leaves behind:
 * a target on the player, a dead destructible after a delay, or an item where a character stood.
 * Each action also meets an object or a situation it can't handle, and must then change nothing or
 * not be offered. GoatPen prepares the take tests by tying a live character to a saved record
 * through a shared uid.
 */
#include <gtest/gtest.h>

#include <memory>

#include "tests/tillora/fixtures/FakePlayerCharacter.h"
#include "tests/tillora/player/fixtures/InventoryWorld.h"
#include "tests/tillora/player/fixtures/OrdersWorld.h"
#include "tillora/core/ids/UniqueID.h"
#include "tillora/core/save/PlayerCharacterData.h"
#include "tillora/player/actions/ActionAttack.h"
#include "tillora/player/actions/ActionDestroy.h"
#include "tillora/player/actions/ActionTake.h"
#include "tillora/player/seams/PlayerCombatPart.h"
#include "tillora/world/characters/Character.h"
#include "tillora/world/destruct/Destructible.h"

namespace Tillora {
namespace {

using platform::Vector3;

TEST(ActionAttack, SendsThePlayerAfterTheObjectsDestructibleOnly) {
    fixtures::OrdersWorld w;
    auto attack = std::make_shared<ActionAttack>();
    Selectable& wolf = w.Object("Wolf", {0, 0, 4}, attack);
    Destructible& body = wolf.gameObject().AddComponent<Destructible>();
    Selectable& stone = w.Object("Stone", {2, 0, 4}, attack);
    PlayerCharacter& player = w.Player({0, 0, 0}, [](PlayerCharacter& p) { p.gameObject().AddComponent<fixtures::CountingCombat>(); });
    w.Run(0.1f);

    // The offer doesn't depend on a Destructible; without one, DoAction simply leaves the player's
    // target null.
    EXPECT_TRUE(attack->CanDoAction(player, stone));
    attack->DoAction(player, stone);
    EXPECT_EQ(player.GetAutoAttackTarget(), nullptr) << "nothing to strike";
    attack->DoAction(player, wolf);
    // The target is the Destructible component itself, not the Selectable that was used.
    EXPECT_EQ(player.GetAutoAttackTarget(), &body);
}

TEST(ActionDestroy, KillsHalfASecondAfterTheUseAndIsNotOfferedOnceDead) {
    fixtures::OrdersWorld w;
    auto destroy = std::make_shared<ActionDestroy>();
    destroy->animation = "Smash";
    Selectable& crate = w.Object("Crate", {0, 0, 1}, destroy);
    Destructible& d = crate.gameObject().AddComponent<Destructible>();
    d.destroy_delay = 5;   // still there to be asked once dead
    Selectable& bush = w.Object("Bush", {2, 0, 1}, destroy);
    fixtures::FakePlayerCharacter player(0);
    w.Run(0.1f);

    EXPECT_TRUE(destroy->IsAuto());
    EXPECT_FALSE(destroy->CanDoAction(player, bush)) << "no destructible";
    ASSERT_TRUE(destroy->CanDoAction(player, crate));
    destroy->DoAction(player, crate);
    EXPECT_EQ(player.anims, (std::vector<std::string>{"Smash"}));
    EXPECT_EQ(player.actions, 1);
    // The two runs sit on either side of the half second: 0.4 s is too early and 0.6 s in total is
    // past it, with 0.1 s to spare so that frame steps don't decide the result.
    w.Run(0.4f);
    EXPECT_FALSE(d.dead);
    w.Run(0.2f);
    EXPECT_TRUE(d.dead);
    EXPECT_FALSE(destroy->CanDoAction(player, crate));
}

// A tamed goat of the save, standing beside the player: its definition gives back `item`.
struct GoatPen {
    fixtures::InventoryWorld w;
    std::shared_ptr<ItemData> token = w.Item("goat_token");
    std::shared_ptr<CharacterData> goat = std::make_shared<CharacterData>();
    Character* character = nullptr;
    std::string uid;

    GoatPen() {
        token->durability = 7;
        goat->id = "goat";
        goat->take_item_data = token;
        w.Spawn();
        // The record comes first because it hands out the uid, which the scene object must carry
        // for the two to belong together.
        uid = w.Data().AddCharacter("goat", "", Vector3Data(2, 0, 2), QuaternionData(platform::Quaternion::identity))->uid;
        platform::SceneObject& o = w.world.CreateObject("Goat");
        // Kept inactive until the components, `data` and `was_spawned` are in place, so the
        // character is never active half built.
        o.SetActive(false);
        o.AddComponent<UniqueID>().unique_id = uid;
        o.AddComponent<Selectable>();
        o.AddComponent<Destructible>();
        character = &o.AddComponent<Character>();
        character->data = goat;
        character->was_spawned = true;
        o.SetActive(true);
        w.world.Step(0.02f);
    }
    Selectable& Select() const { return *character->GetSelectable(); }
};

TEST(ActionTake, ACharacterIsGivenBackAsItsItemAndCountsOneKillPerPlayer) {
    // Here only so that a second player exists: one take must count as a kill for both id 0 and id
    // 1.
    GoatPen pen;
    fixtures::FakePlayerCharacter other(1);
    // A Ref turns false when its object is destroyed; a plain pointer would be left dangling and
    // could not be checked.
    platform::Ref<platform::SceneObject> goat = &pen.character->gameObject();
    ActionTake take;
    ASSERT_TRUE(take.CanDoAction(*pen.w.body, pen.Select()));
    take.DoAction(*pen.w.body, pen.Select());

    EXPECT_EQ(pen.w.Main().CountItem("goat_token"), 1);
    auto given = pen.w.Main().GetItem(0);
    ASSERT_NE(given, nullptr);
    EXPECT_FLOAT_EQ(given->durability, 7) << "the item's own durability";
    // The item takes over the character's uid, so the animal keeps its identity while carried.
    EXPECT_EQ(given->uid, pen.uid);
    EXPECT_FALSE(goat) << "the character is gone";
    EXPECT_EQ(pen.w.Data().GetCharacter(pen.uid), nullptr) << "its record with it";
    // Object and record are gone as soon as the action returns; the kill counts are read after one
    // more step and must be exactly 1.
    pen.w.world.Step(0.02f);
    EXPECT_EQ(PlayerCharacterData::Get(0)->GetKillCount("goat"), 1);
    EXPECT_EQ(PlayerCharacterData::Get(1)->GetKillCount("goat"), 1);
}

// The parameter picks the obstacle: true fills the inventory, false removes the item to give back.
class ActionTakeRefused : public testing::TestWithParam<bool> {};

// Without room in any inventory, or without an item to give back, the character stays.
TEST_P(ActionTakeRefused, LeavesTheCharacterAndItsRecord) {
    GoatPen pen;
    if (GetParam()) {
        // The filler is not the token, so the token can't slip into a stack that is already there.
        fixtures::InventoryWorld::Fill(pen.w.Main(), *pen.w.Item("hay", 1));
        // "hay" was defined after the pen was built, so the definitions are loaded again to
        // include it.
        pen.w.defs.Load();
    } else {
        pen.goat->take_item_data = nullptr;
    }
    ActionTake take;
    // Run without asking CanDoAction, so it is DoAction itself that must refuse before anything is
    // removed.
    take.DoAction(*pen.w.body, pen.Select());
    EXPECT_NE(pen.w.Data().GetCharacter(pen.uid), nullptr);
    EXPECT_FALSE(pen.Select().IsDestroyed());
    EXPECT_EQ(pen.w.Main().CountItem("goat_token"), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, ActionTakeRefused, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "NoRoom" : "NoTakeItem"; });

}  // namespace
}  // namespace Tillora
