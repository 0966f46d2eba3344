#pragma once
#include "platform/core/Component.h"
#include "platform/core/EnumNames.h"
#include "platform/math/Color.h"

namespace platform {

enum class LightType { Spot, Directional, Point, Area };
enum class LightShadows { None, Hard, Soft };

inline EnumNameTable<LightType> EnumNames(LightType) {
    return {{"Spot", LightType::Spot}, {"Directional", LightType::Directional}, {"Point", LightType::Point},
            {"Area", LightType::Area}};
}

// A light source. A directional light shines along its object's +z.
class Light : public Component {
public:
    LightType type = LightType::Point;
    Color color = Color::white;
    float intensity = 1.0f;
    float range = 10.0f;         // point and spot lights
    float spotAngle = 30.0f;     // degrees, spot lights
    LightShadows shadows = LightShadows::None;
    float shadowStrength = 1.0f;  // 0..1
    int cullingMask = -1;

    // The fields a scene file sets, by name and member; the content loader reads them.
    template <class D>
    static void Declare(D& d) {
        d.Field("type", &Light::type).Field("color", &Light::color).Field("intensity", &Light::intensity);
    }
};

}  // namespace platform
