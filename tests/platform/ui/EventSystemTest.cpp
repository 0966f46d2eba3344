/*
 * Drives the UI event system with a simulated mouse and fingers and checks which handlers run, in
 * what order, and what the pointer data holds afterwards. Tests build a small scene with Element,
 * attach recorders, probes or Buttons, and then steer the pointer through ui. Recorded events
 * arrive as "name:event" entries in one shared log; TakeLog hands them over and empties it, so an
 * expectation covers just what happened since the previous call. Positions are canvas points
 * measured from the centre, which ToScreen turns into the screen points the pointer works with.
 */
#include <gtest/gtest.h>

#include "platform/log/LogCapture.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/PointerEventSource.h"
#include "fixtures/UiScene.h"

using namespace platform;
using platform::testing::UiScene;
using Log_ = std::vector<std::string>;

namespace {

class EventSystemTest : public ::testing::Test, public UiScene {};

TEST_F(EventSystemTest, PressOnChildGoesToParentHandlerAndReleaseFollowsItOffTheElement) {
    // Element takes a name, a parent, a centre relative to that parent and a size; a null parent
    // puts the element directly under the scene's canvas.
    SceneObject& cell = Element("cell", nullptr, {0, 0}, {100, 100});
    SceneObject& icon = Element("icon", &cell, {0, 0}, {50, 50});
    auto& cellRec = Record(cell, "cell");

    // The icon is the element hit, but it has no recorder, so both the enter and the press show up
    // at its parent.
    ui.MoveTo(icon).Press();
    EXPECT_EQ(TakeLog(), (Log_{"cell:enter", "cell:down"}));
    EXPECT_EQ(cellRec.last.pointerPress.get(), nullptr);  // set once the down handlers have run
    // Pointer -1 is the mouse with its left button. pointerPress holds the element whose handler
    // took the press, rawPointerPress the one that was actually hit, so here they differ.
    EXPECT_EQ(EventSystem::current().GetPointer(-1)->pointerPress.get(), &cell);
    EXPECT_EQ(EventSystem::current().GetPointer(-1)->rawPointerPress.get(), &icon);

    ui.MoveTo(ToScreen({300, 250}));  // far outside every element
    EXPECT_EQ(TakeLog(), (Log_{"cell:exit"}));
    ui.Release();
    EXPECT_EQ(TakeLog(), (Log_{"cell:up"}));  // the release reaches the pressed element; no click
    // The release event carries the pointer's current position, while pressPosition stays where
    // the button went down, at the icon's centre.
    EXPECT_EQ(cellRec.last.position, ToScreen({300, 250}));
    EXPECT_EQ(cellRec.last.pressPosition, ToScreen({0, 0}));
}

TEST_F(EventSystemTest, MovingFromCellOntoItsIconSendsNoExit) {
    SceneObject& cell = Element("cell", nullptr, {0, 0}, {200, 200});
    SceneObject& icon = Element("icon", &cell, {50, 0}, {40, 40});
    Record(cell, "cell");
    Record(icon, "icon");

    ui.MoveTo(ToScreen({-50, 0}));
    EXPECT_EQ(TakeLog(), (Log_{"cell:enter"}));
    ui.MoveTo(icon);
    EXPECT_EQ(TakeLog(), (Log_{"icon:enter"}));
    const PointerEventData* mouse = EventSystem::current().GetPointer(-1);
    ASSERT_EQ(mouse->hovered.size(), 3u);  // icon, cell, canvas: topmost first
    EXPECT_EQ(mouse->hovered[0].get(), &icon);
    EXPECT_EQ(mouse->hovered[1].get(), &cell);
    ui.MoveTo(ToScreen({-50, 0}));  // back onto the cell: only the icon is left
    EXPECT_EQ(TakeLog(), (Log_{"icon:exit"}));
    ui.MoveTo(icon);
    ui.MoveTo(ToScreen({390, 290}));  // off both: exits run up from the icon
    EXPECT_EQ(TakeLog(), (Log_{"icon:enter", "icon:exit", "cell:exit"}));
}

// The panel spans -200..200 and holds both siblings, so it is a common ancestor that stays hovered
// during the move. It is entered once, after the child it was reached through, and gets no exit;
// the old sibling's exit comes before the new one's enter.
TEST_F(EventSystemTest, MovingBetweenSiblingsExitsOneAndEntersTheOther) {
    SceneObject& panel = Element("panel", nullptr, {0, 0}, {400, 200});
    SceneObject& a = Element("a", &panel, {-100, 0}, {80, 80});
    SceneObject& b = Element("b", &panel, {100, 0}, {80, 80});
    Record(panel, "panel");
    Record(a, "a");
    Record(b, "b");
    ui.MoveTo(a);
    ui.MoveTo(b);
    EXPECT_EQ(TakeLog(), (Log_{"a:enter", "panel:enter", "a:exit", "b:enter"}));
}

struct ClickCase {
    const char* name;
    Vector2 pressAt;    // canvas points; the button covers (-50..50, -25..25)
    Vector2 releaseAt;
    int button;
    bool expectClick;

