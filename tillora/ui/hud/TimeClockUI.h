#pragma once
#include <string>

#include "platform/content/Declaration.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Tillora {

// The day number, the clock time and a dial that fills through the morning and empties after noon.
class TimeClockUI : public platform::Behaviour {
public:
    platform::Ref<platform::Text> day_txt;      // may be missing
    platform::Ref<platform::Text> time_txt;     // may be missing
    platform::Ref<platform::Image> clock_fill;  // radial fill; may be missing

    static std::string DayText(int day);          // "DAY 3"
    static std::string TimeText(float day_time);  // 6.5 -> "6:30"

    static void Declare(platform::Declaration<TimeClockUI>& d) {
        d.Field("day_txt", &TimeClockUI::day_txt).Field("time_txt", &TimeClockUI::time_txt).Field("clock_fill", &TimeClockUI::clock_fill);
    }

    void Update() override;
};

}  // namespace Tillora
