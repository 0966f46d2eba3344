/*
 * Runs narrative conditions and effects against the farm player's inventory and purse, both
 * through the seam Game() and through a trade event of the scene. Trade takes the mushroom and
 * grain assets from that event's own conditions and effects, so the tests follow the content
 * instead of naming items. A test sets stock and gold first, then checks the conditions or
 * triggers the effects, and reads the outcome back from the inventory and the player's save data.
 */
#include <gtest/gtest.h>

#include <memory>

#include "talemoot/narrative/conditions/NarrativeCondition.h"
#include "talemoot/narrative/effects/NarrativeEffect.h"
#include "talemoot/narrative/seams/NarrativeGame.h"
#include "tests/talemoot/tillora/fixtures/BridgeScene.h"
#include "tillora/core/data/ItemData.h"
#include "tillora/core/save/PlayerCharacterData.h"
#include "tillora/player/inventory/PlayerCharacterInventory.h"

namespace Talemoot {
namespace {

// The miller's trade: the conditions read the player's mushrooms and gold, the effects take a
// mushroom and 5 gold and give a sack of grain.
struct Trade : fixtures::BridgeScene {
    // The base class has built the scene by the time these references are bound, so they can look
    // up its objects.
    NarrativeEvent& trade = Event("MillerTrade");
    Tillora::PlayerCharacterInventory& inventory = *Player().gameObject().GetComponent<Tillora::PlayerCharacterInventory>();
    std::shared_ptr<const platform::DataAsset> mushroom, grain;

    // An asset stays null when no component of the wanted type is found. The quest is started
    // before a test triggers the effects, and the trade test then expects its status to be 2.
    Trade() {
        for (NarrativeCondition* condition : trade.gameObject().GetComponents<NarrativeCondition>())
            if (condition->type == NarrativeConditionType::HasItem) mushroom = condition->value_data;
        for (NarrativeEffect* effect : Effects())
            if (effect->type == NarrativeEffectType::GainItem) grain = effect->value_data;
        NarrativeData::Get()->StartQuest("grain_trade");
    }
    std::vector<NarrativeEffect*> Effects() const { return Object("Events/MillerTrade/Trade").GetComponents<NarrativeEffect>(); }
    const Tillora::ItemData* Item(const std::shared_ptr<const platform::DataAsset>& asset) const {
        return dynamic_cast<const Tillora::ItemData*>(asset.get());
    }
    int& Gold() const { return Player().Data()->gold; }
    // Sets the stock rather than adding to it: whatever is held goes first, and a count of 0 stops
    // there.
    void SetMushrooms(int count) {
        inventory.RemoveItem(Item(mushroom), inventory.CountItem(Item(mushroom)));
        if (count > 0) inventory.GainItem(Item(mushroom), count);
    }
};

TEST(TilloraGame, TheStartEventFilledThePurseOfTheRealPlayer) {
    fixtures::BridgeScene scene;
    ASSERT_NE(Game(), nullptr);
    EXPECT_EQ(scene.Player().Data()->gold, 12);
    EXPECT_EQ(Game()->GetGold(scene.PlayerActor().gameObject()), 12);
    EXPECT_EQ(Game()->Day(), 1);
}

TEST(TilloraGame, TheTradeHoldsOnlyWithAMushroomAndFiveGold) {
    Trade scene;
    ASSERT_TRUE(scene.mushroom && scene.grain);
    struct Case { int mushrooms, gold; bool holds; };
    // Both limits are inclusive: 1 mushroom with 5 gold is enough, while 4 gold fails even with 2
    // mushrooms.
    for (const Case c : {Case{1, 5, true}, Case{3, 40, true}, Case{0, 40, false}, Case{2, 4, false}, Case{0, 0, false}}) {
        scene.SetMushrooms(c.mushrooms);
        scene.Gold() = c.gold;
        EXPECT_EQ(Game()->CountItem(scene.PlayerActor().gameObject(), *scene.mushroom), c.mushrooms);
        EXPECT_EQ(scene.trade.AreConditionsMet(&scene.PlayerActor()), c.holds) << c.mushrooms << " mushrooms, " << c.gold << " gold";
    }
}

TEST(TilloraGame, TheTradeTakesAMushroomAndFiveGoldAndGivesGrain) {
    Trade scene;
    scene.SetMushrooms(2);
    scene.Gold() = 7;
    const int grain_before = scene.inventory.CountItem(scene.Item(scene.grain));
    for (NarrativeEffect* effect : scene.Effects()) effect->Trigger(&scene.PlayerActor());
    EXPECT_EQ(scene.inventory.CountItem(scene.Item(scene.mushroom)), 1);
    EXPECT_EQ(scene.inventory.CountItem(scene.Item(scene.grain)), grain_before + 1);
    EXPECT_EQ(scene.Gold(), 2);
    EXPECT_EQ(NarrativeData::Get()->GetQuestStatus("grain_trade"), 2);

    // Gold never goes below nothing.
    for (NarrativeEffect* effect : scene.Effects()) effect->Trigger(&scene.PlayerActor());
    // 2 gold is left from the first round; taking 5 more would give -3, and the purse stops at 0.
    EXPECT_EQ(scene.Gold(), 0);
}

// An actor on an object without a player character is measured as nothing and changed in nothing.
TEST(TilloraGame, AnObjectWithoutAPlayerCharacterReadsZeroAndKeepsItsGold) {
    Trade scene;
    platform::SceneObject& miller = scene.Miller().gameObject();
    EXPECT_EQ(Game()->CountItem(miller, *scene.mushroom), 0);
    EXPECT_EQ(Game()->GetGold(miller), 0);
    const int gold = scene.Gold();
    for (NarrativeEffect* effect : scene.Effects()) effect->Trigger(&scene.Miller());
    EXPECT_EQ(scene.Gold(), gold);
}

}  // namespace
}  // namespace Talemoot