    // GoogleTest finds this by argument lookup and prints the case's name in failure messages
    // instead of the raw bytes of the struct.
    friend void PrintTo(const ClickCase& c, std::ostream* out) { *out << c.name; }
};

class ButtonClickTest : public EventSystemTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ButtonClickTest, ClicksOnlyOnLeftReleaseOverThePressedButton) {
    const ClickCase& c = GetParam();
    SceneObject& o = Element("button", nullptr, {0, 0}, {100, 50});
    auto& button = o.AddComponent<Button>();
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });

    ui.MoveTo(ToScreen(c.pressAt)).Press(c.button);
    // Comparing with zero stands for "pressed inside the button", which holds because the cases
    // that press inside do so at its centre. A new case pressing elsewhere inside, say at {10, 0},
    // needs this condition changed as well.
    EXPECT_EQ(button.isPointerDown(), c.button == 0 && c.pressAt == Vector2::zero);
    ui.MoveTo(ToScreen(c.releaseAt)).Release(c.button);
    EXPECT_EQ(clicks, c.expectClick ? 1 : 0);
    // Holds for all the cases, including a release outside the button and a press that never
    // reached it.
    EXPECT_FALSE(button.isPointerDown());
}

// The case names become part of the test names, so they must be unique and made of letters, digits
// and underscores. With half extents of 50 and 25, {40, 20} is still over the button and {0, 200}
// is well off it.
INSTANTIATE_TEST_SUITE_P(Cases, ButtonClickTest,
                         ::testing::Values(ClickCase{"PressAndReleaseOver", {0, 0}, {40, 20}, 0, true},
                                           ClickCase{"ReleasedOutside", {0, 0}, {0, 200}, 0, false},
                                           ClickCase{"PressedOutside", {0, 200}, {0, 0}, 0, false},
                                           ClickCase{"RightButton", {0, 0}, {0, 0}, 1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// What counts for a click is the handler found at press and at release, not the path in between.
// Both times the label is hit and the button above it in the hierarchy handles the event, so
// leaving in the meantime costs nothing.
TEST_F(EventSystemTest, ButtonLeftAndReenteredStillClicksAndTextChildRoutesToIt) {
    SceneObject& o = Element("button", nullptr, {0, 0}, {100, 50});
    SceneObject& label = Element("label", &o, {0, 0}, {60, 20});
    auto& button = o.AddComponent<Button>();
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    ui.MoveTo(label).Press().MoveTo(ToScreen({0, 200})).MoveTo(label).Release();
    EXPECT_EQ(clicks, 1);
}

// A disabled button still consumes the press; if it did not, the press would go on to the panel,
// and "panel:down" would be logged. The button's own flag and that of a CanvasGroup on its parent
// are tried separately.
TEST_F(EventSystemTest, NonInteractableButtonsTakeThePressButDoNotClick) {
    SceneObject& panel = Element("panel", nullptr, {0, 0}, {300, 300});
    auto& group = panel.AddComponent<CanvasGroup>();
    SceneObject& o = Element("button", &panel, {0, 0}, {100, 50});
    auto& button = o.AddComponent<Button>();
    Record(panel, "panel");
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });

    button.interactable = false;
    ui.Click(o);
    // Swaps the reason for being disabled: now the button itself is interactable and just the
    // group above it is not.
    group.interactable = false;
    button.interactable = true;
    ui.Click(o);
    EXPECT_EQ(clicks, 0);
    // One enter for two clicks, because the pointer stays over the button between them.
    EXPECT_EQ(TakeLog(), (Log_{"panel:enter"}));  // the button took the presses

    // With both flags on the same click counts, which shows that the listener was connected all
    // along and the zero above came from the flags.
    group.interactable = true;
    ui.Click(o);
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, TopmostElementTakesThePressAcrossCanvasesAndHierarchy) {
    SceneObject& back = Element("back", nullptr, {0, 0}, {200, 200});
    SceneObject& front = Element("front", nullptr, {0, 0}, {200, 200});  // later sibling draws over
    SceneObject& otherCanvas = world.CreateObject("Canvas2");
    auto& canvas2 = otherCanvas.AddComponent<Canvas>();
    // Covers 20..80 horizontally, so the point {50, 0} lies in all three elements while {300, 0}
    // lies in none.
    SceneObject& popup = Element("popup", &otherCanvas, {50, 0}, {60, 60});
    Record(back, "back");
    Record(front, "front");
    Record(popup, "popup");

    auto& es = EventSystem::current();
    // No frame is stepped in this test, so the canvases are brought up to date by hand before the
    // first raycast.
    Canvas::ForceUpdateCanvases(world);
    // Lists the names of the elements hit at a canvas point, topmost first. The changes below add
    // up, each taking effect on the next call.
    auto names = [&](const Vector2& p) {
        std::vector<std::string> out;
        for (auto& r : es.RaycastAll(ToScreen(p))) out.push_back(r.gameObject->name);
        return out;
    };
    // Equal sorting orders: the canvas registered later is on top.
    EXPECT_EQ(names({50, 0}), (Log_{"popup", "front", "back"}));
    canvas2.sortingOrder = -1;
    EXPECT_EQ(names({50, 0}), (Log_{"front", "back", "popup"}));
    front.GetComponent<Image>()->raycastTarget = false;
    EXPECT_EQ(names({50, 0}), (Log_{"back", "popup"}));
    back.SetActive(false);
    EXPECT_EQ(names({50, 0}), (Log_{"popup"}));
    canvas2.receivesPointerEvents = false;
    EXPECT_TRUE(names({50, 0}).empty());
    EXPECT_TRUE(names({300, 0}).empty());
}

// The overlay is the later sibling and would take the click, but its group opts out of raycasts,
// so the element beneath gets the whole sequence and the overlay logs nothing. The group's alpha
// still reaches the overlay's image: switching off blocking does not switch off fading.
TEST_F(EventSystemTest, CanvasGroupThatDoesNotBlockLetsThePointerThrough) {
    SceneObject& under = Element("under", nullptr, {0, 0}, {200, 200});
    SceneObject& overlay = Element("overlay", nullptr, {0, 0}, {200, 200});
    auto& group = overlay.AddComponent<CanvasGroup>();
    Record(under, "under");
    Record(overlay, "overlay");
    group.blocksRaycasts = false;
    group.alpha = 0.5f;
    ui.Click(under);
    EXPECT_EQ(TakeLog(), (Log_{"under:enter", "under:down", "under:up", "under:click"}));
    EXPECT_FLOAT_EQ(overlay.GetComponent<Image>()->inheritedAlpha(), 0.5f);
}

TEST_F(EventSystemTest, TouchPressesReleasesAndLeavesTheHoverChain) {
    SceneObject& o = Element("button", nullptr, {0, 0}, {100, 50});
    auto& button = o.AddComponent<Button>();
    Record(o, "button");
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });

    ui.Touch(3, o);
    // The call without an id counts a finger too, not just the mouse.
    EXPECT_TRUE(EventSystem::current().IsPointerOverGameObject());
    EXPECT_TRUE(EventSystem::current().IsPointerOverGameObject(3));
    // A lifted finger hovers over nothing, so unlike a mouse release this one ends with an exit,
    // sent after the click.
    ui.Lift(3);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(TakeLog(), (Log_{"button:enter", "button:down", "button:up", "button:click", "button:exit"}));
    EXPECT_FALSE(EventSystem::current().IsPointerOverGameObject());
    ui.Step(2);  // the pointer left where the finger lifted gives no hover back
    EXPECT_TRUE(TakeLog().empty());

    // Touching again with the same id moves the finger that is already down. It leaves the button
    // first, so the exit precedes the release; the up still goes to the pressed button, without a
    // click and without a second exit.
    ui.Touch(3, o).Touch(3, ToScreen({0, 200})).Lift(3);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(TakeLog(), (Log_{"button:enter", "button:down", "button:exit", "button:up"}));
}

