/*
 * Plays the sandbox scene from the game's own content through its start and a change of day. It
 * first checks the sun, the light and the clock for the morning of a new game, then moves to the
 * next day and checks that the scene was loaded again and a save written.
 */
#include <gtest/gtest.h>

#include "app/runner/ContentRegistration.h"
#include "platform/content/ContentCatalogue.h"
#include "platform/core/Ref.h"
#include "platform/core/World.h"
#include "platform/math/Quaternion.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"
#include "tests/tillora/fixtures/SaveFolder.h"
#include "tillora/core/game/TheGame.h"
#include "tillora/core/render/TheRender.h"
#include "tillora/core/save/PlayerData.h"

namespace Tillora {
namespace {

using platform::Quaternion;
using platform::Vector3;

// The game's own sandbox scene, loaded by name from the game's content as the runner does.
TEST(SandboxSceneTest, TheSandboxRunsADayOfTheGame) {
    fixtures::SaveFolder folder;
    RegisterContent();
    platform::ContentCatalogue catalogue(FARM_SOURCE_DIR "/assets");
    platform::World world;
    catalogue.Attach(world);
    ASSERT_TRUE(world.SceneExists("TilloraSandbox"));
    ASSERT_TRUE(world.LoadSceneNow("TilloraSandbox"));
    world.Step(0.5f);

    TheGame* game = TheGame::Get();
    ASSERT_NE(game, nullptr);
    // The handle turns false once its object is destroyed, which a plain pointer could not show;
    // it tells the old TheGame from the one the reload makes.
    platform::Ref<TheGame> first(*game);
    TheRender* render = world.FindObjectOfType<TheRender>();
    ASSERT_NE(render, nullptr);
    platform::Light* sun = render->dir_light.get();
    ASSERT_NE(sun, nullptr);
    EXPECT_EQ(sun->gameObject().name, "Sun");
    EXPECT_FLOAT_EQ(platform::RenderSettings::ambientIntensity(), 1) << "morning of a new game";
    EXPECT_LT(Quaternion::Angle(render->start_rot, Quaternion::Euler(50, -30, 0)), 0.01f);
    EXPECT_LT(Quaternion::Angle(sun->transform().rotation(),
                                Quaternion::AngleAxis(270, Vector3::up) * render->start_rot), 0.1f)
        << "turned for 6 in the morning";
    EXPECT_NEAR(PlayerData::Get()->day_time, 6, 0.01f);

    game->TransitionToNextDay();
    // 60 steps of 0.05 make 3 seconds, in which the change of day, the save and the reload must be
    // finished.
    for (int i = 0; i < 60; ++i) world.Step(0.05f);
    EXPECT_FALSE(first) << "the scene was loaded again";
    EXPECT_EQ(world.activeSceneName(), "TilloraSandbox");
    EXPECT_NE(TheGame::Get(), nullptr);
    EXPECT_TRUE(PlayerData::HasSave("player"));
}

}  // namespace
}  // namespace Tillora
