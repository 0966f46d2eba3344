#pragma once
#include <string>

#include "platform/math/Vector3.h"
#include "platform/serialization/SaveClass.h"

namespace Tillora {

// A position as the save file holds it: three floats stored inline in their record.
struct Vector3Data {
    float x = 0;
    float y = 0;
    float z = 0;

    Vector3Data() = default;
    Vector3Data(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    Vector3Data(const platform::Vector3& v) : x(v.x), y(v.y), z(v.z) {}

    platform::Vector3 ToVector3() const { return {x, y, z}; }
    operator platform::Vector3() const { return ToVector3(); }
    std::string ToString() const;   // "[x, y, z]"

    bool operator==(const Vector3Data&) const = default;

    static void Describe(platform::SaveClass<Vector3Data>& c);
};

}  // namespace Tillora
