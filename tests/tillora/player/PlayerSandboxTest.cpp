#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/runner/ScriptedInput.h"
#include "platform/content/ContentCatalogue.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/render/Screen.h"
#include "tillora/player/camera/TheCamera.h"
#include "tests/tillora/player/fixtures/ContentWorld.h"
#include "tillora/core/save/PlayerData.h"
#include "tillora/core/seams/ActionSelectorServices.h"
#include "tillora/player/character/PlayerCharacter.h"
#include "tillora/world/selectable/Selectable.h"

namespace Tillora {
namespace {

using platform::Vector3;

platform::SceneObject* Root(platform::World& world, const std::string& name) {
    for (platform::SceneObject* object : world.roots())
        if (object->name == name) return object;
    return nullptr;
}

// The sandbox as the runner plays it at 1280 x 720, with the recorded session of
// tests/tillora/player/sandbox.input: a click on the bed walks the player there and opens the
// action wheel, a click on its Sleep button puts the player to sleep, a step forward wakes it.
TEST(PlayerSandbox, TheRecordedSessionWalksToTheBedSleepsOnItAndWakesOnAStep) {
    fixtures::ContentWorld sandbox;
    platform::World& world = sandbox.world;
    ASSERT_TRUE(world.LoadSceneNow("PlayerSandbox"));
    platform::SceneObject* bed = Root(world, "Bed");
    ASSERT_NE(bed, nullptr);
    // The interface and the action wheel come from the scene's asset data.
    EXPECT_NE(Root(world, "TilloraCanvas"), nullptr);
    platform::SceneObject* wheel_object = Root(world, "ActionSelector");
    ASSERT_NE(wheel_object, nullptr);
    platform::Transform* sleep_button = wheel_object->transform().Find("Canvas/Button0");
    ASSERT_NE(sleep_button, nullptr);

    ScriptedInput input(platform::InputScript::Load(FARM_SOURCE_DIR "/tests/tillora/player/sandbox.input"));
    PlayerCharacter* player = nullptr;
    bool wheel_shown = false, slept = false;
    float slept_near = 99;
    float day_time_asleep = 0, frames_asleep = 0;
    while (input.frame() <= input.lastFrame() + 60) {
        input.BeforeFrame(world);
        const float before = PlayerData::Get() ? PlayerData::Get()->day_time : 0;
        world.Step(1.0f / 60.0f);
        if (!player) player = PlayerCharacter::GetFirst();
        ASSERT_NE(player, nullptr);
        const ActionSelectorServices* wheel = ActionSelectors().Get(0);
        if (wheel && wheel->IsShown()) {
            wheel_shown = true;
            EXPECT_TRUE(sleep_button->gameObject().activeInHierarchy());
        }
        if (player->IsSleeping()) {
            if (!slept) slept_near = Vector3::Distance(player->GetPosition(), bed->transform().position());
            slept = true;
            EXPECT_FALSE(wheel && wheel->IsShown()) << "the chosen action closes the wheel";
            day_time_asleep += PlayerData::Get()->day_time - before;
            ++frames_asleep;
        }
    }
    EXPECT_TRUE(wheel_shown) << "the walk arrived and used the bed";
    ASSERT_TRUE(slept) << "the click on the wheel's Sleep button";
    EXPECT_LT(slept_near, 3) << "asleep beside the bed, not where the walk began";
    // The settings run 24 game hours per real hour; the bed makes that 8 times faster.
    EXPECT_NEAR(day_time_asleep / frames_asleep, 8 * 24.0f / 3600 / 60, 1e-5);
    EXPECT_FALSE(player->IsSleeping()) << "the step forward woke the player";
}

// What a frame of the replayed controls session left: the player and the camera after the step.
struct ControlsSample {
    Vector3 player;
    Vector3 camera;
    float camera_yaw = 0;   // degrees, [0, 360)
    bool sleeping = false;
    bool grounded = false;
};

// The signed turn from one yaw to another, in (-180, 180]; positive turns clockwise from above.
float Turn(float from, float to) {
    float d = std::fmod(to - from + 540.0f, 360.0f) - 180.0f;
    return d == -180.0f ? 180.0f : d;
}

// tests/tillora/player/controls.input plays every control that the README names, one after the
// other, each with a pause after it; the samples around each show its effect.
TEST(PlayerSandbox, TheScriptedControlsWalkTurnZoomJumpSleepAndWake) {
    fixtures::ContentWorld sandbox;
    platform::World& world = sandbox.world;
    ASSERT_TRUE(world.LoadSceneNow("PlayerSandbox"));
    ScriptedInput input(platform::InputScript::Load(FARM_SOURCE_DIR "/tests/tillora/player/controls.input"));
    std::vector<ControlsSample> at;
    while (input.frame() <= input.lastFrame() + 120) {
        input.BeforeFrame(world);
        world.Step(1.0f / 60.0f);
        const PlayerCharacter* player = PlayerCharacter::GetFirst();
        const TheCamera* camera = TheCamera::Get();
        ASSERT_TRUE(player && camera);
        const platform::Transform& view = camera->transform();
        at.push_back({player->GetPosition(), view.position(), view.eulerAngles().y, player->IsSleeping(),
                      player->IsGrounded()});
    }
    auto distance = [&](size_t frame) { return Vector3::Distance(at[frame].camera, at[frame].player); };
    auto walked = [&](size_t from, size_t to) {
        const Vector3 d = at[to].player - at[from].player;
        return Vector3(d.x, 0, d.z);
    };
    auto facing = [&](size_t frame, float right_turn) {
        const float yaw = (at[frame].camera_yaw + right_turn) * platform::Mathf::Deg2Rad;
        return Vector3(std::sin(yaw), 0, std::cos(yaw));
    };

    // Asleep after the click on Sleep, awake again after the step.
    bool slept = false;
    for (size_t f = 160; f < 420; ++f) slept = slept || at[f].sleeping;
    EXPECT_TRUE(slept);
    EXPECT_FALSE(at[470].sleeping) << "the step woke the player";

    // W walks the way the camera looks, D to its right.
    const Vector3 forward = walked(475, 555), aside = walked(555, 615);
    EXPECT_GT(forward.magnitude(), 1.5f);
    EXPECT_GT(Vector3::Dot(forward.normalized(), facing(475, 0)), 0.95f);
    EXPECT_GT(aside.magnitude(), 1.0f);
    EXPECT_GT(Vector3::Dot(aside.normalized(), facing(555, 90)), 0.95f);

    // Q turns the view left (half a second at 90 degrees a second), E right for a second.
    const float left = Turn(at[615].camera_yaw, at[675].camera_yaw);
    const float right = Turn(at[675].camera_yaw, at[775].camera_yaw);
    EXPECT_NEAR(left, -45, 8);
    EXPECT_NEAR(right, 90, 12);
    EXPECT_NEAR(distance(775), distance(615), 0.05f * distance(615)) << "turning keeps the distance";

    // One notch in halves the camera's distance (zoom 0.5); two out take it to 1.5 times the
    // distance at zoom 0, three times the zoomed-in one.
    const float unzoomed = distance(775), zoomed_in = distance(835), zoomed_out = distance(895);
    EXPECT_NEAR(zoomed_in / unzoomed, 0.5f, 0.05f);
    EXPECT_NEAR(zoomed_out / unzoomed, 1.5f, 0.08f);

    // Left Ctrl lifts the player off the ground and it lands again.
    const float ground = at[899].player.y;
    float top = ground;
    bool left_ground = false;
    for (size_t f = 900; f < 960; ++f) {
        top = std::max(top, at[f].player.y);
        left_ground = left_ground || !at[f].grounded;
    }
    EXPECT_TRUE(left_ground);
    EXPECT_GT(top - ground, 0.3f);
    EXPECT_TRUE(at.back().grounded);
    EXPECT_NEAR(at.back().player.y, ground, 0.05f);
}

}  // namespace
}  // namespace Tillora
