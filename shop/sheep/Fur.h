#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace platform {
template <class T>
class Declaration;
class Rigidbody;
class SceneObject;
class SphereCollider;
}  // namespace platform

// A detachable fur part of a sheep: the clipper throws it off, it falls through the ground and
// vanishes; put back, it grows to full size again.
class Fur : public platform::Behaviour {
public:
    static constexpr float kAngularDrag = 3.0f;
    static constexpr float kFullScale = 100.0f;
    static constexpr float kRegrowSeconds = 4.0f;
    static constexpr float kSolidAfterThrow = 2.0f;   // then it falls through the ground
    static constexpr float kFallingSeconds = 2.0f;    // then it is gone

    platform::Vector3 defaultPos;  // local pose on the sheep
    platform::Quaternion defaulRot;
    platform::Ref<platform::Rigidbody> rb;  // added when missing
    platform::Ref<platform::SceneObject> parent;
    platform::Ref<platform::SphereCollider> sphereCollider;  // taken at the first frame

    static void Declare(platform::Declaration<Fur>& d);

    // Records the part's place on the sheep.
    void Activate();
    // Puts the part back on the sheep and grows it back.
    void DeActivate();
    // Throws the part off the sheep.
    void ReleaseFur();
    void StartLerpScale(float duration);

    platform::Routine LerpScale(float duration);
    platform::Routine Delay();

    void Start() override;

private:
    platform::Rigidbody& Body();
};