// The panel has no handlers: being hit by the pointer is enough to count as over the UI.
TEST_F(EventSystemTest, PointerOverUiFollowsTheMouse) {
    SceneObject& o = Element("panel", nullptr, {0, 0}, {100, 100});
    auto& es = EventSystem::current();
    ui.MoveTo(o);
    EXPECT_TRUE(es.IsPointerOverGameObject());
    ui.MoveTo(ToScreen({200, 0}));
    EXPECT_FALSE(es.IsPointerOverGameObject());
}

// Notes drag events in the order they arrive and keeps the delta of the latest drag. It takes the
// press as well, so a test can tell "pressed" from "drag begun".
struct DragProbe : Component, IBeginDragHandler, IDragHandler, IEndDragHandler, IPointerDownHandler {
    std::vector<std::string> events;
    Vector2 lastDelta;
    void OnPointerDown(PointerEventData&) override { events.push_back("down"); }
    void OnBeginDrag(PointerEventData&) override { events.push_back("begin"); }
    void OnDrag(PointerEventData& e) override {
        events.push_back("drag");
        lastDelta = e.delta;
    }
    void OnEndDrag(PointerEventData&) override { events.push_back("end"); }
};

struct DropProbe : Component, IDropHandler {
    int drops = 0;
    void OnDrop(PointerEventData& e) override {
        ++drops;
        // The drop must arrive while the drag is still marked as running. This check runs only if
        // the handler is called, so the test also compares the drop count.
        EXPECT_TRUE(e.dragging);
    }
};

