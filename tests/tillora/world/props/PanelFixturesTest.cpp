/*
 * Checks that a shop keeper and a mixing pot ask the interface for the right panel with the right
 * contents. Both reach it through the one interface set by SetInterface, which FakePanels takes
 * over for its lifetime while it stores the arguments of the last request. With no interface set,
 * or a pot without a uid, a log entry is the only outcome. The tests rely on that order: the shop
 * is opened once before the fake exists, and the pot without a uid is used before the good one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/log/LogCapture.h"
#include "tests/tillora/fixtures/FakePlayerCharacter.h"
#include "tillora/core/ids/UniqueID.h"
#include "tillora/core/seams/InterfaceServices.h"
#include "tillora/world/props/MixingPot.h"
#include "tillora/world/props/ShopNPC.h"
#include "tillora/world/selectable/Selectable.h"

namespace Tillora {
namespace {

// The interface's shop and mixing panels, recording what they were asked to show.
class FakePanels : public InterfaceServices {
public:
    // The interface is a single global pointer, so it is cleared again in the destructor and
    // cannot point at a fake that is gone. Two fakes at once would displace each other.
    FakePanels() { SetInterface(this); }
    ~FakePanels() override { SetInterface(nullptr); }
    FakePanels(const FakePanels&) = delete;
    FakePanels& operator=(const FakePanels&) = delete;

    bool IsBlockingPanelOpened() const override { return false; }
    bool IsFullPanelOpened() const override { return false; }
    bool IsPointerOverInterface(const platform::Vector2&) const override { return false; }
    std::optional<platform::Vector3> SlotWorldPosition(InventoryType, int) const override { return std::nullopt; }
    bool ShowShop(PlayerCharacterServices& player, const std::string& title, const std::vector<const ItemData*>& items,
                  const GroupData* sell_group) override {
        shop_player = &player;
        shop_title = title;
        shop_items = items;
        shop_buys = sell_group;
        // True tells the caller that a panel was shown.
        return true;
    }
    bool ShowMixing(PlayerCharacterServices& player, platform::SceneObject& pot, const std::string& uid) override {
        mix_player = &player;
        mix_pot = &pot;
        mix_uid = uid;
        return true;
    }

    PlayerCharacterServices* shop_player = nullptr;
    std::string shop_title;
    std::vector<const ItemData*> shop_items;
    const GroupData* shop_buys = nullptr;
    PlayerCharacterServices* mix_player = nullptr;
    platform::SceneObject* mix_pot = nullptr;
    std::string mix_uid;
};

TEST(ShopKeeperOpen, OpensTheShopForTheNearestPlayerWithItsItemsInOrderAndOnlyLogsWithoutAPanel) {
    platform::World world;
    auto seeds = std::make_shared<ItemData>();
    auto hoe = std::make_shared<ItemData>();
    auto crops = std::make_shared<GroupData>();
    ShopNPC& shop = world.CreateObject("Keeper").AddComponent<ShopNPC>();
    shop.title = "Seeds and tools";
    shop.items = {seeds, hoe};
    shop.sell_group = crops;

    platform::LogCapture log;
    // 30 away is a long way for a player, yet within the 999 that OpenShop searches when it is
    // given nobody.
    fixtures::FakePlayerCharacter far(0, {30, 0, 0});
    shop.OpenShop(far);
    EXPECT_TRUE(log.Contains("No shop panel"));

    FakePanels panels;
    shop.OpenShop();
    EXPECT_EQ(panels.shop_player, &far) << "the nearest within 999";
    // Added at a distance of 2, after the first player, so picking this one shows that distance
    // decides and not the order of registration.
    fixtures::FakePlayerCharacter near(1, {2, 0, 0});
    shop.OpenShop();
    EXPECT_EQ(panels.shop_player, &near);
    EXPECT_EQ(panels.shop_title, "Seeds and tools");
    // The panel gets plain pointers while the shop keeps shared ownership, so they stay valid only
    // as long as the definitions do.
    EXPECT_EQ(panels.shop_items, (std::vector<const ItemData*>{seeds.get(), hoe.get()}));
    EXPECT_EQ(panels.shop_buys, crops.get());
}

TEST(MixingPotUse, OpensTheMixingPanelOnItsUidAndWithoutAUidLogsTheErrorAndOpensNothing) {
    platform::World world;
    fixtures::FakePlayerCharacter cook(0);
    FakePanels panels;
    platform::LogCapture log;

    platform::SceneObject& bare = world.CreateObject("BarePot");
    Selectable& bare_select = bare.AddComponent<Selectable>();
    bare.AddComponent<MixingPot>();
    platform::SceneObject& obj = world.CreateObject("Pot");
    // The uid is set before the first frame, so it is in place by the time the pot starts.
    obj.AddComponent<UniqueID>().unique_id = "pot1";
    Selectable& select = obj.AddComponent<Selectable>();
    auto& pot = obj.AddComponent<MixingPot>();
    // One frame lets the pots start and listen to their Selectable; the uses below depend on it.
    world.Step(0.02f);

    bare_select.Use(cook, {0, 0, 0});
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "You must generate the UID to use the mixing pot feature."));
    // No other pot has been used so far, so a null here proves that the failed use opened nothing.
    EXPECT_EQ(panels.mix_pot, nullptr);

    select.Use(cook, {0, 0, 0});
    EXPECT_EQ(panels.mix_player, &cook);
    EXPECT_EQ(panels.mix_pot, &obj);
    EXPECT_EQ(panels.mix_uid, "pot1");
    EXPECT_EQ(pot.GetSelectable(), &select);
}

}  // namespace
}  // namespace Tillora
