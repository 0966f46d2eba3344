/*
 * Checks how a group of menu buttons ranks itself from top to bottom, shares one selection and
 * answers gamepad input. A test builds a Menu in a KeyWorld, steps the world once so that ranks
 * and arrows settle, then writes the stick or the accept flag into the KeyWorld and steps again.
 * The shared selection is read from the button made first, while arrows and clicks are read over
 * the whole menu. Input must be set before the step that is to see it and put back by hand
 * afterwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Template.h"
#include "platform/ui/Button.h"
#include "tests/tillora/ui/keys/fixtures/KeyWorld.h"
#include "tillora/ui/keys/MenuButton.h"

namespace Tillora {
namespace {

using fixtures::KeyWorld;
using platform::SceneObject;
using platform::Vector2;

// A shown panel holding one menu of buttons, created in the order of `heights`; the button of
// `starting` starts the selection. Clicks are written as the button's height.
struct Menu {
    UISlotPanel* panel = nullptr;
    std::vector<MenuButton*> buttons;
    std::vector<int> clicks;

    // The root is off while the buttons are added and their fields filled, and goes on once the
    // panel is there too, so nothing in the menu is active half set up.
    Menu(KeyWorld& w, const std::vector<float>& heights, int starting) {
        auto arrow = std::make_shared<platform::Template>();
        arrow->root.name = "Arrow";
        arrow->root.With<platform::RectTransform>([](platform::RectTransform& r, platform::BuildContext&) { r.sizeDelta = {20, 20}; });
        SceneObject& root = w.world.CreateObject("Menu");
        root.SetActive(false);
        root.AddComponent<platform::RectTransform>();
        for (size_t i = 0; i < heights.size(); ++i) {
            SceneObject& o = w.world.CreateObject("Button" + std::to_string(i), &root);
            auto& rect = o.AddComponent<platform::RectTransform>();
            rect.sizeDelta = {100, 30};
            rect.SetAnchoredPosition({0, heights[i]});
            // The height is copied into the listener, but the Menu is held by address, so a Menu
            // must stay where it was built for its clicks to land in it.
            o.AddComponent<platform::Button>().onClick.AddListener([this, h = heights[i]] { clicks.push_back(static_cast<int>(h)); });
            auto& b = o.AddComponent<MenuButton>();
            b.group = "main";
            b.menu_arrow = arrow;
            b.starting = static_cast<int>(i) == starting;
            buttons.push_back(&b);
        }
        panel = &root.AddComponent<UISlotPanel>();
        root.SetActive(true);
        panel->Show(true);
    }

    // A button without an arrow and one whose arrow is switched off both read as false.
    std::vector<bool> Arrows() const {
        std::vector<bool> out;
        for (const MenuButton* b : buttons) out.push_back(b->arrow && b->arrow->gameObject().activeSelf());
        return out;
    }
};

TEST(MenuButton, RanksTopToBottomAndMovesAnArrowWithTheGamepad) {
    KeyWorld w;
    // Creation order differs from rank on purpose: the button at 100 is made second but ranks 0,
    // the one at 0 ranks 1 and the one at -100 ranks 2.
    Menu m(w, {0, 100, -100}, 2);
    w.world.Step(0.02f);
    MenuButton& leader = *m.buttons[0];
    ASSERT_TRUE(leader.is_leader);
    EXPECT_FALSE(m.buttons[1]->is_leader);
    EXPECT_EQ(m.buttons[1]->index, 0);
    EXPECT_EQ(m.buttons[0]->index, 1);
    EXPECT_EQ(m.buttons[2]->index, 2);
    EXPECT_EQ(leader.selection, 2) << "starts on the starting button";
    EXPECT_EQ(m.Arrows(), (std::vector<bool>{false, false, true}));
    ASSERT_TRUE(m.buttons[2]->arrow);
    // Half of both widths, 10 + 50, gives x = -60.
    EXPECT_FLOAT_EQ(m.buttons[2]->arrow->anchoredPosition().x, -(20 + 100) / 2.0f) << "left of the button";

    // Two moves lead from rank 2 to rank 0; the surplus steps would expose a selection that wraps
    // round or goes below zero.
    for (int i = 0; i < 4; ++i) {
        w.menu = Vector2(0, 1);
        w.world.Step(0.02f);
    }
    w.menu = Vector2();
    EXPECT_EQ(leader.selection, 0) << "menu up stops at the top";
    w.world.Step(0.02f);
    EXPECT_EQ(m.Arrows(), (std::vector<bool>{false, true, false}));

    w.accept = true;
    w.world.Step(0.02f);
    w.accept = false;
    EXPECT_EQ(m.clicks, std::vector<int>{100});
}

TEST(MenuButton, AHiddenMenuOpensAgainOnItsStartingButton) {
    KeyWorld w;
    Menu m(w, {50, -50}, 1);
    w.world.Step(0.02f);
    MenuButton& leader = *m.buttons[0];
    w.menu = Vector2(0, 1);
    w.world.Step(0.02f);
    w.menu = Vector2();
    ASSERT_EQ(leader.selection, 0);
    // The selection returns to the starting button in the step after the hide, without waiting for
    // the next Show.
    m.panel->Hide(true);
    w.world.Step(0.02f);
    EXPECT_EQ(leader.selection, 1);
}

TEST(MenuButton, IdleWithoutAnyGamepad) {
    KeyWorld w;
    // Turned off before the menu is built, so no step of this test runs with a gamepad.
    w.controls->gamepad_controls = false;
    Menu m(w, {50, -50}, 1);
    w.world.Step(0.02f);
    w.accept = true;
    w.menu = Vector2(0, 1);
    w.world.Step(0.02f);
    EXPECT_EQ(m.buttons[0]->selection, 1);
    EXPECT_TRUE(m.clicks.empty());
    EXPECT_EQ(m.Arrows(), (std::vector<bool>{false, false}));
}

}  // namespace
}  // namespace Tillora
