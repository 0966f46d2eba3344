#pragma once
#include "platform/content/Declaration.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Tillora {

// A bar with an optional number: jumps to a value, or rolls to it over 2 seconds.
class ProgressBar : public platform::Behaviour {
public:
    platform::Ref<platform::Image> bar_fill;   // its fill amount is the bar
    platform::Ref<platform::Text> bar_text;    // may be missing
    int max_value = 100;
    int min_value = 0;
    int target_value = 0;
    int current_value = 0;
    int start_value = 0;             // where the current roll started: the last value at rest
    float current_value_float = 0;   // drives the fill
    float timer = 0;                 // seconds since the roll began

    static constexpr float kRollDuration = 2;

    void SetValue(int value);
    void SetValueRoll(int value);
    void SetMax(int value) { max_value = value; }
    void SetMin(int value) { min_value = value; }
    // The part of the bar that is filled, 0 to 1; 0 for a bar with no range.
    float FillAmount() const;

    static void Declare(platform::Declaration<ProgressBar>& d) {
        d.Field("bar_fill", &ProgressBar::bar_fill)
            .Field("bar_text", &ProgressBar::bar_text)
            .Field("max_value", &ProgressBar::max_value)
            .Field("min_value", &ProgressBar::min_value);
    }

    void Start() override;
    void Update() override;
};

}  // namespace Tillora
