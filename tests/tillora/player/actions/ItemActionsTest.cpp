/*
 * Runs item actions on inventory cells that may no longer match their inventory. Cell carries what
 * a panel showed, while the inventory holds what is really there; several tests pass an outdated
 * cell and check that gold, loot and splits follow what is held. InventoryWorld supplies the
 * items, the player and the save data, and Units totals the stacks so a test can tell whether
 * anything was created or lost. In each test the items are registered before the player is
 * spawned.
 */
#include <gtest/gtest.h>

#include "platform/random/Random.h"
#include "tests/tillora/player/fixtures/InventoryWorld.h"
#include "tillora/core/data/GroupData.h"
#include "tillora/core/data/LootData.h"
#include "tillora/core/save/PlayerCharacterData.h"
#include "tillora/core/seams/ItemEffectServices.h"
#include "tillora/player/actions/ActionCut.h"
#include "tillora/player/actions/ActionDrop.h"
#include "tillora/player/actions/ActionGoldCoin.h"
#include "tillora/player/actions/ActionLearn.h"
#include "tillora/player/actions/ActionOpen.h"
#include "tillora/player/actions/ActionSplit.h"

namespace Tillora {
namespace {

using fixtures::InventoryWorld;

// The cell as its panel drew it: the item and quantity it shows at an index of the inventory.
ActionSlot Cell(InventoryData& inventory, int index, const ItemData& item, int shown) {
    // The shown quantity comes from the caller and is not compared with the inventory, which is
    // how the tests build stale cells. The cell keeps pointers, so inventory and item must outlive
    // it.
    return ActionSlot{&inventory, index, shown, &item, false};
}

int Units(const InventoryData& inventory) {
    int units = 0;
    // A slot may be listed with a null record, which counts as 0.
    for (const auto& [slot, record] : inventory.items) units += record ? record->quantity : 0;
    return units;
}

TEST(ActionSplitTest, HalfOfTheStackGoesToTheFirstEmptySlotWithANewUid) {
    InventoryWorld w;
    auto rope = w.Item("rope");
    w.Spawn();
    w.Main().AddItemAt("rope", 0, 7, 2.5f, "rope-uid");
    // Takes slot 1, so the first empty slot is 2, and later serves as the stack too small to
    // split.
    w.Main().AddItemAt("rope", 1, 1, 0, "one");
    ActionSplit split;
    ASSERT_TRUE(split.CanDoAction(*w.body, Cell(w.Main(), 0, *rope, 7)));
    // Half rounds down: 7 / 2 = 3 units move and 4 stay. The moved stack keeps the durability of
    // 2.5 but gets a uid of its own, so the two records stay distinct.
    split.DoAction(*w.body, Cell(w.Main(), 0, *rope, 7));
    EXPECT_EQ(*w.Main().GetItem(0), InventoryItemData("rope", 4, 2.5f, "rope-uid")) << "the odd stack keeps the larger part";
    ASSERT_TRUE(w.Main().GetItem(2));
    EXPECT_EQ(w.Main().GetItem(2)->quantity, 3);
    EXPECT_FLOAT_EQ(w.Main().GetItem(2)->durability, 2.5f);
    EXPECT_NE(w.Main().GetItem(2)->uid, "rope-uid");

    EXPECT_FALSE(split.CanDoAction(*w.body, Cell(w.Main(), 1, *rope, 1))) << "a stack of one";
    // Slot 0 holds more than one rope, so only the lack of an empty slot can refuse the split.
    InventoryWorld::Fill(w.Main(), *rope);
    EXPECT_FALSE(split.CanDoAction(*w.body, Cell(w.Main(), 0, *rope, 4))) << "no empty slot";
}

// A cell drawn before its inventory changed: what it shows is not what the inventory holds.
struct StaleCase {
    const char* name;
    const char* entry_item;   // at the cell's index now; "" for nothing
    // Set against the 25 the cell shows: 5 is fewer, but 30 of another item is more, so a check of
    // the quantity alone would let that case through.
    int entry_quantity;
    friend void PrintTo(const StaleCase& c, std::ostream* os) { *os << c.name; }
};

class StaleCell : public testing::TestWithParam<StaleCase> {};

TEST_P(StaleCell, SplitAndGoldCoinCreateNothing) {
    const StaleCase& c = GetParam();
    InventoryWorld w;
    auto coin = w.Item("coin", 100);
    w.Item("pebble", 100);
    w.Spawn();
    if (*c.entry_item) w.Main().AddItemAt(c.entry_item, 0, c.entry_quantity, 0, "now");
    const ActionSlot cell = Cell(w.Main(), 0, *coin, 25);   // shows 25 coins
    const int held = Units(w.Main());

    ActionGoldCoin gold;
    // Selecting already turns the coins held into gold and empties the slot, so the use that
    // follows finds nothing: 5 coins give 5 gold, not 10 and not the 25 shown.
    gold.DoSelectAction(*w.body, cell);
    gold.DoAction(*w.body, cell);
    const int coins = std::string(c.entry_item) == "coin" ? c.entry_quantity : 0;
    EXPECT_EQ(PlayerCharacterData::Get(0)->gold, coins) << "gold for the coins held, never for the ones shown";
    EXPECT_EQ(Units(w.Main()), held - coins);

    // The coins were spent above; putting them back restores the count in held for the split.
    if (coins > 0) w.Main().AddItemAt("coin", 0, coins, 0, "again");
    ActionSplit split;
    if (split.CanDoAction(*w.body, cell)) split.DoAction(*w.body, cell);
    split.DoAction(*w.body, cell);   // even a run without its test
    EXPECT_EQ(Units(w.Main()), held) << "a split moves units, it makes none";
    // With 5 coins the first split leaves 3 and moves 2, and the second leaves 2 and moves 1,
    // which makes three stacks. The single stack of pebbles stays one, and an empty inventory
    // stays empty.
    EXPECT_EQ(w.Main().items.Count(), std::string(c.entry_item) == "coin" ? 3u : *c.entry_item ? 1u : 0u)
        << "only the coins held are split, from 5 down to 2, 2 and 1";
}

INSTANTIATE_TEST_SUITE_P(Cells, StaleCell,
                         testing::Values(StaleCase{"FewerCoinsThanShown", "coin", 5},
                                         StaleCase{"TheStackIsGone", "", 0},
                                         StaleCase{"AnotherItemTookTheSlot", "pebble", 30}),
                         [](const testing::TestParamInfo<StaleCase>& info) { return std::string(info.param.name); });

TEST(ActionGoldCoinTest, ASlotOfCoinsBecomesGoldWhenUsedOrMerelySelected) {
    InventoryWorld w;
    auto coin = w.Item("coin", 100);
    w.Spawn();
    ActionGoldCoin gold;
    w.Main().AddItemAt("coin", 2, 25, 0, "c");
    // The whole slot is converted and gold adds up: 25 from using the first stack and 4 from
    // selecting the second make 29.
    gold.DoAction(*w.body, Cell(w.Main(), 2, *coin, 25));
    EXPECT_FALSE(w.Main().GetItem(2));
    EXPECT_EQ(PlayerCharacterData::Get(0)->gold, 25);
    w.Main().AddItemAt("coin", 2, 4, 0, "d");
    gold.DoSelectAction(*w.body, Cell(w.Main(), 2, *coin, 4));
    EXPECT_EQ(PlayerCharacterData::Get(0)->gold, 29);
}

// The coin effects asked for.
class CoinFlights : public ItemEffectServices {
public:
    struct Flight {
        platform::Vector3 from;
        std::string item;
        int player;
    };
    // Registers itself as the current effects and leaves none registered on destruction, so the
    // lifetimes of two such objects must not overlap.
    CoinFlights() { SetItemEffects(this); }
    ~CoinFlights() override { SetItemEffects(nullptr); }
    // Copying is off because the registered pointer refers to this one object.
    CoinFlights(const CoinFlights&) = delete;
    CoinFlights& operator=(const CoinFlights&) = delete;
    std::vector<Flight> flights;
    void TakeItem(const platform::Vector3&, const ItemData&, const InventoryData&, int) override {}
    void TakeCoin(const platform::Vector3& pos, const ItemData& item, int player_id) override {
        flights.push_back({pos, item.id, player_id});
    }
    void AddMergeHint(SelectableServices&) override {}
};

TEST(ActionGoldCoinTest, TheCoinsFlyFromTheCharacterOnlyWhenGoldWasGiven) {
    InventoryWorld w;
    auto coin = w.Item("coin", 100);
    w.Spawn();
    CoinFlights effects;
    ActionGoldCoin gold;
    gold.DoAction(*w.body, Cell(w.Main(), 2, *coin, 25));
    EXPECT_TRUE(effects.flights.empty()) << "a stale cell gives no gold and no flight";
    w.Main().AddItemAt("coin", 2, 25, 0, "c");
    gold.DoAction(*w.body, Cell(w.Main(), 2, *coin, 25));
    ASSERT_EQ(effects.flights.size(), 1u);
    EXPECT_LT(platform::Vector3::Distance(effects.flights[0].from, w.body->Position()), 0.001f);
    EXPECT_EQ(effects.flights[0].item, "coin");
    EXPECT_EQ(effects.flights[0].player, 0);
}

TEST(ActionLearnTest, LearnsTheListOfferedUntilAllIsLearnt) {
    // Both settings start from a fresh world, so what was learnt in the first round does not carry
    // over.
    for (bool destroy : {true, false}) {
        InventoryWorld w;
        auto book = w.Item("book");
        auto bread = w.Item("bread");
        auto jam = w.Item("jam");
        w.Spawn();
        w.Main().AddItemAt("book", 0, 2, 0, "b");
        ActionLearn learn;
        learn.destroy_on_learn = destroy;
        const ActionSlot cell = Cell(w.Main(), 0, *book, 2);
        EXPECT_FALSE(learn.CanDoAction(*w.body, cell)) << "an empty list is never offered";
        learn.learn_list = {bread, jam};
        // Knowing one of the two entries beforehand must not withdraw the offer; learning then
        // unlocks the other. One book of the 2 is spent only when destroy_on_learn is set.
        PlayerCharacterData::Get(0)->UnlockID("bread");
        ASSERT_TRUE(learn.CanDoAction(*w.body, cell)) << "jam is still to learn";

        learn.DoAction(*w.body, cell);
        EXPECT_TRUE(PlayerCharacterData::Get(0)->IsIDUnlocked("jam"));
        EXPECT_EQ(w.Main().GetItem(0)->quantity, destroy ? 1 : 2);
        EXPECT_FALSE(learn.CanDoAction(*w.body, cell)) << "nothing left to learn";
    }
}

TEST(ActionOpenTest, RemovesOneAndGivesItsItemsAndTheLootItsDrawsAllow) {
    InventoryWorld w;
    auto box = w.Item("box");
    auto nail = w.Item("nail");
    auto gem = w.Item("gem");
    auto dust = w.Item("dust");
    auto sure = std::make_shared<LootData>();
    sure->item = gem;
    sure->quantity = 2;
    sure->probability = 1;
    auto never = std::make_shared<LootData>();
    never->item = dust;
    never->probability = 0;
    w.Spawn();
    w.Main().AddItemAt("box", 0, 3, 0, "box");
    ActionOpen open;
    // The null entry must be skipped. Probabilities of 1 and 0 settle the two loot entries
    // whatever is drawn, short of a draw of exactly 0, and the seed makes the draws repeat.
    open.items = {nail, nullptr, sure, never};
    platform::Random::InitState(7);

    open.DoAction(*w.body, Cell(w.Main(), 0, *box, 3));
    EXPECT_EQ(w.Main().CountItem("box"), 2);
    EXPECT_EQ(w.Main().CountItem("nail"), 1);
    EXPECT_EQ(w.Main().CountItem("gem"), 2);
    EXPECT_EQ(w.Main().CountItem("dust"), 0) << "probability 0 gives only on a draw of exactly 0";

    // Takes the 2 boxes left by the first opening, so the slot is empty while the cell still shows
    // 2, and the nail count stays at 1.
    w.Main().RemoveItemAt(0, 2);
    open.DoAction(*w.body, Cell(w.Main(), 0, *box, 2));   // a stale cell: the boxes are gone
    EXPECT_EQ(w.Main().CountItem("nail"), 1);
}

TEST(ActionCutTest, OneItemBecomesACutItemAndTheToolStays) {
    InventoryWorld w;
    auto blade = std::make_shared<GroupData>();
    auto knife = w.Item("knife", 1);
    knife->groups = {blade};
    auto trunk = w.Item("log");
    auto plank = w.Item("plank", 1);
    auto& inventory = w.Spawn({5, 0, 5});
    w.Main().AddItemAt("log", 0, 3, 0, "l");
    w.Main().AddItemAt("knife", 1, 1, 0, "k");
    ActionCut cut;
    cut.merge_target = blade;
    cut.cut_item = plank;
    // The action takes the item to cut first and the tool second. It matches merge_target against
    // the second, so the swapped order is refused.
    const ActionSlot logs = Cell(w.Main(), 0, *trunk, 3);
    const ActionSlot tool = Cell(w.Main(), 1, *knife, 1);
    ASSERT_TRUE(cut.CanDoAction(*w.body, logs, tool));
    EXPECT_FALSE(cut.CanDoAction(*w.body, tool, logs)) << "a log is no blade";

    cut.DoAction(*w.body, logs, tool);
    EXPECT_EQ(w.Main().CountItem("log"), 2);
    EXPECT_EQ(w.Main().CountItem("knife"), 1);
    EXPECT_EQ(w.Main().CountItem("plank"), 1);

    // The knives take the empty slots, and cutting one of 2 logs leaves slot 0 occupied, so the
    // second plank finds no slot to go to.
    InventoryWorld::Fill(w.Main(), *knife);
    cut.DoAction(*w.body, logs, tool);
    EXPECT_EQ(w.Main().CountItem("log"), 1);
    EXPECT_EQ(w.DroppedQuantity("plank"), 1) << "with no room the plank lands at the character";
    EXPECT_EQ(inventory.CountItem(plank.get()), 1);
}

TEST(ActionDropTest, DropsTheSlotsStackIntoTheWorld) {
    InventoryWorld w;
    auto hay = w.Item("hay");
    w.Spawn();
    w.Main().AddItemAt("hay", 3, 6, 0, "hay-uid");
    ActionDrop drop;
    drop.DoAction(*w.body, Cell(w.Main(), 3, *hay, 6));
    EXPECT_FALSE(w.Main().GetItem(3));
    // The dropped record keeps the uid of the slot's stack, so it is found by that uid and holds
    // all 6 units.
    ASSERT_TRUE(w.Data().GetDroppedItem("hay-uid"));
    EXPECT_EQ(w.Data().GetDroppedItem("hay-uid")->quantity, 6);
    EXPECT_EQ(w.Created("Item hay"), 1);
}

}  // namespace
}  // namespace Tillora