TEST_F(EventSystemTest, DragStartsPastTheThresholdAndDropsOnTheTarget) {
    SceneObject& source = Element("source", nullptr, {-100, 0}, {80, 80});
    SceneObject& target = Element("target", nullptr, {100, 0}, {80, 80});
    auto& drag = source.AddComponent<DragProbe>();
    auto& drop = target.AddComponent<DropProbe>();
    ui.MoveTo(source).Press().MoveTo(ToScreen({-95, 0}));  // 5 pixels: below the threshold
    EXPECT_EQ(drag.events, (Log_{"down"}));
    // The first move takes the pointer 100 pixels from the press and gives both "begin" and
    // "drag"; the second gives another "drag". The last delta is therefore the 100 pixels since
    // the previous move, not the 200 since the press.
    ui.MoveTo(ToScreen({0, 0})).MoveTo(target).Release();
    EXPECT_EQ(drag.events, (Log_{"down", "begin", "drag", "drag", "end"}));
    EXPECT_EQ(drag.lastDelta, Vector2(100, 0));
    EXPECT_EQ(drop.drops, 1);
}

TEST_F(EventSystemTest, PointerEventSourceHandsEventsToSubscribers) {
    SceneObject& cell = Element("cell", nullptr, {0, 0}, {100, 100});
    auto& source = cell.AddComponent<PointerEventSource>();
    Log_ seen;
    source.onPointerDown.Add([&](PointerEventData& e) { seen.push_back("down " + std::to_string(e.pointerId)); });
    source.onPointerUp.Add([&](PointerEventData&) { seen.push_back("up"); });
    source.onPointerExit.Add([&](PointerEventData&) { seen.push_back("exit"); });
    // Mouse buttons have ids counting down from -1, so button 1 reports -2. The up reaches the
    // pressed cell although the pointer has left it by then.
    ui.MoveTo(cell).Press(1).MoveTo(ToScreen({0, 200})).Release(1);
    EXPECT_EQ(seen, (Log_{"down -2", "exit", "up"}));
}

struct Thrower : Component, IPointerDownHandler {
    void OnPointerDown(PointerEventData&) override { throw std::runtime_error("broken handler"); }
};

TEST_F(EventSystemTest, FailingHandlerIsLoggedAndOthersStillRun) {
    LogCapture capture;
    SceneObject& o = Element("button", nullptr, {0, 0}, {100, 50});
    // Sits on the same object as the button, so its exception is thrown in the middle of the press
    // that the button needs for its click.
    o.AddComponent<Thrower>();
    auto& button = o.AddComponent<Button>();
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    ui.Click(o);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "broken handler"));
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, DestroyingThePressedElementEndsThePressQuietly) {
    SceneObject& o = Element("button", nullptr, {0, 0}, {100, 50});
    auto& button = o.AddComponent<Button>();
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    ui.MoveTo(o).Press();
    // The references o and button must not be used from here on. The pointer still remembers the
    // pressed element, and the step and release that follow have to cope with its being gone.
    world.Destroy(o);
    ui.Step().Release();
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(EventSystem::current().IsPointerOverGameObject());
}

TEST_F(EventSystemTest, DoubleClickCountsPressesOnTheSameElement) {
    SceneObject& o = Element("cell", nullptr, {0, 0}, {100, 50});
    auto& rec = Record(o, "cell");
    ui.Click(o);
    // A second press soon after the click, on the same element, counts as the second of a double
    // click. After the pause of 30 frames the count starts again at 1.
    ui.Press();
    EXPECT_EQ(rec.last.clickCount, 2);
    ui.Release().Step(30).Press();  // half a second later
    EXPECT_EQ(rec.last.clickCount, 1);
}

}  // namespace
