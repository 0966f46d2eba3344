/*
 * Turns a rotation into text and describes its four parts for saving, both in the order x, y, z,
 * w.
 */
#include "tillora/core/save/QuaternionData.h"

#include "tillora/core/save/NumberText.h"

namespace Tillora {

std::string QuaternionData::ToString() const {
    return "[" + NumberText(x) + ", " + NumberText(y) + ", " + NumberText(z) + ", " + NumberText(w) + "]";
}

void QuaternionData::Describe(platform::SaveClass<QuaternionData>& c) {
    c.Name("Tillora.QuaternionData");
    // RegrowthData makes no such call; this type sits inline in its record.
    c.ValueType();
    c.Member("x", &QuaternionData::x);
    c.Member("y", &QuaternionData::y);
    c.Member("z", &QuaternionData::z);
    c.Member("w", &QuaternionData::w);
}

}  // namespace Tillora
