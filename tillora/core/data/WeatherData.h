#pragma once
#include <string>

#include "platform/content/Declaration.h"
#include "tillora/core/data/AssetTypes.h"
#include "tillora/core/data/DataEnums.h"

namespace Tillora {

// One kind of weather.
class WeatherData : public platform::DataAsset {
public:
    std::string id;
    float probability = 1;       // weight of being chosen
    WeatherEffect effect = WeatherEffect::None;
    ObjectTemplate weather_fx;   // shown while it lasts
    float light_mult = 1;        // factor on the day light

    static void Declare(platform::Declaration<WeatherData>& d) {
        d.Field("id", &WeatherData::id)
            .Field("probability", &WeatherData::probability)
            .Field("effect", &WeatherData::effect)
            .Field("weather_fx", &WeatherData::weather_fx)
            .Field("light_mult", &WeatherData::light_mult);
    }
};

}  // namespace Tillora
