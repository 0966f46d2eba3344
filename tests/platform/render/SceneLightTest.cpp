/*
 * Checks that render settings and cursor state belong to the current world, although they are
 * reached through static calls. A new world starts from the defaults, and the earlier world's
 * values return when the newer one is gone.
 */
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/render/Cursor.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"

using namespace platform;

namespace {

TEST(RenderSettingsTest, EachWorldStartsWithTheDefaults) {
    World world;
    EXPECT_FLOAT_EQ(RenderSettings::ambientIntensity(), 1.0f);
    RenderSettings::SetAmbientIntensity(0.5f);
    RenderSettings::SetAmbientLight(Color::gray);
    RenderSettings::SetFog(true);
    EXPECT_FLOAT_EQ(RenderSettings::ambientIntensity(), 0.5f);
    EXPECT_EQ(RenderSettings::ambientLight(), Color::gray);
    {
        World next;
        EXPECT_FLOAT_EQ(RenderSettings::ambientIntensity(), 1.0f);
        EXPECT_FALSE(RenderSettings::fog());
    }
    EXPECT_TRUE(RenderSettings::fog());
}

TEST(RenderSettingsTest, TheSunIsAHandle) {
    World world;
    SceneObject& sun = world.CreateObject("Sun");
    auto& light = sun.AddComponent<Light>();
    light.type = LightType::Directional;
    RenderSettings::SetSun(&light);
    EXPECT_EQ(RenderSettings::sun(), &light);
    // The sun must read as null as soon as its object is destroyed, without waiting for a step, so
    // callers do not get a dangling pointer.
    world.Destroy(sun);
    EXPECT_EQ(RenderSettings::sun(), nullptr);
}

TEST(CursorTest, ShownAndFreeUntilChanged) {
    World world;
    EXPECT_TRUE(Cursor::visible());
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::None);
    Cursor::SetLockState(CursorLockMode::Locked);
    Cursor::SetVisible(false);
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::Locked);
    EXPECT_FALSE(Cursor::visible());
    // The new world becomes current while the first still exists, and its cursor is visible again.
    World next;
    EXPECT_TRUE(Cursor::visible());
}

}  // namespace
