#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
template <class T>
class Declaration;
class Collider;
class Rigidbody;
}  // namespace platform

class LerpObject;

// The cuttable top of a grass tile: thrown up by a cut, then flown to the camera.
class GrassPart : public platform::Behaviour {
public:
    platform::Ref<platform::Rigidbody> rb;  // taken from this object when the scene leaves it empty
    platform::Ref<platform::Collider> col;
    platform::Ref<LerpObject> lerpObject;
    bool isStack = false;  // set in the scene file: the tile does not grow back

    static void Declare(platform::Declaration<GrassPart>& d);

    void Awake() override;
};
