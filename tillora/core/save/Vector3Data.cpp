/*
 * Gives a saved position its bracketed text, each float formatted by NumberText, and describes it
 * to the serializer as a value type.
 */
#include "tillora/core/save/Vector3Data.h"

#include "tillora/core/save/NumberText.h"

namespace Tillora {

std::string Vector3Data::ToString() const {
    return "[" + NumberText(x) + ", " + NumberText(y) + ", " + NumberText(z) + "]";
}

void Vector3Data::Describe(platform::SaveClass<Vector3Data>& c) {
    c.Name("Tillora.Vector3Data");
    c.ValueType();
    c.Member("x", &Vector3Data::x);
    c.Member("y", &Vector3Data::y);
    c.Member("z", &Vector3Data::z);
}

}  // namespace Tillora
