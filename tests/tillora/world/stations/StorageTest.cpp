/*
 * Checks how chests get their content and how they open. In its first frames a chest with a uid
 * creates a storage inventory under that uid and fills it with its starting items, drawing loot
 * against its probability; after a reload the inventory found in the save is kept as it is.
 * Opening a chest passes its uid and size to the panel registered for the player. A chest without
 * a uid has no inventory and logs an error instead.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/log/LogCapture.h"
#include "tests/tillora/fixtures/FakePlayerCharacter.h"
#include "tests/tillora/world/fixtures/StationWorld.h"
#include "tillora/core/data/LootData.h"
#include "tillora/core/save/InventoryData.h"
#include "tillora/core/seams/PlayerInterfaceServices.h"

namespace Tillora {
namespace {

std::shared_ptr<LootData> Loot(const std::shared_ptr<ItemData>& item, int quantity, float probability) {
    auto loot = std::make_shared<LootData>();
    loot->item = item;
    loot->quantity = quantity;
    loot->probability = probability;
    return loot;
}

// Dereferences the result directly, so the chest must have run its first frames before this is
// called.
InventoryData& ChestContent(const std::string& uid) { return *InventoryData::Get(InventoryType::Storage, uid); }

TEST(StorageChest, FillsItsStartingItemsOnceAndKeepsItsInventoryAcrossAReload) {
    fixtures::StationWorld s;
    s.w.g.Data().SetCustomInt("unrelated", 1);
    // A plain item adds one unit, while a loot entry adds its quantity if the draw passes.
    s.MakeChest("chest-1", {s.ore, Loot(s.ingot, 2, 0), Loot(s.wood, 3, 1)});
    s.w.g.Run(0.04f);
    ASSERT_TRUE(InventoryData::Exists("chest-1"));
    InventoryData& content = ChestContent("chest-1");
    EXPECT_EQ(content.type, InventoryType::Storage);
    EXPECT_EQ(content.CountItem("ore"), 1);
    EXPECT_EQ(content.CountItem("ingot"), 0) << "probability 0";
    EXPECT_EQ(content.CountItem("wood"), 3);
    // Slot 0 holds the ore because it is the first of the starting items.
    content.RemoveItemAt(0, 1);   // the ore taken out through the panel
    // Four ingots, a number the starting list could not produce, so finding them after the reload
    // proves that the saved content was kept.
    content.AddItem("ingot", 4, 0, "ingots");

    s.w.Reload();
    s.MakeChest("chest-1", {s.ore, Loot(s.ingot, 2, 0), Loot(s.wood, 3, 1)});
    s.w.g.Run(0.04f);
    InventoryData& reloaded = ChestContent("chest-1");
    EXPECT_EQ(reloaded.CountItem("ore"), 0) << "starting items come once per uid";
    EXPECT_EQ(reloaded.CountItem("ingot"), 4);
    EXPECT_EQ(reloaded.CountItem("wood"), 3);
}

// The draw includes both 0 and 1: a probability of 0 never passes, one of 1 always does.
TEST(StorageChest, LootDrawsAtTheEndsOfTheRangeFollowTheirProbability) {
    struct Case {
        float probability;
        float r;
        bool added;
    };
    int n = 0;
    // A draw passes when it is not above the probability: 0.5 against 0.5 adds the loot, 0.51 does
    // not. The first case shows the exception, since a draw of 0 does not pass a probability of 0
    // although the two are equal.
    for (const Case& c : {Case{0, 0, false}, Case{0, 1, false}, Case{1, 1, true}, Case{1, 0, true},
                          Case{0.5f, 0.5f, true}, Case{0.5f, 0.51f, false}}) {
        fixtures::StationWorld s;
        const float r = c.r;
        Storage::SetRandomSource([r] { return r; });
        // A fresh uid for each case, since starting items are handed out once per uid.
        const std::string uid = "chest-" + std::to_string(++n);
        s.MakeChest(uid, {Loot(s.wood, 2, c.probability)});
        s.w.g.Run(0.04f);
        EXPECT_EQ(ChestContent(uid).CountItem("wood"), c.added ? 2 : 0) << "p " << c.probability << " r " << c.r;
    }
}

// A panel that is registered for one player id during its lifetime and notes what it was asked to
// show. ShowStorage returns true to report that the request was taken.
class StorageHud : public PlayerInterfaceServices {
public:
    explicit StorageHud(int player_id) { PlayerInterfaces().Add(player_id, *this); }
    ~StorageHud() override { PlayerInterfaces().Remove(*this); }
    StorageHud(const StorageHud&) = delete;
    StorageHud& operator=(const StorageHud&) = delete;

    std::string shown;
    std::optional<Slot> SelectedSlot() const override { return std::nullopt; }
    void CancelSelection() override {}
    bool IsBuildMode() const override { return false; }
    std::optional<platform::Vector3> GoldCounterWorldPosition() const override { return std::nullopt; }
    bool ShowStorage(PlayerCharacterServices&, const std::string& uid, int size) override {
        shown = uid + " " + std::to_string(size);
        return true;
    }
};

TEST(StorageChest, OpensThePlayersPanelAndLogsWhenItHasNoUidOrThereIsNoPanel) {
    fixtures::StationWorld s;
    fixtures::FakePlayerCharacter player(0);
    Storage& chest = s.MakeChest("chest-1", {s.ore});
    Storage& loose = s.MakeChest("", {s.ore});
    s.w.g.Run(0.04f);
    EXPECT_FALSE(InventoryData::Exists("")) << "a chest without uid gets no inventory";

    platform::LogCapture log;
    chest.OpenStorage(player);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "No storage panel")) << "nothing fills the panel yet";
    {
        // The block limits the panel's lifetime; its destructor takes it out of the registry
        // again.
        StorageHud hud(0);
        chest.OpenStorage(player);
        EXPECT_EQ(hud.shown, "chest-1 10");
        log.Clear();
        loose.OpenStorage(player);
        EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "You must generate the UID to use the storage feature."));
        // Still the text of the first chest, so the one without a uid did not reach the panel.
        EXPECT_EQ(hud.shown, "chest-1 10");
    }
    EXPECT_EQ(Storage::GetNearest({0, 0, 0}, 1), &chest) << "the first of equal candidates";
    // Both chests stand 5 units from this point, and the range has to be greater than the
    // distance.
    EXPECT_EQ(Storage::GetNearest({0, 0, 5}, 5), nullptr) << "nothing at exactly the range";
}

}  // namespace
}  // namespace Tillora
