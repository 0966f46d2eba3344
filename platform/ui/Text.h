#pragma once
#include <string>

#include "platform/ui/Graphic.h"

namespace platform {

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

// A line or block of text drawn in the element's rectangle.
class Text : public Graphic {
public:
    std::string text;
    std::string font;              // a font's name; empty for the default font
    int fontSize = 14;             // canvas units
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1.0f;
    bool supportRichText = true;

    Text() { color = Color(0.196f, 0.196f, 0.196f, 1.0f); }
};

}  // namespace platform
