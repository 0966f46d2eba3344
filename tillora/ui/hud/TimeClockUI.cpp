/*
 * Copies the saved day and time of day into the HUD at each Update, skipping widgets that are not
 * set.
 */
#include "tillora/ui/hud/TimeClockUI.h"

#include <cmath>

#include "tillora/core/save/PlayerData.h"

namespace Tillora {

std::string TimeClockUI::DayText(int day) { return "DAY " + std::to_string(day); }

std::string TimeClockUI::TimeText(float day_time) {
    const int hours = static_cast<int>(std::floor(day_time));
    // The modulo drops whole hours: 13.75 is 825 minutes, and 825 mod 60 leaves 45.
    const int minutes = static_cast<int>(std::fmod(std::floor(day_time * 60), 60.0));
    return std::to_string(hours) + (minutes < 10 ? ":0" : ":") + std::to_string(minutes);
}

void TimeClockUI::Update() {
    // Nothing is loaded yet before the first save data exists.
    const PlayerData* data = PlayerData::Get();
    if (!data) return;
    if (day_txt) day_txt->text = DayText(data->day);
    if (time_txt) time_txt->text = TimeText(data->day_time);
    if (clock_fill) {
        const bool morning = data->day_time <= 12;
        clock_fill->fillClockwise = morning;
        // At 18 the dial is half full: 1 - 6 / 12 = 0.5.
        clock_fill->fillAmount = morning ? data->day_time / 12 : 1 - (data->day_time - 12) / 12;
    }
}

}  // namespace Tillora
