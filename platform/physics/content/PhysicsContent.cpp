/*
 * Fills the component registry with the five physics classes that scene files may name, pairing
 * each class with its text name.
 */
#include "platform/physics/content/PhysicsContent.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterMotor.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace platform {

void RegisterPhysicsContent() {
    // Scene files refer to these strings, so changing one breaks the link for files that use the
    // old name.
    ComponentRegistry::Register<Rigidbody>("Rigidbody");
    ComponentRegistry::Register<BoxCollider>("BoxCollider");
    ComponentRegistry::Register<SphereCollider>("SphereCollider");
    ComponentRegistry::Register<CapsuleCollider>("CapsuleCollider");
    ComponentRegistry::Register<CharacterMotor>("CharacterMotor");
}

}  // namespace platform
