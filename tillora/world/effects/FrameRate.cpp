/*
 * Update smooths the unscaled frame time into average_delta, and OnGUI draws the text that Text
 * builds from it.
 */
#include "tillora/world/effects/FrameRate.h"

#include <cstdio>

#include "platform/core/Time.h"
#include "platform/render/Screen.h"

namespace Tillora {

namespace {
constexpr float kSmoothing = 0.2f;
constexpr int kRowsPerScreen = 50;   // the label is one such row high
}

void FrameRate::Start() {
    style.alignment = platform::LabelAlignment::UpperLeft;
    // Integer division: a 1080-pixel screen gives 21. The font size is set once here, while OnGUI
    // works out the row height at each draw.
    style.fontSize = platform::Screen::height() / kRowsPerScreen;
    style.color = platform::Color(0, 0, 0.4f, 1);
}

// Each frame closes a fifth of the gap: from 0, steady 0.020 s frames give 0.004, then 0.0072, so
// the reading climbs at first.
void FrameRate::Update() { average_delta += (platform::Time::unscaledDeltaTime() - average_delta) * kSmoothing; }

std::string FrameRate::Text() const {
    const float fps = average_delta > 0 ? 1 / average_delta : 0;
    char text[64];
    std::snprintf(text, sizeof text, "%.1f ms (%.0f fps)", average_delta * 1000, fps);
    return text;
}

void FrameRate::OnGUI() {
    const float w = static_cast<float>(platform::Screen::width());
    const float h = static_cast<float>(platform::Screen::height() / kRowsPerScreen);
    platform::Labels::Label(platform::Rect(0, 0, w, h), Text(), style);
}

}  // namespace Tillora
