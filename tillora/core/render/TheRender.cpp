/*
 * Start puts the ambient light and the sun straight at their day or night values, and Update then
 * moves them a small step each frame toward targets scaled by the weather. Where the settings ask
 * for it, both finish the sun with TurnSun, which derives its rotation from the saved hour and the
 * rotation Start kept. Update also runs the timer that leads to SlowUpdate, which switches
 * selectables by their distance from the camera's target point. The sun is looked up in Start
 * alone, so the later steps depend on Start having run.
 */
#include "tillora/core/render/TheRender.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/math/Mathf.h"
#include "platform/render/RenderSettings.h"
#include "tillora/core/data/GameData.h"
#include "tillora/core/game/TheGame.h"
#include "tillora/core/save/PlayerData.h"
#include "tillora/core/seams/CameraServices.h"
#include "tillora/core/seams/SelectableServices.h"
#include "tillora/core/seams/WeatherServices.h"

namespace Tillora {

namespace {

// A full change from 0 to 1 therefore takes 1 / 0.2 = 5 seconds.
constexpr float kChangePerSecond = 0.2f;   // of every intensity and the shadow strength

// Falls back to default figures while no game data is present, so callers can use the reference
// without a null test.
const GameData& Settings() {
    static const GameData defaults;
    const GameData* data = GameData::Get();
    return data ? *data : defaults;
}

bool IsDirectional(const platform::Light* light) {
    return light && light->type == platform::LightType::Directional;
}

}  // namespace

platform::Light* TheRender::GetDirectionalLight() const {
    for (platform::Light* light : world().FindObjectsOfType<platform::Light>()) {
        if (IsDirectional(light)) return light;
    }
    return nullptr;
}

float TheRender::GetLightMult() const {
    const WeatherServices* weather = Weather();
    return weather ? weather->GetLightMult() : 1.0f;
}

bool TheRender::IsNight() const {
    const TheGame* game = TheGame::Get();
    return game && game->IsNight();
}

void TheRender::Start() {
    const GameData& settings = Settings();
    const bool night = IsNight();
    dir_light = GetDirectionalLight();
    // The weather factor is left out here; under a factor of 0.5 the following updates fade down
    // from the full value.
    platform::RenderSettings::SetAmbientIntensity(night ? settings.night_light_ambient_intensity
                                                        : settings.day_light_ambient_intensity);
    platform::Light* sun = dir_light.get();
    // The ambient light is already set at this point, so a scene without a sun still gets it.
    if (!IsDirectional(sun)) return;
    // Must be read before TurnSun, which overwrites the rotation with one built on this value.
    start_rot = sun->transform().rotation();
    sun->intensity = night ? settings.night_light_dir_intensity : settings.day_light_dir_intensity;
    sun->shadowStrength = night ? 0.0f : 1.0f;
    if (settings.rotate_shadows) TurnSun();
}

void TheRender::Update() {
    const GameData& settings = Settings();
    const bool night = IsNight();
    const float mult = GetLightMult();
    const float seconds = platform::Time::deltaTime();
    const float step = kChangePerSecond * seconds;

    const float ambient = night ? settings.night_light_ambient_intensity : settings.day_light_ambient_intensity;
    platform::RenderSettings::SetAmbientIntensity(
        platform::Mathf::MoveTowards(platform::RenderSettings::ambientIntensity(), mult * ambient, step));

    if (platform::Light* sun = dir_light.get(); IsDirectional(sun)) {
        const float intensity = night ? settings.night_light_dir_intensity : settings.day_light_dir_intensity;
        sun->intensity = platform::Mathf::MoveTowards(sun->intensity, mult * intensity, step);
        sun->shadowStrength = platform::Mathf::MoveTowards(sun->shadowStrength, night ? 0.0f : 1.0f, step);
        if (settings.rotate_shadows) TurnSun();
    }

    update_timer += seconds;
    // Time beyond the rate is dropped by the reset: at a rate of 0.5 and frames of 0.2 seconds,
    // the pass runs at 0.6 and counting restarts from 0.
    if (update_timer > settings.optim_refresh_rate) {
        update_timer = 0;
        SlowUpdate();
    }
}

void TheRender::TurnSun() {
    platform::Light* sun = dir_light.get();
    if (!sun) return;
    const PlayerData* data = PlayerData::Get();
    const float hour = data ? data->day_time : 0.0f;
    // Hour 6 gives 6 * 15 + 180 = 270 degrees, and hour 12 gives 360, which is the start rotation
    // again. Turning from start_rot and not from the current rotation keeps repeated calls from
    // adding up.
    const platform::Quaternion turn = platform::Quaternion::AngleAxis(hour * 360.0f / 24.0f + 180.0f, platform::Vector3::up);
    sun->transform().SetRotation(turn * start_rot);
}

void TheRender::SlowUpdate() {
    // The pass measures from what the camera looks at; without a camera rig there is no view to
    // measure from and everything stays as it is.
    const CameraServices* camera = GameCamera();
    if (!camera) return;
    const GameData& settings = Settings();
    const platform::Vector3 center = camera->GetTargetPosOffsetFace(settings.optim_facing_offset);
    for (SelectableServices* selectable : Selectables().InOrder()) {
        const float distance = platform::Vector3::Distance(selectable->Position(), center);
        // With a multiplier of 1.5 and a range of 20, a selectable is active below a distance of
        // 30 and inactive at exactly 30.
        const bool active = distance < settings.optim_distance_multiplier * selectable->ActiveRange();
        selectable->SetActive(active, settings.optim_turn_off_gameobjects);
    }
}

}  // namespace Tillora
