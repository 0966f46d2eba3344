/*
 * Each test steps PlayerControls through frames of a world of its own and reads back what the
 * component worked out. The order is the same throughout: hold or release keys through the
 * InputDriver, or set hooks and bindings, then step a frame, then ask the getters, since the
 * outputs belong to the frame last stepped. A table checks single keys and chords, and later tests
 * follow values over several frames to show the latches. The registry tests use static lookups
 * that need no world, so they also check what happens once an object or its whole world is gone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/input/InputDriver.h"
#include "tillora/player/controls/PlayerControls.h"

namespace Tillora {
namespace {

using platform::Vector2;
using platform::Vector3;

// These codes go straight to HoldKey and have to equal the default bindings of PlayerControls. kJ
// is the exception: it has no default binding, so it serves as the key that does nothing and as a
// free key to rebind to.
constexpr int kSpace = 32, kLShift = 304, kLCtrl = 306, kQ = 113, kE = 101, kC = 99, kJ = 106;
constexpr int kReturn = 13, kRShift = 303, kBackspace = 8, kEscape = 27;
constexpr int kW = 119, kA = 97, kS = 115, kD = 100;
constexpr int kUp = 273, kDown = 274, kRight = 275, kLeft = 276;
constexpr float kDiag = 0.70710678f;

// The press flags as one bit set, so a case names every flag it expects and no other may fire.
enum Flag : unsigned {
    // One bit for each flag, so a combination is a single number to compare: Accept | UISelect is
    // 16 + 128 = 144.
    Action = 1 << 0, Attack = 1 << 1, Jump = 1 << 2, Craft = 1 << 3, Accept = 1 << 4, Cancel = 1 << 5,
    Pause = 1 << 6, UISelect = 1 << 7, UIUse = 1 << 8, UICancel = 1 << 9,
};

// A press getter added to PlayerControls needs a bit in Flag and a term here, or the table cannot
// notice it firing by mistake.
unsigned Flags(const PlayerControls& c) {
    return (c.IsPressAction() ? Action : 0u) | (c.IsPressAttack() ? Attack : 0u) | (c.IsPressJump() ? Jump : 0u) |
           (c.IsPressCraft() ? Craft : 0u) | (c.IsPressMenuAccept() ? Accept : 0u) |
           (c.IsPressMenuCancel() ? Cancel : 0u) | (c.IsPressPause() ? Pause : 0u) |
           (c.IsPressUISelect() ? UISelect : 0u) | (c.IsPressUIUse() ? UIUse : 0u) |
           (c.IsPressUICancel() ? UICancel : 0u);
}

// Normalising a diagonal rounds, so moves are compared with a tolerance on each axis.
void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-5f);
    EXPECT_NEAR(a.y, b.y, 1e-5f);
    EXPECT_NEAR(a.z, b.z, 1e-5f);
}

struct ControlsWorld {
    platform::World world;
    // Its initialiser calls Add, which uses world, so world has to stay declared above it: members
    // are built in the order of declaration.
    PlayerControls& controls = Add(0);

    PlayerControls& Add(int player_id) {
        auto& c = world.CreateObject("Controls").AddComponent<PlayerControls>();
        // The id is assigned after the component was added, so the registry has to read it when
        // asked and not keep the value seen at creation.
        c.player_id = player_id;
        return c;
    }
    platform::InputDriver& input() { return platform::InputDriver::Of(world); }
    // Keys have to be held before this call to count in its frame.
    void Frame() { world.StepFrames(1, 0.02f); }
};

// ---- every binding, held for its first frame: what reaches the outputs, and nothing else

struct KeyCase {
    const char* name;
    std::vector<int> keys;   // held from the same frame
    // The sideways direction is x and forward is z; y stays 0 in all the rows.
    Vector3 move;
    float rotate_cam;
    unsigned flags;
    // The menu listens to both WASD and the arrows, while ui_move below takes the arrows alone.
    Vector2 menu_move;
    Vector2 ui_move;
    friend void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }
};

class PlayerControlsKeys : public testing::TestWithParam<KeyCase> {};

// All the keys go down before the only frame stepped, so each is in its first frame and a chord
// starts together.
TEST_P(PlayerControlsKeys, ReachTheirOutputsInTheFirstFrame) {
    const KeyCase& c = GetParam();
    ControlsWorld w;
    for (int key : c.keys) w.input().HoldKey(key);
    w.Frame();
    ExpectNear(w.controls.GetMove(), c.move);
    EXPECT_FLOAT_EQ(w.controls.GetRotateCam(), c.rotate_cam);
    EXPECT_EQ(Flags(w.controls), c.flags);
    EXPECT_EQ(w.controls.GetMenuMove(), c.menu_move);
    EXPECT_EQ(w.controls.GetUIMove(), c.ui_move);
    EXPECT_EQ(w.controls.GetFreelook(), Vector2()) << "the arrows look around only with a gamepad";
    // The expectation is derived from the row: W with S sums to length 0 and is not moving, while
    // W with D has length 1 and is.
    EXPECT_EQ(w.controls.IsMoving(), c.move.magnitude() > 0.1f);
}

// The rows differ in how directions combine. W with D would be (1, 1), of length 1.41, and is
// scaled to 0.707 on both axes for the move, but the menu keeps (1, 1). D with the right arrow
// gives the menu 1 + 1 = 2, the interface 1 and the move 1. Empty braces stand for a zero vector.
INSTANTIATE_TEST_SUITE_P(
    Table, PlayerControlsKeys,
    testing::Values(
        KeyCase{"W_Forward", {kW}, {0, 0, 1}, 0, 0, {0, 1}, {}},
        KeyCase{"S_Back", {kS}, {0, 0, -1}, 0, 0, {0, -1}, {}},
        KeyCase{"A_Left", {kA}, {-1, 0, 0}, 0, 0, {-1, 0}, {}},
        KeyCase{"D_Right", {kD}, {1, 0, 0}, 0, 0, {1, 0}, {}},
        KeyCase{"WD_DiagonalOfLengthOne", {kW, kD}, {kDiag, 0, kDiag}, 0, 0, {1, 1}, {}},
        KeyCase{"WS_Cancel", {kW, kS}, {}, 0, 0, {}, {}},
        KeyCase{"RightArrow_UIAndMenuNotMove", {kRight}, {}, 0, 0, {1, 0}, {1, 0}},
        KeyCase{"LeftArrow", {kLeft}, {}, 0, 0, {-1, 0}, {-1, 0}},
        KeyCase{"UpArrow", {kUp}, {}, 0, 0, {0, 1}, {0, 1}},
        KeyCase{"DownArrow", {kDown}, {}, 0, 0, {0, -1}, {0, -1}},
        KeyCase{"DAndRightArrow_MenuSums", {kD, kRight}, {1, 0, 0}, 0, 0, {2, 0}, {1, 0}},
        KeyCase{"Q_TurnsLeft", {kQ}, {}, -1, 0, {}, {}},
        KeyCase{"E_TurnsRight", {kE}, {}, 1, 0, {}, {}},
        KeyCase{"QE_Cancel", {kQ, kE}, {}, 0, 0, {}, {}},
        KeyCase{"Space_Action", {kSpace}, {}, 0, Action, {}, {}},
        KeyCase{"LeftShift_Attack", {kLShift}, {}, 0, Attack, {}, {}},
        KeyCase{"LeftControl_Jump", {kLCtrl}, {}, 0, Jump, {}, {}},
        KeyCase{"C_Craft", {kC}, {}, 0, Craft, {}, {}},
        KeyCase{"Return_AcceptAndUISelect", {kReturn}, {}, 0, Accept | UISelect, {}, {}},
        KeyCase{"RightShift_UIUse", {kRShift}, {}, 0, UIUse, {}, {}},
        KeyCase{"Backspace_CancelAndUICancel", {kBackspace}, {}, 0, Cancel | UICancel, {}, {}},
        KeyCase{"Escape_Pause", {kEscape}, {}, 0, Pause, {}, {}},
        KeyCase{"J_Nothing", {kJ}, {}, 0, 0, {}, {}}));

// ---- one-frame values and edge latches

TEST(PlayerControlsFrames, PressesLastOneFrameAndDirectionsFireOncePerPush) {
    ControlsWorld w;
    w.input().HoldKey(kSpace);
    w.input().HoldKey(kRight);
    w.Frame();
    EXPECT_TRUE(w.controls.IsPressAction());
    EXPECT_TRUE(w.controls.IsUIPressRight());
    EXPECT_TRUE(w.controls.IsMenuPressRight());
    EXPECT_TRUE(w.controls.IsUIPressAny());
    w.Frame();   // still held
    EXPECT_FALSE(w.controls.IsPressAction());
    EXPECT_FALSE(w.controls.IsUIPressRight());
    EXPECT_FALSE(w.controls.IsMenuPressRight());
    // The latch stays set while the direction is held, and that is what keeps the second frame
    // silent.
    EXPECT_TRUE(w.controls.ui_moved);
    w.input().ReleaseKey(kRight);
    // A frame with the arrow up is what clears the latch, so the push after it counts as new.
    w.Frame();
    EXPECT_FALSE(w.controls.ui_moved);
    w.input().HoldKey(kRight);
    w.Frame();
    EXPECT_TRUE(w.controls.IsUIPressRight()) << "a new push fires again";
}

TEST(PlayerControlsFrames, WasdPushesTheMenuButNotTheInterface) {
    ControlsWorld w;
    w.input().HoldKey(kD);
    w.Frame();
    EXPECT_EQ(w.controls.GetMenuMove(), Vector2(1, 0));
    EXPECT_EQ(w.controls.GetUIMove(), Vector2());
    EXPECT_FALSE(w.controls.ui_moved);
    w.input().HoldKey(kRight);   // the menu latch is still held by D: no second menu push
    // The two latches are separate. D closed the one of the menu, which now reports nothing
    // although two keys push right, and left the one of the interface open for the arrow.
    w.Frame();
    EXPECT_EQ(w.controls.GetMenuMove(), Vector2());
    EXPECT_EQ(w.controls.GetUIMove(), Vector2(1, 0));
}

TEST(PlayerControlsFrames, BindingsAreEachPlayersOwn) {
    ControlsWorld w;
    PlayerControls& second = w.Add(1);
    // Only the second player's copy changes; the first keeps Space and Q.
    second.action_key = kJ;
    second.cam_rotate_left = 0;   // no key
    w.input().HoldKey(kJ);
    w.input().HoldKey(kQ);
    w.Frame();
    EXPECT_FALSE(w.controls.IsPressAction());
    EXPECT_TRUE(second.IsPressAction());
    EXPECT_EQ(w.controls.GetRotateCam(), -1);
    EXPECT_EQ(second.GetRotateCam(), 0);
    // With J and Q up and Space down, the second player must not react: its action moved to J and
    // was not added beside Space.
    w.input().ReleaseAllKeys();
    w.input().HoldKey(kSpace);
    w.Frame();
    EXPECT_TRUE(w.controls.IsPressAction());
    EXPECT_FALSE(second.IsPressAction());
}

TEST(PlayerControlsFrames, PressedByEngineKeyName) {
    ControlsWorld w;
    w.input().HoldKey(kLShift);
    w.Frame();
    EXPECT_TRUE(w.controls.IsPressedByName("left shift"));
    EXPECT_FALSE(w.controls.IsPressedByName("space"));
    // A name the engine does not know answers false instead of failing.
    EXPECT_FALSE(w.controls.IsPressedByName("no such key"));
    w.Frame();
    EXPECT_FALSE(w.controls.IsPressedByName("left shift")) << "only in the frame it went down";
}

// ---- registry

TEST(PlayerControlsRegistry, FirstIsTheLowestLiveIdAndGetTheFirstOfAnId) {
    platform::World world;
    auto make = [&world](int id) -> PlayerControls& {
        auto& c = world.CreateObject("C" + std::to_string(id)).AddComponent<PlayerControls>();
        c.player_id = id;
        return c;
    };
    // The ids are created as 1, 0, 1, so the lowest is not the oldest and one is used twice.
    // GetFirst therefore has to compare ids, while Get(1) goes by the order of creation.
    PlayerControls& one = make(1);
    PlayerControls& zero = make(0);
    PlayerControls& one_again = make(1);
    EXPECT_EQ(PlayerControls::GetFirst(), &zero);
    EXPECT_EQ(PlayerControls::Get(1), &one);
    EXPECT_EQ(PlayerControls::Get(7), nullptr);
    EXPECT_EQ(PlayerControls::GetAll(), (std::vector<PlayerControls*>{&one, &zero, &one_again}));

    // The first one destroyed: never answered again, from the destroy call on.
    world.Destroy(zero.gameObject());
    // Asked before any frame has run, when the object is only marked for destruction.
    EXPECT_EQ(PlayerControls::GetFirst(), &one);
    EXPECT_EQ(PlayerControls::Get(0), nullptr);
    world.StepFrames(1, 0.02f);
    EXPECT_EQ(PlayerControls::GetAll(), (std::vector<PlayerControls*>{&one, &one_again}));
    world.Destroy(one.gameObject());
    // The lowest id left is 1, so GetFirst does not depend on a player 0 being there.
    EXPECT_EQ(PlayerControls::GetFirst(), &one_again);
    EXPECT_EQ(PlayerControls::Get(1), &one_again);
}

TEST(PlayerControlsRegistry, AnotherWorldsControlsAreGoneWithIt) {
    {
        // The inner scope ends the world before the last two checks. A pointer left in the static
        // registry would dangle from there on.
        platform::World old_world;
        old_world.CreateObject("Old").AddComponent<PlayerControls>();
        EXPECT_NE(PlayerControls::GetFirst(), nullptr);
    }
    EXPECT_EQ(PlayerControls::GetFirst(), nullptr);
    EXPECT_TRUE(PlayerControls::GetAll().empty());
}

// ---- gamepad hooks

TEST(PlayerControlsGamepadHooks, AreOffOnTheMobileGameWhateverTheSceneSays) {
    platform::World world;
    platform::SceneObject& o = world.CreateObject("Pad");
    // Kept inactive while the fields are set, so they are already in place when activation starts
    // the component, which then drops the gamepad setting.
    o.SetActive(false);
    auto& c = o.AddComponent<PlayerControls>();
    c.gamepad_controls = true;   // as the scene editor would set it before creation
    c.gamepad_linked = true;
    int asked = 0;
    c.gamepad_action = [&asked] { ++asked; return true; };
    o.SetActive(true);
    world.StepFrames(1, 0.02f);
    EXPECT_FALSE(c.IsGamePad());
    EXPECT_FALSE(PlayerControls::IsAnyGamePad());
    EXPECT_FALSE(c.IsPressAction());
    // The hook is not called at all, which is more than its answer being ignored.
    EXPECT_EQ(asked, 0);
}

// The hooks as an outside package fills them, once gamepad controls are switched on after creation.
TEST(PlayerControlsGamepadHooks, AddToEveryValueWhenLinked) {
    ControlsWorld w;
    PlayerControls& c = w.controls;
    c.gamepad_controls = true;
    c.gamepad_linked = true;
    std::vector<const char*> asked;
    // Builds a hook that notes its name before it answers, so asked shows which hooks ran, in
    // which order and how often.
    auto press = [&asked](const char* name, bool down) {
        return [&asked, name, down] { asked.push_back(name); return down; };
    };
    c.gamepad_move = [] { return Vector2(0, 0.5f); };
    c.gamepad_freelook = [] { return Vector2(3, 4); };
    c.gamepad_camera = [] { return Vector2(0.25f, 9); };
    c.gamepad_dpad = [] { return Vector2(0, 1); };
    c.gamepad_menu = [] { return Vector2(0.5f, 0); };
    c.gamepad_action = press("action", false);
    c.gamepad_attack = press("attack", true);
    c.gamepad_jump = press("jump", false);
    c.gamepad_craft = press("craft", false);
    c.gamepad_accept = press("accept", true);
    c.gamepad_cancel = press("cancel", false);
    c.gamepad_pause = press("pause", false);
    c.gamepad_use = press("use", false);
    int updates = 0;
    c.gamepad_update = [&updates] { ++updates; };
    w.input().HoldKey(kD);
    w.input().HoldKey(kE);
    w.input().HoldKey(kReturn);   // accept and UI select already set by the key: their hook is not asked
    w.Frame();

    EXPECT_TRUE(PlayerControls::IsAnyGamePad());
    // D gives x = 1 and the stick's y of 0.5 becomes z. The length is 1.118, so the result is
    // about (0.894, 0, 0.447).
    ExpectNear(c.GetMove(), Vector3(1, 0, 0.5f).normalized());
    // The stick's (3, 4) has length 5 and is scaled down to (0.6, 0.8).
    EXPECT_NEAR(c.GetFreelook().x, 0.6f, 1e-5f);
    EXPECT_NEAR(c.GetFreelook().y, 0.8f, 1e-5f);
    // E turns by 1 and the camera stick's x adds 0.25; its y of 9 has no part in this.
    EXPECT_FLOAT_EQ(c.GetRotateCam(), 1.25f);
    EXPECT_EQ(c.GetUIMove(), Vector2(0, 1)) << "the pad's direction adds every frame";
    // Sideways, D gives 1 and the menu stick 0.5; the upward 1 comes from the direction pad.
    EXPECT_EQ(c.GetMenuMove(), Vector2(1 + 0.5f, 1));
    EXPECT_EQ(Flags(c), Attack | Accept | UISelect);
    // Accept is missing because Return had already set both flags it could set. Cancel comes twice
    // because the menu flag and the interface flag each ask it.
    EXPECT_EQ(asked, (std::vector<const char*>{"action", "attack", "jump", "craft", "cancel", "pause", "use", "cancel"}));
    EXPECT_EQ(updates, 1);

    c.gamepad_move = nullptr;   // an unset hook adds nothing
    w.input().ReleaseAllKeys();
    w.Frame();
    EXPECT_EQ(c.GetMove(), Vector3());
    EXPECT_EQ(updates, 2);
}

}  // namespace
}  // namespace Tillora
