#pragma once
#include "tillora/core/data/DataEnums.h"

namespace Tillora {

// What the core asks of the scene's weather manager; the world layer's weather implements it.
class WeatherServices {
public:
    virtual ~WeatherServices() = default;

    virtual float GetLightMult() const = 0;   // factor on the day and night light intensities
    virtual bool HasWeatherEffect(WeatherEffect effect) const = 0;   // of the current weather
};

// Null until a weather manager registers itself.
WeatherServices* Weather();
void SetWeather(WeatherServices* weather);

}  // namespace Tillora
