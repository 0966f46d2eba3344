#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/Text.h"
#include "tests/tillora/ui/fx/fixtures/FxAssets.h"
#include "tests/tillora/ui/slots/fixtures/SlotWorld.h"
#include "tillora/core/actions/MAction.h"
#include "tillora/core/data/GroupData.h"
#include "tillora/core/seams/ItemEffectServices.h"
#include "tillora/core/seams/PointerServices.h"
#include "tillora/player/controls/PlayerControls.h"
#include "tillora/ui/fx/ItemDragFX.h"
#include "tillora/ui/fx/ItemFeedback.h"
#include "tillora/ui/fx/ItemMergeFX.h"
#include "tillora/ui/fx/ItemSelectedFX.h"
#include "tillora/world/selectable/Selectable.h"

namespace Tillora {
namespace {

using fixtures::SlotWorld;
using platform::Ref;
using platform::SceneObject;
using platform::Vector3;

// A merge onto the well's group that can run or not, as the test says.
class WaterMerge : public MAction {
public:
    bool allowed = true;
    bool CanDoAction(PlayerCharacterServices&, const ActionSlot&, SelectableServices*) const override { return allowed; }
};

// A pointer over every selectable.
class HoverAll : public PointerServices {
public:
    HoverAll() { SetPointer(this); }
    ~HoverAll() override { SetPointer(nullptr); }
    HoverAll(const HoverAll&) = delete;
    HoverAll& operator=(const HoverAll&) = delete;
    std::vector<SelectableServices*> RaycastList() const override { return {}; }
    bool IsInRaycast(const SelectableServices&) const override { return true; }
    bool IsMovingMouse(float) const override { return false; }
    Vector3 RayOrigin() const override { return {}; }
    Vector3 GetPointingPos() const override { return {}; }
    bool IsMouseHold() const override { return false; }
};

// Player 0 with a bucket in the first cell of its inventory panel, a well of the water group, the
// effects' templates and the interface's effects behind the seam.
class HintWorld {
public:
    SlotWorld g;
    std::shared_ptr<WaterMerge> fill = std::make_shared<WaterMerge>();
    std::shared_ptr<platform::Sprite> bucket_icon =
        platform::Sprite::Create(std::make_shared<platform::Texture2D>(4, 4, platform::Color(0, 0, 1, 1)));
    ItemSlotPanel* panel = nullptr;
    PlayerControls* controls = nullptr;
    HoverAll pointer;

    HintWorld() {
        fixtures::InstallFxAssets(g.world);
        auto water = std::make_shared<GroupData>();
        fill->merge_target = water;
        fill->title = "Fill";
        auto bucket = g.definitions.Item("bucket");
        bucket->icon = bucket_icon;
        bucket->actions.push_back(fill);
        g.definitions.Load();
        ItemFeedback::Install();
        controls = &g.world.CreateObject("Controls").AddComponent<PlayerControls>();
        panel = &g.Panel("Main", InventoryType::Inventory, "player_0", 2);
        panel->GetInventory()->AddItemAt("bucket", 0, 1, 0, "b");
        water_group = water;
    }
    ~HintWorld() { SetItemEffects(nullptr); }
    HintWorld(const HintWorld&) = delete;
    HintWorld& operator=(const HintWorld&) = delete;

    Selectable& Well(Vector3 at) {
        SceneObject& o = g.world.CreateObject("Well");
        o.SetActive(false);
        o.transform().SetPosition(at);
        auto& s = o.AddComponent<Selectable>();
        s.groups.push_back(water_group);
        o.SetActive(true);
        return s;
    }
    ItemSlot& Bucket() { return SlotWorld::Cell(*panel, 0); }

