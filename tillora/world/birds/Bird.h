#pragma once
#include <memory>
#include <vector>

#include "platform/content/Declaration.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "tillora/world/birds/BirdState.h"

namespace platform {
class Animator;
class Collider;
}  // namespace platform

namespace Tillora {

class Character;
class Destructible;

// A bird living round one spot: it perches, takes off when a player or a hostile creature comes
// near (or when it has sat long enough), flies up out of sight, and later comes down on ground
// near its home spot. It steers its character only through the character's orders, cannot be
// clicked or hit while in the air, and keeps nothing in the save.
class Bird : public platform::Behaviour {
public:
    float wander_radius = 10;     // half-width of the square round home (landing) or take-off (flight)
    float fly_duration = 20;      // real seconds in the air
    float sit_duration = 20;      // real seconds perched before it leaves by itself
    float detect_range = 5;
    float detect_angle = 360;     // full width of the cone of sight, degrees
    float detect_360_range = 1;   // seen in every direction within this
    float reaction_time = 0.2f;   // real seconds between alert and take-off
    platform::Ref<platform::Animator> sit_model;
    platform::Ref<platform::Animator> fly_model;

    // ---- run-time state
    platform::Ref<Character> character;
    platform::Ref<Destructible> destruct;
    std::vector<platform::Ref<platform::Collider>> colliders;
    BirdState state = BirdState::Sit;
    float state_timer = 99;
    platform::Vector3 start_pos;
    platform::Vector3 target_pos;
    float update_timer = 0;

    void FlyAway();
    void StopFly();
    void Land();
    void DetectThreat();
    void SlowUpdate();
    void StopMoving();
    bool FindFlyPosition(const platform::Vector3& pos, float radius, platform::Vector3& fly_pos) const;
    bool FindGroundPosition(const platform::Vector3& pos, float radius, platform::Vector3& ground_pos) const;
    void OnDeath();

    bool IsSitModelShown() const;
    bool IsFlyModelShown() const;

    static void Declare(platform::Declaration<Bird>& d);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ShowModels(bool sit, bool fly);
    void SetCollidersEnabled(bool on);
    bool Sees(const platform::Vector3& pos, const platform::Vector3& forward, const platform::Vector3& other) const;

    std::shared_ptr<Bird*> listener_self;   // what the destructible's death listener calls
};

}  // namespace Tillora
