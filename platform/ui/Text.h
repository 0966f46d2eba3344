#pragma once
#include <string>

#include "platform/core/EnumNames.h"
#include "platform/ui/Graphic.h"

namespace platform {

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

inline EnumNameTable<TextAnchor> EnumNames(TextAnchor) {
    using A = TextAnchor;
    return {{"UpperLeft", A::UpperLeft},   {"UpperCenter", A::UpperCenter},   {"UpperRight", A::UpperRight},
            {"MiddleLeft", A::MiddleLeft}, {"MiddleCenter", A::MiddleCenter}, {"MiddleRight", A::MiddleRight},
            {"LowerLeft", A::LowerLeft},   {"LowerCenter", A::LowerCenter},   {"LowerRight", A::LowerRight}};
}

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

    // The fields a scene file sets, by name and member; the content loader reads them.
    template <class D>
    static void Declare(D& d) {
        Graphic::Declare(d);
        d.Field("text", &Text::text).Field("fontSize", &Text::fontSize).Field("alignment", &Text::alignment);
    }

    Text() { color = Color(0.196f, 0.196f, 0.196f, 1.0f); }
};

}  // namespace platform
