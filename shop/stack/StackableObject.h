#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "shop/stack/StackType.h"

namespace platform {
class Rigidbody;
class Collider;
}  // namespace platform

namespace platform {
template <class T>
class Declaration;
}  // namespace platform

class LerpObject;

// Base of every item that can be carried or shelved (wool packs and garments).
class StackableObject : public platform::Behaviour {
public:
    platform::Ref<platform::Rigidbody> rb;  // may be missing
    platform::Ref<platform::Collider> col;  // may be missing
    StackType stackType = StackType::WoolPack;            // set in the scene file, on the template
    platform::Vector3 defaultScale = platform::Vector3::one;  // on shelves, stands and in flight to them
    platform::Vector3 stackScale = platform::Vector3::one;    // while carried
    platform::Ref<StackableObject> nextObject;  // the item above in the carried stack
    platform::Ref<StackableObject> prevObject;  // the item below in the carried stack
    platform::Ref<LerpObject> lerpObject;       // the flight component on the same object

    // A loose item the player can pick up: tag "StackableObject", dynamic body, solid collider.
    virtual void Activate();
    // A held item: tag "Untagged", kinematic body, trigger collider.
    virtual void DeActivate();

    static void Declare(platform::Declaration<StackableObject>& d);

    // Fills lerpObject, rb and col from the same object when the scene left them empty.
    void Awake() override;
};
