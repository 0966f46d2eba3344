// The keys and the pointer, fed through the engine's input, as the character acts on them: a
// scene with the player's body, its keyboard controls, the pointer controller and the follow
// camera, stepped frame by frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/input/InputDriver.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "tests/tillora/player/controls/fixtures/PointerWorld.h"
#include "tests/tillora/player/fixtures/OrdersWorld.h"
#include "tillora/player/camera/TheCamera.h"
#include "tillora/player/character/PlayerCharacterJump.h"
#include "tillora/player/controls/PlayerControls.h"
#include "tillora/player/controls/PlayerControlsMouse.h"

namespace Tillora {
namespace {

using fixtures::CountingAction;
using platform::Vector2;
using platform::Vector3;

constexpr int kSpace = 32, kLCtrl = 306, kQ = 113, kE = 101;
constexpr int kW = 119, kA = 97, kS = 115, kD = 100;
constexpr int kUp = 273, kDown = 274, kRight = 275, kLeft = 276;
constexpr float kDiag = 0.70710678f;

Vector3 Flat(const Vector3& v) { return {v.x, 0, v.z}; }

// The orders world with the floor on the pointer's floor layer, the first player's keyboard
// controls, the pointer controller, a screen interface, the follow camera (offset (0, 8, -6),
// no smoothing, so it is where it aims each frame) and the player standing at the origin.
struct InputScene : fixtures::OrdersWorld {
    fixtures::FakeScreenInterface ui;
    PlayerControls& controls = world.CreateObject("Controls").AddComponent<PlayerControls>();
    PlayerControlsMouse& mouse = world.CreateObject("Mouse").AddComponent<PlayerControlsMouse>();
    TheCamera& rig = MakeRig();
    PlayerCharacter* player = nullptr;

    InputScene() {
        world.Find("Floor")->SetLayer(9);
        Input().SetMousePosition({640, 360});
        Input().SetMouseMotion({0, 0});
    }
    ~InputScene() { platform::Screen::SetResolution(1280, 720); }
    InputScene(const InputScene&) = delete;
    InputScene& operator=(const InputScene&) = delete;

    // The player comes last, so that its pointer handlers find the controller.
    PlayerCharacter& Start() {
        player = &Player({0, 0, 0}, /*with_jump=*/true);
        Run(0.1f);
        return *player;
    }

    // A clickable one-unit box on the floor whose use runs a counting action, usable from 2 away.
    std::shared_ptr<CountingAction> Usable(const char* name, const Vector3& pos) {
        auto action = std::make_shared<CountingAction>();
        action->progress = false;
        action->duration = 0.2f;
        Selectable& s = Object(name, pos, action, /*use_range=*/2);   // reachable past the box's side
        s.gameObject().AddComponent<platform::BoxCollider>().center = {0, 0.5f, 0};
        return action;
    }

