#pragma once
#include "platform/content/Declaration.h"
#include "platform/core/Component.h"
#include "platform/math/Vector3.h"
#include "platform/physics/ContactHandlers.h"
#include "tillora/core/data/AssetTypes.h"

namespace Tillora {

class PlayerCharacterServices;

// The shot of a ranged weapon: flies, first along an optional curve, then straight and falling,
// and damages the first destructible it enters. Colliders without a destructible (walls, ground)
// do not stop it: it passes through them until its life runs out.
class Projectile : public platform::Behaviour, public platform::ITriggerHandler {
public:
    int damage = 1;
    float speed = 10;        // units per second
    float duration = 10;     // seconds of life
    float gravity = 0.2f;
    Sound shoot_sound;       // may be missing

    platform::Vector3 dir;   // flight direction, unit length as set by player combat
    PlayerCharacterServices* shooter = nullptr;   // may be missing or gone; checked against the registry

    platform::Vector3 curve_dir;
    float curve_dist = 0;
    float timer = 0;         // seconds since creation

    // The aimed start: turns from `dir_` towards `dir` over the first `dist` x 1.25 units.
    void SetInitialCurve(const platform::Vector3& dir_, float dist);

    static void Declare(platform::Declaration<Projectile>& d);

    void Start() override;
    void Update() override;

private:
    void OnTriggerEnter(platform::Collider& other) override;
    void Face(const platform::Vector3& direction);
    bool done = false;
};

}  // namespace Tillora
