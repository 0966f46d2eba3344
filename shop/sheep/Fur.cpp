/*
 * Takes a piece of fur through a cycle: it sits on its parent, is thrown off, vanishes and grows
 * back. Activate records the parent and local pose that DeActivate later restores, so it has to
 * run first. ReleaseFur hands the piece to physics, and Delay ends by scaling it to zero, from
 * where LerpScale grows it again.
 */
#include "shop/sheep/Fur.h"

#include "platform/content/Declaration.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "shop/GameManager.h"
#include "shop/stack/PoolingSystem.h"
#include "shop/sheep/WoolPack.h"

using platform::Vector3;

void Fur::Start() { sphereCollider = GetComponent<platform::SphereCollider>(); }

// Finds the body or adds one on first use, so callers get a valid reference even before Start.
platform::Rigidbody& Fur::Body() {
    if (!rb) rb = GetComponent<platform::Rigidbody>();
    if (!rb) rb = &gameObject().AddComponent<platform::Rigidbody>();
    return *rb;
}

void Fur::Activate() {
    platform::Transform* up = transform().parent();
    parent = up ? &up->gameObject() : nullptr;
    Body().isKinematic = true;
    defaultPos = transform().localPosition();
    defaulRot = transform().localRotation();
}

void Fur::DeActivate() {
    gameObject().tag = "FurPart";
    Body().isKinematic = true;
    platform::SceneObject* home = parent.get();
    // The parent is set first because the recorded pose is relative to it.
    transform().SetParent(home ? &home->transform() : nullptr, true);
    transform().SetLocalPosition(defaultPos);
    transform().SetLocalRotation(defaulRot);
    StartLerpScale(kRegrowSeconds);
}

void Fur::ReleaseFur() {
    platform::Rigidbody& body = Body();
    body.angularDrag = kAngularDrag;
    GameManager* hub = GameManager::Instance.get();
    PoolingSystem* pool = hub ? hub->poolingSystem.get() : nullptr;
    if (pool) transform().SetParent(&pool->transform(), true);
    // A kinematic body does not respond to forces, so this must precede the throw.
    body.isKinematic = false;
    WoolPack::Throw(body);
    StartRoutine(Delay());
}

platform::Routine Fur::Delay() {
    co_await platform::WaitForSeconds(kSolidAfterThrow);
    // As a trigger it no longer collides and drops through the ground; it is made solid again
    // below for the next throw.
    if (platform::SphereCollider* collider = sphereCollider.get()) collider->isTrigger = true;
    co_await platform::WaitForSeconds(kFallingSeconds);
    if (platform::SphereCollider* collider = sphereCollider.get()) collider->isTrigger = false;
    transform().SetLocalScale(Vector3::zero);
}

void Fur::StartLerpScale(float duration) { StartRoutine(LerpScale(duration)); }

platform::Routine Fur::LerpScale(float duration) {
    const Vector3 full(kFullScale, kFullScale, kFullScale);
    if (duration > platform::Mathf::Epsilon) {
        float elapsed = 0;
        while (elapsed < duration) {
            const Vector3 current = transform().localScale();
            // Each step closes a share of the gap that is left, so growth runs ahead of linear.
            // From zero, with frames at 0, 25, 50 and 75 percent of the duration, the scale
            // reaches 0, 0.25, 0.625 and about 0.91 of full.
            transform().SetLocalScale(current + (full - current) * platform::Mathf::Clamp01(elapsed / duration));
            co_await platform::NextFrame();
            elapsed += platform::Time::deltaTime();
        }
    }
    // Sets the exact final size, and is the only step when the duration is practically zero.
    transform().SetLocalScale(full);
}

void Fur::Declare(platform::Declaration<Fur>& d) {
    d.Field("rb", &Fur::rb).Field("parent", &Fur::parent);
    d.Operation("Activate", &Fur::Activate)
        .Operation("DeActivate", &Fur::DeActivate)
        .Operation("ReleaseFur", &Fur::ReleaseFur)
        .Operation("LerpScale", &Fur::StartLerpScale);
}
