#pragma once
#include <string>

#include "platform/math/Quaternion.h"
#include "platform/serialization/SaveClass.h"

namespace Tillora {

// A rotation as the save file holds it, stored inline in its record. A default one is all zeros,
// as a record that never received a rotation holds it.
struct QuaternionData {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 0;

    QuaternionData() = default;
    QuaternionData(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    QuaternionData(const platform::Quaternion& q) : x(q.x), y(q.y), z(q.z), w(q.w) {}

    platform::Quaternion ToQuaternion() const { return {x, y, z, w}; }
    operator platform::Quaternion() const { return ToQuaternion(); }
    std::string ToString() const;   // "[x, y, z, w]"

    bool operator==(const QuaternionData&) const = default;

    static void Describe(platform::SaveClass<QuaternionData>& c);
};

}  // namespace Tillora
