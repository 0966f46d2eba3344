/*
 * Start restores the group's saved weather or applies the default, and Update then looks about
 * once a second for a new day's draw. Both routes end in ChangeWeather, the one place that sets
 * the current weather, saves its id and swaps the visual effect. The getters read that current
 * weather and give neutral answers while none is set.
 */
#include "tillora/world/weather/WeatherSystem.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/random/Random.h"
#include "tillora/core/save/PlayerData.h"
#include "tillora/core/seams/CameraServices.h"

namespace Tillora {

WeatherSystem* WeatherSystem::instance = nullptr;

void WeatherSystem::Awake() {
    instance = this;
    SetWeather(this);
    current_weather = nullptr;
    if (!default_weather) SetEnabled(false);
}

void WeatherSystem::OnDestroy() {
    // Another instance may have taken over these pointers since, so each is cleared only if it
    // still points here.
    if (instance == this) instance = nullptr;
    if (Weather() == this) SetWeather(nullptr);
}

void WeatherSystem::Start() {
    const PlayerData* save = PlayerData::Get();
    if (!save || !save->HasCustomString(WeatherKey())) {
        ChangeWeather(default_weather);
        return;
    }
    // An id that no entry knows leaves the weather unset until the next daily change.
    ChangeWeather(GetWeather(save->GetCustomString(WeatherKey())));
}

void WeatherSystem::Update() {
    // Real seconds, so it runs during pause too; the clock does not move then anyway.
    update_timer += platform::Time::deltaTime();
    if (update_timer > 1) {
        update_timer = 0;
        CheckDailyChange();
    }
}

void WeatherSystem::CheckDailyChange() {
    PlayerData* save = PlayerData::Get();
    if (!save) return;
    const int last_day = save->GetCustomInt(DayKey());
    // With a stored day of 3 and a change hour of 6, day 4 at 5.5 does nothing; at 6 it draws and
    // stores 4, which blocks further draws until day 5. Several missed days give a single draw.
    if (save->day > last_day && save->day_time >= weather_change_time) {
        ChangeWeatherRandom();
        save->SetCustomInt(DayKey(), save->day);
    }
}

void WeatherSystem::ChangeWeather(const AssetRef<WeatherData>& weather) {
    // Returning early for the same weather leaves its running effect in place instead of
    // restarting it.
    if (!weather || weather == current_weather) return;
    current_weather = weather;
    if (PlayerData* save = PlayerData::Get()) save->SetCustomString(WeatherKey(), weather->id);
    if (platform::SceneObject* old = current_weather_fx.get()) world().Destroy(*old);
    // Cleared here because the new weather may have no effect of its own, which would leave the
    // reference on the destroyed object.
    current_weather_fx = nullptr;
    if (weather->weather_fx) {
        const CameraServices* camera = GameCamera();
        const platform::Vector3 pos = camera ? camera->GetTargetPos() : platform::Vector3::zero;
        current_weather_fx = &world().Instantiate(*weather->weather_fx, pos, platform::Quaternion::identity);
    }
}

void WeatherSystem::ChangeWeatherRandom() {
    if (weathers.empty()) return;
    float total = 0;
    for (const AssetRef<WeatherData>& w : weathers) {
        if (w) total += w->probability;
    }
    // Weights 1 and 3 give a total of 4. A roll of 2.5 is not below 1, so it drops to 1.5, which
    // is below 3 and picks the second entry.
    float r = platform::Random::Range(0.f, total);
    AssetRef<WeatherData> choice;
    for (const AssetRef<WeatherData>& w : weathers) {
        if (!w) continue;
        if (r < w->probability) {
            choice = w;
            break;
        }
        r -= w->probability;
    }
    // No entry is chosen when all weights are zero or the roll equals the total, so the default
    // steps in.
    ChangeWeather(choice ? choice : default_weather);
}

AssetRef<WeatherData> WeatherSystem::GetWeather(const std::string& id) const {
    for (const AssetRef<WeatherData>& w : weathers) {
        if (w && w->id == id) return w;
    }
    return nullptr;
}

float WeatherSystem::GetLightMult() const { return current_weather ? current_weather->light_mult : 1.f; }

WeatherEffect WeatherSystem::GetWeatherEffect() const {
    return current_weather ? current_weather->effect : WeatherEffect::None;
}

bool WeatherSystem::HasWeatherEffect(WeatherEffect effect) const {
    return current_weather && current_weather->effect == effect;
}

}  // namespace Tillora
