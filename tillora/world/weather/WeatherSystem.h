#pragma once
#include <string>
#include <vector>

#include "platform/content/Declaration.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "tillora/core/data/AssetTypes.h"
#include "tillora/core/data/WeatherData.h"
#include "tillora/core/seams/WeatherServices.h"

namespace platform {
class SceneObject;
}

namespace Tillora {

// The scene's weather: one weather at a time, drawn by weight once a day from a set hour and
// kept in the save per group, so scenes of one group share it. Its light factor and its rain
// reach the light and the plants through the core's weather seam.
class WeatherSystem : public platform::Behaviour, public WeatherServices {
public:
    AssetRef<WeatherData> default_weather;   // without it the component switches itself off
    std::vector<AssetRef<WeatherData>> weathers;
    std::string group;
    float weather_change_time = 6;   // hour of the day

    AssetRef<WeatherData> current_weather;
    platform::Ref<platform::SceneObject> current_weather_fx;
    float update_timer = 0;   // real seconds

    static WeatherSystem* Get() { return instance; }

    void ChangeWeather(const AssetRef<WeatherData>& weather);
    void ChangeWeatherRandom();
    AssetRef<WeatherData> GetWeather(const std::string& id) const;
    float GetLightMult() const override;
    WeatherEffect GetWeatherEffect() const;
    bool HasWeatherEffect(WeatherEffect effect) const override;

    std::string WeatherKey() const { return "weather_" + group; }
    std::string DayKey() const { return "weather_day_" + group; }

    static void Declare(platform::Declaration<WeatherSystem>& d) {
        d.Field("default_weather", &WeatherSystem::default_weather)
            .Field("weathers", &WeatherSystem::weathers)
            .Field("group", &WeatherSystem::group)
            .Field("weather_change_time", &WeatherSystem::weather_change_time);
    }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void CheckDailyChange();

    static WeatherSystem* instance;
};

}  // namespace Tillora
