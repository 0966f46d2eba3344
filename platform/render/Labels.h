#pragma once
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/render/Rect.h"

namespace platform {

enum class LabelAlignment {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight
};

struct LabelStyle {
    int fontSize = 0;  // pixels; 0 is the renderer's default size
    Color color = Color::white;
    LabelAlignment alignment = LabelAlignment::UpperLeft;
};

// One text drawn over the screen this frame. Its rect is in pixels counted from the top-left
// of the screen (as on-screen text layouts are), unlike screen points.
struct Label {
    Rect rect;
    std::string text;
    LabelStyle style;
};

// The immediate-mode text list of the current world: GuiBehaviour::OnGUI calls Label() while the
// world draws; the list is emptied before those calls, so after a frame it holds that frame's
// labels, for a renderer or a test to read.
class Labels {
public:
    static void Label(const Rect& rect, std::string text, const LabelStyle& style = {});
    static const std::vector<platform::Label>& entries();
    // The first label whose text contains `part`; null when none does.
    static const platform::Label* Find(const std::string& part);
};

}  // namespace platform
