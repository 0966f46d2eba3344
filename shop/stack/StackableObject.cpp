/*
 * Switches an item between loose and held by changing its tag, body and collider together, through
 * references that Awake completes.
 */
#include "shop/stack/StackableObject.h"

#include "platform/content/Declaration.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "shop/stack/LerpObject.h"

void StackableObject::Awake() {
    // A reference set in the scene wins. Where the object has no body or collider, the reference
    // stays empty and the two switches below skip it.
    if (!lerpObject) lerpObject = GetComponent<LerpObject>();
    if (!rb) rb = GetComponent<platform::Rigidbody>();
    if (!col) col = GetComponent<platform::Collider>();
}

void StackableObject::Activate() {
    gameObject().tag = "StackableObject";
    if (platform::Rigidbody* body = rb.get()) body->isKinematic = false;
    if (platform::Collider* collider = col.get()) collider->isTrigger = false;
}

// Undoes all that Activate sets. With the tag gone, the pick-up rule of StackSystem no longer
// accepts the item.
void StackableObject::DeActivate() {
    gameObject().tag = "Untagged";
    if (platform::Rigidbody* body = rb.get()) body->isKinematic = true;
    if (platform::Collider* collider = col.get()) collider->isTrigger = true;
}

void StackableObject::Declare(platform::Declaration<StackableObject>& d) {
    d.Field("rb", &StackableObject::rb)
        .Field("col", &StackableObject::col)
        .Field("stackType", &StackableObject::stackType)
        .Field("defaultScale", &StackableObject::defaultScale)
        .Field("stackScale", &StackableObject::stackScale)
        .Field("lerpObject", &StackableObject::lerpObject);
    d.Operation("Activate", &StackableObject::Activate).Operation("DeActivate", &StackableObject::DeActivate);
}
