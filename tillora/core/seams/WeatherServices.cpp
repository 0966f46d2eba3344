/*
 * Holds a single unowned pointer to the weather manager; SetWeather replaces it, and null clears
 * it.
 */
#include "tillora/core/seams/WeatherServices.h"

namespace Tillora {

namespace {
WeatherServices* registered = nullptr;
}

WeatherServices* Weather() { return registered; }
void SetWeather(WeatherServices* weather) { registered = weather; }

}  // namespace Tillora
