/*
 * Runs the render controller in a paused game scene, frame by frame, and reads back the ambient
 * light, the sun and the calls made to selectables. LitScene builds the scene at a chosen hour and
 * runs one frame, which sets the light at once. A test then changes the hour or the settings and
 * runs frames of fixed length, so the expected fades are a rate multiplied by a time. Both fakes
 * register themselves in their constructors and leave in their destructors, so their scope decides
 * how long they act on the scene.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"
#include "tests/tillora/fixtures/GameWorld.h"
#include "tillora/core/render/TheRender.h"
#include "tillora/core/save/PlayerData.h"
#include "tillora/core/seams/SelectableServices.h"
#include "tillora/core/seams/WeatherServices.h"

namespace Tillora {
namespace {

using fixtures::GameWorld;
using platform::Quaternion;
using platform::RenderSettings;
using platform::Vector3;

class FakeWeather : public WeatherServices {
public:
    explicit FakeWeather(float mult) : mult(mult) { SetWeather(this); }
    ~FakeWeather() override { SetWeather(nullptr); }
    // A copy would skip the registration, yet its destructor would still clear the weather under
    // the original, so copying is ruled out.
    FakeWeather(const FakeWeather&) = delete;
    FakeWeather& operator=(const FakeWeather&) = delete;
    float mult;
    float GetLightMult() const override { return mult; }
    bool HasWeatherEffect(WeatherEffect effect) const override { return effect == WeatherEffect::Rain; }
};

// A selectable as the culling pass sees it: where it stands and what it was last told.
class FakeSelectable : public SelectableServices {
public:
    // The object registers by reference, so it must stay at one address until its destructor takes
    // it out again.
    FakeSelectable(Vector3 position, float range) : position(position), range(range) { Selectables().Add(*this); }
    ~FakeSelectable() override { Selectables().Remove(*this); }
    FakeSelectable(const FakeSelectable&) = delete;
    FakeSelectable& operator=(const FakeSelectable&) = delete;

    Vector3 position;
    float range;
    bool active = true;
    bool whole_object = false;
    // Counts calls of SetActive, also those that repeat the present state, so a pass that changes
    // nothing can still be told from no pass.
    int passes = 0;

    Vector3 Position() const override { return position; }
    float ActiveRange() const override { return range; }
    void SetActive(bool a, bool turn_off_gameobject) override {
        active = a;
        whole_object = turn_off_gameobject;
        ++passes;
    }
    bool HasGroup(const GroupData*) const override { return false; }
    bool IsInUseRange(const PlayerCharacterServices&) const override { return false; }
};

// The game scene with a sun and the render controller, at a chosen hour of a saved game whose
// clock stands still (the game is paused; the light moves on regardless).
struct LitScene {
    GameWorld g;
    platform::Light* sun = nullptr;
    TheRender* render = nullptr;
    // Kept as a member so that tests can compare the turned sun with the rotation it had before
    // the first frame.
    Quaternion scene_rotation = Quaternion::Euler(50, -30, 0);

    explicit LitScene(float hour, platform::LightType sun_type = platform::LightType::Directional,
                      bool rotate = true) {
        g.settings->rotate_shadows = rotate;
        PlayerData* data = PlayerData::NewGame("player");
        // The hour has to be in the data before the step at the end, because the first frame takes
        // its light values from it without a fade.
        data->play_time = 10;
        data->new_day = false;
        data->day_time = hour;
        g.world.LoadSceneNow("Meadow");
        platform::SceneObject& light = g.world.CreateObject("Sun");
        light.transform().SetRotation(scene_rotation);
        sun = &light.AddComponent<platform::Light>();
        sun->type = sun_type;
        // 0.7 differs from the day value 1 and from the night values 0.5, 0.2 and 0, so a test
        // sees at once whether the controller has written to a light.
        sun->intensity = 0.7f;
        sun->shadowStrength = 0.7f;
        RenderSettings::SetAmbientIntensity(0.7f);
        render = &g.world.CreateObject("Render").AddComponent<TheRender>();
        g.Game().Pause();
        g.world.Step(0.5f);   // the first frame sets the values at once
    }
    // With the game paused this is how a test moves the time of day; the light follows in the
    // frames run afterwards.
    void Hour(float hour) { g.Data().day_time = hour; }
};

TEST(TheRenderLight, AtNightfallTheLightFallsAtTwoTenthsPerSecond) {
    LitScene s(12);
    EXPECT_FLOAT_EQ(RenderSettings::ambientIntensity(), 1);
    EXPECT_FLOAT_EQ(s.sun->intensity, 1);
    EXPECT_FLOAT_EQ(s.sun->shadowStrength, 1);

    s.Hour(18);
    // Two frames of 0.5 s at 0.2 per second take 0.2 off each value: 1 becomes 0.8.
    s.g.Run(1, 0.5f);
    EXPECT_NEAR(RenderSettings::ambientIntensity(), 0.8f, 1e-5f);
    EXPECT_NEAR(s.sun->intensity, 0.8f, 1e-5f);
    EXPECT_NEAR(s.sun->shadowStrength, 0.8f, 1e-5f);
    s.g.Run(1.5f, 0.5f);
    EXPECT_NEAR(RenderSettings::ambientIntensity(), 0.5f, 1e-5f) << "reached after 2.5 s";
    // Five seconds have now passed since nightfall. The sun needs 4 s to go from 1 to 0.2 and its
    // shadows need all 5 s to reach 0, while the ambient light has to stop at 0.5.
    s.g.Run(2.5f, 0.5f);
    EXPECT_FLOAT_EQ(RenderSettings::ambientIntensity(), 0.5f) << "and kept";
    EXPECT_NEAR(s.sun->intensity, 0.2f, 1e-5f);
    EXPECT_NEAR(s.sun->shadowStrength, 0, 1e-5f);

    s.Hour(6);   // morning: back up at the same rate
    s.g.Run(1, 0.5f);
    EXPECT_NEAR(RenderSettings::ambientIntensity(), 0.7f, 1e-5f);
}

TEST(TheRenderLight, WeatherScalesTheIntensitiesButNotTheShadows) {
    LitScene s(12);
    // Created after the first frame, so the scene starts at full daylight and has to fade to the
    // weather's level. The way from 1 to 0.5 takes 2.5 s, well within the 5 s run.
    FakeWeather cloudy(0.5f);
    s.g.Run(5, 0.5f);
    EXPECT_FLOAT_EQ(RenderSettings::ambientIntensity(), 0.5f);
    EXPECT_FLOAT_EQ(s.sun->intensity, 0.5f);
    EXPECT_FLOAT_EQ(s.sun->shadowStrength, 1);
    EXPECT_FLOAT_EQ(s.render->GetLightMult(), 0.5f);
    EXPECT_TRUE(s.g.Game().IsWeather(WeatherEffect::Rain));
}

TEST(TheRenderLight, TheFirstFrameAtNightSetsTheNightAtOnceAndTheSunTurnsWithTheHour) {
    LitScene s(0);
    EXPECT_FLOAT_EQ(RenderSettings::ambientIntensity(), 0.5f);
    EXPECT_FLOAT_EQ(s.sun->intensity, 0.2f);
    EXPECT_FLOAT_EQ(s.sun->shadowStrength, 0);
    const Quaternion start = s.render->start_rot;
    EXPECT_LT(Quaternion::Angle(start, s.scene_rotation), 0.01f);
    // The expected turn about the vertical axis is 180 degrees plus 15 for each hour: 180 at hour
    // 0, 270 at hour 6 and 360 at hour 12. It is applied on top of start_rot, and a single frame
    // is enough to reach it.
    EXPECT_LT(Quaternion::Angle(s.sun->transform().rotation(), Quaternion::AngleAxis(180, Vector3::up) * start), 0.01f)
        << "turned half round at midnight";
    s.Hour(12);
    s.g.Run(0.5f, 0.5f);
    EXPECT_LT(Quaternion::Angle(s.sun->transform().rotation(), start), 0.01f) << "and full round at noon";
    s.Hour(6);
    s.g.Run(0.5f, 0.5f);
    EXPECT_LT(Quaternion::Angle(s.sun->transform().rotation(), Quaternion::AngleAxis(270, Vector3::up) * start), 0.01f);
}

TEST(TheRenderLight, WithoutTurningTheSunKeepsItsSceneRotation) {
    LitScene s(9, platform::LightType::Directional, false);
    s.g.Run(2, 0.5f);
    EXPECT_LT(Quaternion::Angle(s.sun->transform().rotation(), s.scene_rotation), 0.01f);
}

TEST(TheRenderLight, WithoutADirectionalLightTheAmbientLightStillFollows) {
    LitScene s(0, platform::LightType::Point);
    EXPECT_EQ(s.render->GetDirectionalLight(), nullptr);
    EXPECT_FLOAT_EQ(RenderSettings::ambientIntensity(), 0.5f);
    EXPECT_FLOAT_EQ(s.sun->intensity, 0.7f) << "a point light is left alone";
    EXPECT_FLOAT_EQ(s.sun->shadowStrength, 0.7f);
}

TEST(TheRenderCulling, FarSelectablesAreSwitchedOffAndBackOn) {
    fixtures::FakeCamera camera;   // looks along +z from the origin: the pass centres on (0, 0, 10)
    // Both stand on the view axis, 49 and 50 from the centre, to pin the limit: a selectable at
    // exactly its range counts as too far.
    FakeSelectable near({0, 0, 59}, 50);
    FakeSelectable far({0, 0, 60}, 50);
    LitScene s(12);
    s.g.settings->optim_turn_off_gameobjects = true;
    EXPECT_EQ(near.passes, 0);

    s.g.world.Step(0.25f);   // 0.75 s since the first frame: the first pass
    EXPECT_TRUE(near.active) << "49 from the centre";
    EXPECT_FALSE(far.active) << "50 from the centre";
    EXPECT_TRUE(far.whole_object);

    far.position = {0, 0, 20};
    near.position = {100, 0, 10};
    // The timer starts from zero after a pass, so these two frames bring it to exactly 0.5, which
    // is not enough; the next frame makes it 0.75. Quarter seconds are exact in binary, so the
    // comparison has no rounding in it.
    s.g.Run(0.5f, 0.25f);
    EXPECT_FALSE(far.active) << "half a second is not more than the refresh rate";
    s.g.Run(0.25f, 0.25f);
    EXPECT_TRUE(far.active);
    EXPECT_FALSE(near.active);

    s.g.settings->optim_distance_multiplier = 3;
    s.g.settings->optim_turn_off_gameobjects = false;
    s.g.Run(0.75f, 0.25f);
    EXPECT_TRUE(near.active) << "100 is below 3 x 50";
    EXPECT_FALSE(near.whole_object);

    const int passes = far.passes;
    // Twelve frames with a pass on every third give 4. Carrying the surplus 0.25 s over to the
    // next interval would give 6.
    s.g.Run(3, 0.25f);
    EXPECT_EQ(far.passes - passes, 4) << "one pass every 0.75 s with frames of 0.25 s";
}

TEST(TheRenderCulling, WithoutACameraRigNothingIsSwitched) {
    FakeSelectable far({0, 0, 500}, 5);
    LitScene s(12);
    s.g.Run(2, 0.25f);
    EXPECT_EQ(far.passes, 0);
}

}  // namespace
}  // namespace Tillora
