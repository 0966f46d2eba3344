/*
 * Tests a mixing pot and a storage chest through the panels that show them, including what
 * survives saving and loading. The contents of both are storage inventories looked up by the
 * object's uid, so a test can fill a pot before its panel opens and find the same stacks after a
 * reload. Opening goes through the UI, followed by frames and a refresh so that the cells are
 * current. The last tests use the same world for the storage panel, which opens for a uid and
 * closes by distance.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/tillora/ui/shop/fixtures/PanelWorld.h"
#include "tillora/core/save/PlayerData.h"
#include "tillora/ui/hub/TheUI.h"
#include "tillora/ui/slots/MixingPanel.h"
#include "tillora/ui/slots/StoragePanel.h"
#include "tillora/world/props/MixingPot.h"

namespace Tillora {
namespace {

using fixtures::SlotWorld;

// The game's mixing panel template beside the HUD and a pot whose one recipe, jam, takes two
// berries; the pot stands where the player is.
class MixingPanelTest : public ::testing::Test {
protected:
    // The definitions are loaded before the template and the pot are added, and the closing frames
    // let both start up before a test opens the panel.
    void SetUp() override {
        berry = w.g->definitions.Item("berry");
        w.g->definitions.Item("stone");
        jam = w.g->definitions.Item("jam");
        // Listing the berry twice is how the recipe asks for two units.
        jam->craft_items = {berry, berry};
        w.g->definitions.Load();
        panel = w.Add("MixingPanel.json").GetComponent<MixingPanel>();
        platform::SceneObject& o = w.Fixture("pot-1");
        pot = &o.AddComponent<MixingPot>();
        pot->recipes = {jam};
        w.Frames();
    }
    // A failed assertion here ends only this helper and marks the test as failed; the calling test
    // runs on.
    void Open() {
        ASSERT_TRUE(TheUI::Get()->ShowMixing(w.Player(), pot->gameObject(), "pot-1"));
        w.Frames();
        SlotWorld::Refresh();
    }
    static std::string Pot() { return SlotWorld::Contents("pot-1", InventoryType::Storage); }

    fixtures::PanelWorld w;
    std::shared_ptr<ItemData> berry, jam;
    MixingPanel* panel = nullptr;
    MixingPot* pot = nullptr;
};

TEST_F(MixingPanelTest, AMixTakesOnlyWhatTheRecipeNeedsOfAStack) {
    InventoryData::Get(InventoryType::Storage, "pot-1")->AddItemAt("berry", 0, 5, 0, "b");
    Open();
    ASSERT_TRUE(panel->mix_button->interactable);
    // The recipe takes two units out of the stack and not the stack itself: 5 - 2 leaves 3.
    panel->OnClickMix();
    EXPECT_EQ(Pot(), "0 berryx3");
    EXPECT_EQ(panel->result_slot->GetItem(), jam.get());
    EXPECT_FALSE(panel->mix_button->interactable) << "a waiting jam blocks the next mix";

    // Taking the jam moves it to the player's main inventory and frees the result slot, which
    // lifts the block. The 3 berries left cover the 2 needed.
    panel->OnClickResult(panel->result_slot.get());
    EXPECT_EQ(w.Main()->CountItem("jam"), 1);
    EXPECT_FALSE(panel->result_slot->GetItem());
    EXPECT_TRUE(panel->mix_button->interactable) << "three berries pay for another";
}

TEST_F(MixingPanelTest, AMixSpreadOverCellsTakesFromEachInTurn) {
    auto pot_inventory = InventoryData::Get(InventoryType::Storage, "pot-1");
    pot_inventory->AddItemAt("berry", 0, 1, 0, "b1");
    pot_inventory->AddItemAt("berry", 2, 3, 0, "b2");
    Open();
    // Cell 0 gives its only berry and is emptied, then cell 2 gives one of its three, so two
    // remain there.
    panel->OnClickMix();
    EXPECT_EQ(Pot(), "2 berryx2");
}

TEST_F(MixingPanelTest, TheMixButtonNeedsARecipeThePotCanPay) {
    auto pot_inventory = InventoryData::Get(InventoryType::Storage, "pot-1");
    pot_inventory->AddItemAt("berry", 0, 1, 0, "b");
    pot_inventory->AddItemAt("stone", 1, 4, 0, "s");
    Open();
    EXPECT_FALSE(panel->CanMix());
    EXPECT_FALSE(panel->mix_button->interactable);
    // Called directly, past the disabled button, so the method itself has to refuse. One berry is
    // one short of the recipe, and the four stones do not count towards it.
    panel->OnClickMix();
    EXPECT_EQ(Pot(), "0 berryx1, 1 stonex4") << "a refused mix uses nothing";
    EXPECT_FALSE(panel->result_slot->GetItem());
}

TEST_F(MixingPanelTest, AMixedUnitWaitsInTheSaveUnderItsPotThroughAReload) {
    InventoryData::Get(InventoryType::Storage, "pot-1")->AddItemAt("berry", 0, 2, 0, "b");
    Open();
    panel->OnClickMix();
    // The jam is left in the result slot when the panel closes, so it has to be kept somewhere
    // other than the panel.
    panel->Hide(true);
    ASSERT_TRUE(PlayerData::Get()->Save());
    ASSERT_TRUE(PlayerData::Load("player"));

    // Another pot shows nothing of it.
    platform::SceneObject& other = w.Fixture("pot-2");
    // Given the same recipe on purpose: only the uid differs, so an empty result slot shows that
    // the waiting jam belongs to pot-1.
    other.AddComponent<MixingPot>().recipes = {jam};
    w.Frames();
    ASSERT_TRUE(TheUI::Get()->ShowMixing(w.Player(), other, "pot-2"));
    w.Frames();
    EXPECT_FALSE(panel->result_slot->GetItem());
    panel->Hide(true);

    Open();
    ASSERT_EQ(panel->result_slot->GetItem(), jam.get()) << "the jam survived the reload";
    panel->OnClickResult(panel->result_slot.get());
    EXPECT_EQ(w.Main()->CountItem("jam"), 1);
    panel->Hide(true);
    // Opening once more fetches the result anew. If taking the jam had cleared only the cell, it
    // would show up here a second time.
    Open();
    EXPECT_FALSE(panel->result_slot->GetItem()) << "taken once, gone for good";
}

TEST_F(MixingPanelTest, AStorageKeepsItsItemsAcrossAReload) {
    platform::SceneObject& chest = w.Fixture("chest-1");
    (void)chest;
    w.Frames();
    auto* storage = StoragePanel::Get(0);
    ASSERT_NE(storage, nullptr) << "the HUD's storage panel serves player 0";
    w.Main()->AddItemAt("berry", 0, 4, 0, "b");
    ASSERT_TRUE(PlayerInterfaces().Get(0)->ShowStorage(w.Player(), "chest-1", 6));
    w.Frames();
    SlotWorld::Refresh();
    EXPECT_TRUE(TheUI::Get()->IsBlockingPanelOpened());
    auto& hand = w.g->PanelOf<InventoryPanel>();
    // The swap is called on the receiving panel, with its own cell as the target. Cell 3 is empty,
    // so all four berries move over.
    storage->SwapItems(&SlotWorld::Cell(hand, 0), &SlotWorld::Cell(*storage, 3));
    EXPECT_EQ(SlotWorld::Contents("chest-1", InventoryType::Storage), "3 berryx4");
    storage->Hide(true);
    EXPECT_FALSE(TheUI::Get()->IsBlockingPanelOpened());
    EXPECT_EQ(storage->GetStorageUID(), "") << "unbound when hidden";

    ASSERT_TRUE(PlayerData::Get()->Save());
    ASSERT_TRUE(PlayerData::Load("player"));
    ASSERT_TRUE(PlayerInterfaces().Get(0)->ShowStorage(w.Player(), "chest-1", 6));
    // The check that follows reads the panel's cells and not the records, so they need a refresh
    // after the reload.
    w.Frames();
    SlotWorld::Refresh();
    EXPECT_EQ(SlotWorld::Cell(*storage, 3).GetItem(), berry.get());
    EXPECT_EQ(SlotWorld::Cell(*storage, 3).GetQuantity(), 4);
    // None may be left in the player's inventory, or the move would have been saved as a copy.
    EXPECT_EQ(w.Main()->CountItem("berry"), 0);
}

TEST_F(MixingPanelTest, AStorageClosesWhenThePlayerWalksOff) {
    w.Fixture("chest-1", 1.0f);   // with the player's interact range of 1: 2 m, closing beyond 2.4 m
    w.Frames();
    auto* storage = StoragePanel::Get(0);
    // The test character's position is a plain field that can be set at will. The cast is to a
    // reference, so it throws if the player is of another type.
    auto& body = dynamic_cast<fixtures::FakePlayerCharacter&>(w.Player());
    ASSERT_TRUE(PlayerInterfaces().Get(0)->ShowStorage(w.Player(), "chest-1", 6));
    // 2.3 m is past the 2 m reach but short of the 2.4 m at which the panel closes, so it stays
    // open.
    body.position = platform::Vector3(2.3f, 0, 0);
    w.Frames();
    EXPECT_TRUE(storage->IsVisible());
    body.position = platform::Vector3(2.5f, 0, 0);
    w.Frames();
    EXPECT_FALSE(storage->IsVisible());
}

}  // namespace
}  // namespace Tillora