    // A cursor effect of the kind with its icon group, icon and title.
    template <class FX>
    FX& Cursor() {
        SceneObject& o = g.world.CreateObject("Cursor");
        o.SetActive(false);
        auto& fx = o.AddComponent<FX>();
        SceneObject& group = g.world.CreateObject("Group", &o);
        fx.icon_group = &group;
        fx.icon = &group.AddComponent<platform::SpriteRenderer>();
        fx.title = &g.world.CreateObject("Title", &group).AddComponent<platform::Text>();
        o.SetActive(true);
        return fx;
    }

private:
    std::shared_ptr<GroupData> water_group;
};

ItemMergeFX* HintOf(const Selectable& select) {
    for (SceneObject* root : select.world().roots()) {
        if (root->name != "FX") continue;
        for (ItemMergeFX* fx : root->GetComponentsInChildren<ItemMergeFX>(true)) {
            if (fx->target.get() == &select) return fx;
        }
    }
    return nullptr;
}

bool Shown(const Ref<SceneObject>& group) { return group && group->activeSelf(); }

TEST(ItemMergeFX, ShowsTheSelectedItemsMergeOverItsObjectAndGoesWithIt) {
    HintWorld w;
    Selectable& well = w.Well({3, 0, 0});
    w.g.Frame();
    ItemMergeFX* hint = HintOf(well);
    ASSERT_NE(hint, nullptr) << "made under the shared FX object";
    Ref<ItemMergeFX> alive(hint);
    EXPECT_FALSE(Shown(hint->icon_group)) << "nothing is selected";

    w.panel->OnClick(&w.Bucket());
    w.g.world.Step(0.02f);
    EXPECT_TRUE(Shown(hint->icon_group));
    EXPECT_EQ(hint->icon->sprite, w.bucket_icon);
    EXPECT_LT(Vector3::Distance(hint->transform().position(), {3, 0, 0}), 0.001f);

    w.fill->allowed = false;
    w.g.world.Step(0.02f);
    EXPECT_FALSE(Shown(hint->icon_group)) << "a merge that cannot run shows nothing";

    w.g.world.Destroy(well.gameObject());
    w.g.world.StepFrames(3, 0.02f);
    EXPECT_FALSE(alive) << "the hint ends with its object";
}

struct CursorCase {
    const char* name;
    bool drag;          // the drag effect, else the selected-slot effect
    float well_distance;
    bool gamepad;
    bool group_shown;
    bool title_shown;
    friend void PrintTo(const CursorCase& c, std::ostream* os) { *os << c.name; }
};

class ItemCursorFXCases : public ::testing::TestWithParam<CursorCase> {};

TEST_P(ItemCursorFXCases, ShowTheSlotInHandAndTheMergeTitle) {
    const CursorCase& c = GetParam();
    HintWorld w;
    w.Well({0, 0, c.well_distance});
    ItemCursorFX& fx = c.drag ? static_cast<ItemCursorFX&>(w.Cursor<ItemDragFX>()) : w.Cursor<ItemSelectedFX>();
    w.g.Frame();
    if (c.drag) w.Bucket().is_dragging = true;
    else w.panel->OnClick(&w.Bucket());
    w.controls->gamepad_controls = c.gamepad;
    w.g.world.StepFrames(8, 0.02f);   // past one refresh
    EXPECT_EQ(Shown(fx.icon_group), c.group_shown);
    EXPECT_EQ(fx.icon->sprite, w.bucket_icon);
    EXPECT_EQ(fx.title->enabled(), c.title_shown);
    EXPECT_EQ(fx.title->text, c.title_shown ? "Fill" : "");
    EXPECT_EQ(c.drag ? static_cast<ItemCursorFX*>(ItemDragFX::Get()) : ItemSelectedFX::Get(), &fx);
    w.Bucket().is_dragging = false;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ItemCursorFXCases,
    ::testing::Values(CursorCase{"DragNearShowsTheTitle", true, 1, false, true, true},
                      CursorCase{"DragOutOfUseRangeHidesTheTitle", true, 40, false, true, false},
                      CursorCase{"SelectedShowsTheTitleAtAnyDistance", false, 40, false, true, true},
                      CursorCase{"AGamepadHidesTheIcon", true, 1, true, false, true}),
    [](const ::testing::TestParamInfo<CursorCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Tillora