    platform::InputDriver& Input() { return platform::InputDriver::Of(world); }
    Vector2 PixelOf(const Vector3& p) const {
        Vector3 s = rig.GetComponent<platform::Camera>()->WorldToScreenPoint(p);
        return {s.x, s.y};
    }
    void Click(const Vector2& pixel) {
        Input().SetMousePosition(pixel);
        Input().SetMouseMotion({0, 0});
        Input().ClickMouseButton(0);
        world.Step(0.02f);
    }
    Vector3 Position() const { return player->transform().position(); }

private:
    TheCamera& MakeRig() {
        platform::Screen::SetResolution(1280, 720);
        const Vector3 offset{0, 8, -6};
        platform::SceneObject& o = world.CreateObject("Camera");
        o.SetActive(false);
        o.tag = "MainCamera";
        o.transform().SetPositionAndRotation(offset, platform::Quaternion::LookRotation(-offset, Vector3::up));
        o.AddComponent<platform::Camera>();
        TheCamera& cam = o.AddComponent<TheCamera>();
        cam.follow_offset = offset;
        cam.smooth_camera = false;
        o.SetActive(true);
        return cam;
    }
};

// ---- movement keys, after the camera was turned by its keys

struct WalkCase {
    const char* name;
    int camera_key;          // held one second first (90 degrees), 0 for none
    std::vector<int> keys;   // then held together for 0.6 s
    Vector3 direction;       // of the walk on the floor; zero: the body stays
    friend void PrintTo(const WalkCase& c, std::ostream* os) { *os << c.name; }
};

class PlayerKeysWalk : public testing::TestWithParam<WalkCase> {};

TEST_P(PlayerKeysWalk, TheBodyWalksThatWayRelativeToTheCamera) {
    const WalkCase& c = GetParam();
    InputScene s;
    s.Start();
    if (c.camera_key != 0) {
        s.Input().HoldKey(c.camera_key);
        s.Run(1);
        s.Input().ReleaseKey(c.camera_key);
        s.Run(0.1f);
    }
    EXPECT_LT(Flat(s.Position()).magnitude(), 0.01f) << "turning the camera does not move the body";

    for (int key : c.keys) s.Input().HoldKey(key);
    s.Run(0.6f);
    const Vector3 walked = Flat(s.Position());

    if (c.direction == Vector3()) {
        EXPECT_LT(walked.magnitude(), 0.01f);
        EXPECT_FALSE(s.player->IsMoving());
        return;
    }
    EXPECT_GT(walked.magnitude(), 1.0f) << "at a walking pace";
    const Vector3 along = walked.normalized();
    EXPECT_NEAR(along.x, c.direction.x, 0.02f);
    EXPECT_NEAR(along.z, c.direction.z, 0.02f);
    EXPECT_NEAR(s.Position().y, 0, 0.05f) << "on the floor";
    s.Run(0.6f);   // a half turn takes a second
    const Vector3 facing = Flat(s.player->transform().forward()).normalized();
    EXPECT_GT(Vector3::Dot(facing, c.direction), 0.9f) << "and turns to face its walk";
}

INSTANTIATE_TEST_SUITE_P(
    Table, PlayerKeysWalk,
    testing::Values(
        WalkCase{"W_AwayFromTheCamera", 0, {kW}, {0, 0, 1}},
        WalkCase{"S_TowardTheCamera", 0, {kS}, {0, 0, -1}},
        WalkCase{"A_ToTheCamerasLeft", 0, {kA}, {-1, 0, 0}},
        WalkCase{"D_ToTheCamerasRight", 0, {kD}, {1, 0, 0}},
        WalkCase{"WD_Diagonal", 0, {kW, kD}, {kDiag, 0, kDiag}},
        WalkCase{"WS_CancelOut", 0, {kW, kS}, {}},
        // The arrows steer the interface and the menus; the body stays.
        WalkCase{"UpArrow_DoesNotWalk", 0, {kUp}, {}},
        WalkCase{"DownArrow_DoesNotWalk", 0, {kDown}, {}},
        WalkCase{"LeftArrow_DoesNotWalk", 0, {kLeft}, {}},
        WalkCase{"RightArrow_DoesNotWalk", 0, {kRight}, {}},
        // E swings the camera to the player's -x side, looking along +x; Q to the +x side.
        WalkCase{"E_ThenW_WalksAlongX", kE, {kW}, {1, 0, 0}},
        WalkCase{"E_ThenD_WalksAlongMinusZ", kE, {kD}, {0, 0, -1}},
        WalkCase{"Q_ThenW_WalksAlongMinusX", kQ, {kW}, {-1, 0, 0}},
        WalkCase{"Q_ThenS_WalksAlongX", kQ, {kS}, {1, 0, 0}}));

// ---- the jump key

TEST(PlayerKeysJump, TheJumpKeyLiftsTheBodyWhichLandsAgain) {
    InputScene s;
    PlayerCharacter& player = s.Start();
    ASSERT_TRUE(player.IsGrounded());
    s.Input().HoldKey(kLCtrl);
    s.world.Step(0.02f);
    s.Input().ReleaseKey(kLCtrl);
    float peak = 0;
    for (int frame = 0; frame < 100; ++frame) {
        s.world.Step(0.02f);
        peak = std::max(peak, s.Position().y);
    }
    EXPECT_GT(peak, 0.3f) << "the body rose";
    EXPECT_NEAR(s.Position().y, 0, 0.05f) << "and is back on the floor";
    EXPECT_TRUE(player.IsGrounded());
    EXPECT_LT(Flat(s.Position()).magnitude(), 0.01f) << "straight up";
}

// ---- the action key and the pointer: what the character walks to and uses

enum class Press { ActionKey, ActionKeyHeld, ClickFloor, ClickObject, ClickOverInterface, ClickOutsideView };

struct UseCase {
    const char* name;
    Press press;
    std::vector<Vector3> objects;   // usable boxes, named "O0", "O1", ...
    Vector3 target;                 // the floor point or object position the pointer aims at
    std::vector<int> uses;          // per object, after the walk
    bool walks;                     // the body leaves the origin
    Vector3 arrival;                // where the walk ends (near), when it ends on the floor
    friend void PrintTo(const UseCase& c, std::ostream* os) { *os << c.name; }
};

class PlayerPresses : public testing::TestWithParam<UseCase> {};

TEST_P(PlayerPresses, ReachTheCharacter) {
    const UseCase& c = GetParam();
    InputScene s;
    std::vector<std::shared_ptr<CountingAction>> actions;
    for (size_t i = 0; i < c.objects.size(); ++i) {
        const std::string name = "O" + std::to_string(i);
        actions.push_back(s.Usable(name.c_str(), c.objects[i]));
    }
    PlayerCharacter& player = s.Start();

    switch (c.press) {
        case Press::ActionKey:
            s.Input().HoldKey(kSpace);
            s.world.Step(0.02f);
            s.Input().ReleaseKey(kSpace);
            break;
        case Press::ActionKeyHeld:   // through the walk, the use and after it
            s.Input().HoldKey(kSpace);
            break;
        case Press::ClickFloor:
        case Press::ClickObject:
            s.Click(s.PixelOf(c.press == Press::ClickObject ? c.target + Vector3(0, 1, 0) : c.target));
            break;
        case Press::ClickOverInterface:
            s.ui.panel_right = 1280;   // a panel over the whole screen
            s.Click(s.PixelOf(c.target));
            break;
        case Press::ClickOutsideView:
            s.rig.GetComponent<platform::Camera>()->rect = {0, 0, 0.5f, 1};   // the left half
            s.Click({1000, 360});
            break;
    }
    s.Input().ReleaseMouseButton(0);
    s.Run(4);

    std::vector<int> uses;
    for (const auto& a : actions) uses.push_back(*a->runs);
    EXPECT_EQ(uses, c.uses) << "ended at " << s.Position().x << "," << s.Position().y << "," << s.Position().z;
    EXPECT_FALSE(player.IsAutoMove()) << "any walk is over";
    if (!c.walks) {
        EXPECT_LT(Flat(s.Position()).magnitude(), 0.01f) << "the body stayed";
        return;
    }
    EXPECT_GT(Flat(s.Position()).magnitude(), 0.5f) << "the body walked";
    if (c.press == Press::ClickFloor) {
        EXPECT_LT(Vector3::Distance(Flat(s.Position()), c.arrival), 0.3f) << "to the clicked point";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, PlayerPresses,
    testing::Values(
        UseCase{"ActionKey_WalksToTheNearbyObjectAndUsesItOnce", Press::ActionKey, {{0, 0, 3}}, {}, {1}, true, {}},
        UseCase{"ActionKeyHeld_UsesOnceNotEveryFrame", Press::ActionKeyHeld, {{0, 0, 3}}, {}, {1}, true, {}},
        UseCase{"ActionKey_UsesOnlyTheNearestOfTwo", Press::ActionKey, {{3, 0, 3}, {-2, 0, 1}}, {}, {0, 1}, true, {}},
        UseCase{"ActionKey_NothingInRangeDoesNothing", Press::ActionKey, {{0, 0, 9}}, {}, {0}, false, {}},
        UseCase{"ClickFloor_WalksToThePoint", Press::ClickFloor, {{-4, 0, -4}}, {3, 0, 4}, {0}, true, {3, 0, 4}},
        UseCase{"ClickObject_WalksThereAndUsesItOnce", Press::ClickObject, {{-3, 0, 4}, {3, 0, 4}}, {-3, 0, 4}, {1, 0}, true, {}},
        UseCase{"ClickOverTheInterface_DoesNothing", Press::ClickOverInterface, {{2, 0, 2}}, {2, 0, 2}, {0}, false, {}},
        UseCase{"ClickOutsideTheView_DoesNothing", Press::ClickOutsideView, {}, {}, {}, false, {}}));

}  // namespace
}  // namespace Tillora
