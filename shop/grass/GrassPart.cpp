/*
 * Fills in the part's references to its own body, collider and flight component, and declares them
 * together with isStack.
 */
#include "shop/grass/GrassPart.h"

#include "platform/content/Declaration.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "shop/stack/LerpObject.h"

void GrassPart::Awake() {
    // References that are already set win; only empty ones are looked up.
    if (!rb) rb = GetComponent<platform::Rigidbody>();
    if (!col) col = GetComponent<platform::Collider>();
    if (!lerpObject) lerpObject = GetComponent<LerpObject>();
}

void GrassPart::Declare(platform::Declaration<GrassPart>& d) {
    d.Field("rb", &GrassPart::rb)
        .Field("col", &GrassPart::col)
        .Field("lerpObject", &GrassPart::lerpObject)
        .Field("isStack", &GrassPart::isStack);
}
