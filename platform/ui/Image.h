#pragma once
#include <memory>

#include "platform/core/EnumNames.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"

namespace platform {

// A sprite (or plain colour) over the element's rectangle; a filled image shows only the
// part given by fillAmount, swept by its fill method.
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    // fillOrigin values, per fill method.
    enum class OriginHorizontal { Left = 0, Right = 1 };
    enum class OriginVertical { Bottom = 0, Top = 1 };
    enum class Origin90 { BottomLeft = 0, TopLeft = 1, TopRight = 2, BottomRight = 3 };
    enum class Origin180 { Bottom = 0, Left = 1, Top = 2, Right = 3 };
    enum class Origin360 { Bottom = 0, Right = 1, Top = 2, Left = 3 };

    std::shared_ptr<Sprite> sprite;  // may be missing
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    float fillAmount = 1.0f;         // 0..1; read clamped
    bool fillClockwise = true;       // radial sweeps, as seen on the screen
    int fillOrigin = 0;              // an Origin… value of the fill method
    bool preserveAspect = false;

    // The fields a scene file sets, by name and member; the content loader reads them.
    template <class D>
    static void Declare(D& d) {
        Graphic::Declare(d);
        d.Field("sprite", &Image::sprite)
            .Field("type", &Image::type)
            .Field("fillMethod", &Image::fillMethod)
            .Field("fillAmount", &Image::fillAmount)
            .Field("fillClockwise", &Image::fillClockwise)
            .Field("fillOrigin", &Image::fillOrigin);
    }

    // Whether the point (0..1 over the rectangle, from its lower-left) is drawn: always for
    // unfilled types; for Filled, when it lies within the swept part.
    bool IsFilledAt(const Vector2& normalized) const;
    // The rectangle takes the sprite's size in pixels.
    void SetNativeSize() override;
};

inline EnumNameTable<Image::Type> EnumNames(Image::Type) {
    using T = Image::Type;
    return {{"Simple", T::Simple}, {"Sliced", T::Sliced}, {"Tiled", T::Tiled}, {"Filled", T::Filled}};
}
inline EnumNameTable<Image::FillMethod> EnumNames(Image::FillMethod) {
    using F = Image::FillMethod;
    return {{"Horizontal", F::Horizontal}, {"Vertical", F::Vertical}, {"Radial90", F::Radial90},
            {"Radial180", F::Radial180}, {"Radial360", F::Radial360}};
}

}  // namespace platform
