/*
 * Shows a tooltip for a selectable and checks its layout, its place and when it goes away. The
 * test world builds the canvas, the tooltip with its two layouts and a fake pointer, then runs two
 * frames so that everything has started. Set shows the tooltip at once; each later frame moves it
 * with the mouse and asks the pointer service whether it may stay. The tooltip and the pointer are
 * both reached through seams outside the world, which their owners clear when they go.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/World.h"
#include "platform/input/InputDriver.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tillora/core/data/CraftData.h"
#include "tillora/core/seams/PointerServices.h"
#include "tillora/core/seams/TooltipServices.h"
#include "tillora/ui/hub/TheUI.h"
#include "tillora/ui/widgets/TooltipUI.h"
#include "tillora/world/selectable/Selectable.h"

namespace Tillora {
namespace {

using platform::SceneObject;
using platform::Vector2;

// The pointer controller as the world sees it: which selectable lies under it, whether it moved.
class StillPointer : public PointerServices {
public:
    // Registers itself for as long as it lives, so only one should exist at a time.
    StillPointer() { SetPointer(this); }
    ~StillPointer() override { SetPointer(nullptr); }
    // A copy would clear the seam when it is destroyed, while the first pointer is still in use.
    StillPointer(const StillPointer&) = delete;
    StillPointer& operator=(const StillPointer&) = delete;

    const SelectableServices* under = nullptr;
    bool moving = false;
    std::vector<SelectableServices*> RaycastList() const override { return {}; }
    // Compared by address, so a null under means that the pointer is over nothing.
    bool IsInRaycast(const SelectableServices& s) const override { return &s == under; }
    bool IsMovingMouse(float) const override { return moving; }
    platform::Vector3 RayOrigin() const override { return {}; }
    platform::Vector3 GetPointingPos() const override { return {}; }
    bool IsMouseHold() const override { return false; }
};

// The interface canvas over the whole screen with the tooltip and both its layouts, and a
// selectable under a still pointer.
struct TooltipWorld {
    // Declared before the pointer and so destroyed after it: the pointer seam is already empty
    // while the objects go.
    platform::World world;
    StillPointer pointer;
    TooltipUI* tooltip = nullptr;
    Selectable* chest = nullptr;
    SceneObject* icon_group = nullptr;
    SceneObject* text_group = nullptr;

    TooltipWorld() {
        SceneObject& hub = world.CreateObject("Canvas");
        platform::RectTransform::Of(hub);
        hub.AddComponent<platform::Canvas>();
        hub.AddComponent<TheUI>();
        SceneObject& o = world.CreateObject("Tooltip", &hub);
        platform::RectTransform::Of(o);
        o.AddComponent<platform::CanvasGroup>();
        tooltip = &o.AddComponent<TooltipUI>();
        icon_group = &world.CreateObject("IconGroup", &o);
        text_group = &world.CreateObject("TextOnly", &o);
        // The widgets are created after the component, so they are wired by hand, before the first
        // frame runs.
        tooltip->icon_group = icon_group;
        tooltip->text_only_group = text_group;
        tooltip->title = &world.CreateObject("Title", icon_group).AddComponent<platform::Text>();
        tooltip->desc = &world.CreateObject("Desc", icon_group).AddComponent<platform::Text>();
        tooltip->icon = &world.CreateObject("Icon", icon_group).AddComponent<platform::Image>();
        tooltip->title2 = &world.CreateObject("Title2", text_group).AddComponent<platform::Text>();
        // No desc2: an absent widget is skipped.
        chest = &world.CreateObject("Chest").AddComponent<Selectable>();
        pointer.under = chest;
        // A known starting place for the mouse; the position test relies on these numbers.
        platform::InputDriver::Of(world).SetMousePosition({900, 500});
        world.StepFrames(2, 0.02f);
    }
    void Frame() { world.Step(0.02f); }
};

std::shared_ptr<CraftData> Definition(bool with_icon) {
    auto data = std::make_shared<CraftData>();
    data->title = "Chest";
    data->desc = "Keeps things";
    // An empty sprite is enough: only its presence selects the layout, and the test compares the
    // pointer.
    if (with_icon) data->icon = std::make_shared<platform::Sprite>();
    return data;
}

TEST(TooltipUI, ADefinitionWithoutAnIconShowsTheTextOnlyLayoutWithOneIconTheIconLayout) {
    TooltipWorld t;
    ASSERT_EQ(Tooltip(), t.tooltip) << "the world reaches it through its seam";
    // Both passes use the same tooltip, so the second one also shows that the text layout is
    // switched off again.
    for (bool with_icon : {false, true}) {
        auto data = Definition(with_icon);
        Tooltip()->Set(*t.chest, *data);
        EXPECT_TRUE(t.tooltip->IsVisible());
        EXPECT_EQ(t.tooltip->GetTarget(), t.chest);
        EXPECT_EQ(t.text_group->activeSelf(), !with_icon);
        EXPECT_EQ(t.icon_group->activeSelf(), with_icon);
        // The texts of both layouts are written whichever is shown, so the hidden one is checked
        // too.
        EXPECT_EQ(t.tooltip->title->text, "Chest");
        EXPECT_EQ(t.tooltip->title2->text, "Chest");
        EXPECT_EQ(t.tooltip->desc->text, "Keeps things");
        EXPECT_EQ(t.tooltip->icon->sprite, data->icon);
        t.tooltip->Hide(true);
    }
}

TEST(TooltipUI, StandsAtThePointerInTheCanvasAndFollowsIt) {
    TooltipWorld t;
    t.tooltip->Set(*t.chest, "Chest", "Keeps things", nullptr);
    // Positions in the canvas count from its centre. On a screen of 1280 by 720, for example, the
    // mouse at (900, 500) gives (260, 140).
    const Vector2 centre(platform::Screen::width() * 0.5f, platform::Screen::height() * 0.5f);
    // No frame has run since Set, so the first position is not left over from an earlier place;
    // following the mouse takes a frame.
    EXPECT_EQ(t.tooltip->rect->anchoredPosition(), Vector2(900, 500) - centre);
    platform::InputDriver::Of(t.world).SetMousePosition({300, 200});
    t.Frame();
    EXPECT_EQ(t.tooltip->rect->anchoredPosition(), Vector2(300, 200) - centre);
}

TEST(TooltipUI, MovingThePointerOrLeavingTheObjectHidesItWithinAFrame) {
    // Each pass has its own world, so one cause of hiding cannot cover for the other.
    for (bool leave : {false, true}) {
        TooltipWorld t;
        t.tooltip->Set(*t.chest, "Chest", "", nullptr);
        t.Frame();
        ASSERT_TRUE(t.tooltip->IsVisible()) << "a still pointer over the object keeps it";
        if (leave) t.pointer.under = nullptr;
        else t.pointer.moving = true;
        t.Frame();
        EXPECT_FALSE(t.tooltip->IsVisible()) << (leave ? "left" : "moved");
        // The target is dropped at once, although the object stays active while it fades; 0.6
        // seconds are enough for the fade to end.
        EXPECT_EQ(Tooltip()->Target(), nullptr);
        t.world.StepFrames(30, 0.02f);
        EXPECT_FALSE(t.tooltip->gameObject().activeSelf()) << "faded out and off";
    }
}

TEST(TooltipUI, ADestroyedTooltipLeavesTheSeamEmpty) {
    TooltipWorld t;
    // Destroyed without waiting for a step, so both ways to reach the tooltip must be empty right
    // after the call and not point to a dead object.
    t.world.DestroyImmediate(t.tooltip->gameObject());
    EXPECT_EQ(Tooltip(), nullptr);
    EXPECT_EQ(TooltipUI::Get(), nullptr);
}

}  // namespace
}  // namespace Tillora
