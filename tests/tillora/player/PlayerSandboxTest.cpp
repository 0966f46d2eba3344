#include <gtest/gtest.h>

#include "app/runner/ScriptedInput.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "tests/tillora/player/fixtures/ContentWorld.h"
#include "tillora/core/save/PlayerData.h"
#include "tillora/player/character/PlayerCharacter.h"
#include "tillora/core/seams/ActionSelectorServices.h"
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
    fixtures::ContentWorld content;
    platform::World& world = content.world;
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

}  // namespace
}  // namespace Tillora
