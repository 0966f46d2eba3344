/*
 * Moves a shot by hand each frame and ends it on the first destructible that is not melee-only, or
 * when its life runs out. `timer` drives both the curve and the life, and `done` is set with each
 * Destroy so that neither Update nor another trigger acts on a shot that is already going.
 */
#include "tillora/world/traps/Projectile.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/Collider.h"
#include "tillora/core/seams/AudioServices.h"
#include "tillora/core/seams/PlayerCharacterServices.h"
#include "tillora/world/destruct/Destructible.h"

namespace Tillora {

namespace {
constexpr float kMinCurve = 0.01f;
constexpr float kMinDirection = 0.00001f;
}  // namespace

void Projectile::Declare(platform::Declaration<Projectile>& d) {
    d.Field("damage", &Projectile::damage)
        .Field("speed", &Projectile::speed)
        .Field("duration", &Projectile::duration)
        .Field("gravity", &Projectile::gravity)
        .Field("shoot_sound", &Projectile::shoot_sound);
}

void Projectile::SetInitialCurve(const platform::Vector3& dir_, float dist) {
    curve_dir = dir_;
    // A `dist` of 8 makes the curve last for 10 units of flight.
    curve_dist = dist * 1.25f;
}

void Projectile::Start() {
    if (AudioServices* audio = Audio()) audio->PlaySFX("projectile", shoot_sound, 0.8f, true);
}

void Projectile::Face(const platform::Vector3& direction) {
    // A direction this short gives no usable heading, so the last rotation is kept.
    if (direction.magnitude() < kMinDirection) return;
    transform().SetRotation(platform::Quaternion::LookRotation(direction.normalized(), platform::Vector3::up));
}

// Not gated on pause: flight and life count every frame.
void Projectile::Update() {
    if (done) return;
    const float dt = platform::Time::deltaTime();
    const float flown = timer * speed;
    if (curve_dist > kMinCurve && flown < curve_dist) {
        // At speed 10 with a curve of 10 units, f is 0.5 after half a second and both directions
        // weigh the same.
        const float f = std::clamp(flown / curve_dist, 0.f, 1.f);
        const platform::Vector3 d = dir * f + curve_dir * (1 - f);
        transform().SetPosition(transform().position() + d * speed * dt);
        Face(d);
    } else {
        transform().SetPosition(transform().position() + dir * speed * dt);
        // Gravity changes `dir` only once the curve is over, so the curve turns towards a fixed
        // aim. With gravity 0.2 and speed 10, the downward speed grows by 2 units per second each
        // second.
        dir = dir + platform::Vector3(0, -1, 0) * gravity * dt;
        Face(dir);
    }
    timer += dt;
    if (timer > duration) {
        done = true;
        world().Destroy(gameObject());
    }
}

void Projectile::OnTriggerEnter(platform::Collider& other) {
    if (done) return;
    Destructible* target = other.GetComponent<Destructible>();
    // The collider may sit on a child of the object that holds the destructible.
    if (!target) target = other.GetComponentInParent<Destructible>();
    if (!target || target->attack_melee_only) return;
    // A target that is already dead takes no damage but still stops the shot.
    if (!target->dead) {
        target->ApplyDamage(damage);
        if (shooter && PlayerCharacters().IdOf(*shooter) >= 0) target->onDamagedByPlayer.Invoke(*shooter);
        if (target->hp <= 0) target->Kill();
    }
    done = true;
    world().Destroy(gameObject());
}

}  // namespace Tillora
