/*
 * Keeps a number on screen in step with a target, as a fill and a text. The setters only record
 * values; Update blends the shown value from start_value toward target_value and then writes both
 * widgets, so a change appears at the next Update.
 */
#include "tillora/ui/hud/ProgressBar.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Time.h"

namespace Tillora {

void ProgressBar::SetValue(int value) {
    timer = 0;
    target_value = current_value = start_value = value;
    current_value_float = static_cast<float>(value);
}

void ProgressBar::SetValueRoll(int value) {
    timer = 0;
    target_value = value;
}

float ProgressBar::FillAmount() const {
    const float range = static_cast<float>(max_value - min_value);
    if (range <= 0) return 0;
    return std::clamp((current_value_float - static_cast<float>(min_value)) / range, 0.0f, 1.0f);
}

void ProgressBar::Start() { start_value = current_value; }

void ProgressBar::Update() {
    if (current_value == target_value) {
        start_value = current_value;
    } else {
        timer += platform::Time::deltaTime();
        const float t = std::clamp(timer / kRollDuration, 0.0f, 1.0f);
        // Rolling from 0 to 50, a timer of 0.5 gives t = 0.25 and 12.5, shown as 12.
        current_value_float = (1 - t) * static_cast<float>(start_value) + t * static_cast<float>(target_value);
        current_value = static_cast<int>(std::nearbyint(current_value_float));   // halves to even
    }
    if (bar_fill) bar_fill->fillAmount = FillAmount();
    if (bar_text) bar_text->text = std::to_string(current_value);
}

}  // namespace Tillora
