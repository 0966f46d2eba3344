#pragma once
#include <memory>
#include <string>

#include "platform/content/Declaration.h"
#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "tillora/world/animals/AnimalBehavior.h"
#include "tillora/world/animals/AnimalState.h"
#include "tillora/world/animals/WanderBehavior.h"

namespace platform {
class Animator;
class SceneObject;
}  // namespace platform

namespace Tillora {

class Character;
class Destructible;
class PlayerCharacterServices;
class Selectable;

// The mind of a wild animal: it wanders round its home, notices players and creatures in its cone
// of sight (or close by in every direction), watches for a moment, then flees or attacks by its
// temperament and gives up after a while once the threat is far. It steers its character only
// through the character's orders and keeps nothing in the save.
class AnimalWild : public platform::Behaviour {
public:
    WanderBehavior wander = WanderBehavior::WanderNear;
    AnimalBehavior behavior = AnimalBehavior::PassiveEscape;
    float wander_speed = 2;
    float run_speed = 5;
    float wander_range = 10;
    float wander_interval = 10;     // real seconds between wander targets
    float detect_range = 5;         // also the distance beyond which it gives up
    float detect_angle = 360;       // full width of the cone of sight, degrees
    float detect_360_range = 1;     // seen in every direction within this
    float reaction_time = 0.5f;     // real seconds between alert and action
    float action_duration = 10;     // real seconds of flight or attack before it may give up

    platform::EventList<> onAttack;
    platform::EventList<> onDamaged;
    platform::EventList<> onDeath;

    // ---- run-time state
    AnimalState state = AnimalState::Wander;
    float state_timer = 99;
    platform::Ref<Character> character;
    platform::Ref<Selectable> selectable;
    platform::Ref<Destructible> destruct;
    platform::Ref<platform::Animator> animator;   // may be missing
    platform::Vector3 start_pos;
    PlayerCharacterServices* player_target = nullptr;   // only while registered
    platform::Ref<Destructible> attack_target;
    platform::Vector3 wander_target;
    bool is_running = false;
    bool is_active = false;
    float lure_interest = 8;
    bool force_action = false;
    float update_timer = 0;

    // ---- orders from scene events
    void AttackTarget(PlayerCharacterServices* target);
    void AttackTarget(Destructible* target);
    void EscapeTarget(PlayerCharacterServices* target);
    void EscapeTarget(Destructible* target);
    void MoveToTarget(const platform::Vector3& pos, bool run);
    void StopAction();

    void ChangeState(AnimalState next);
    void DetectThreat(float range);
    void ReactToThreat();
    void FindWanderTarget();
    // The threat's object; none when it is gone (a player no longer registered counts as gone).
    platform::SceneObject* GetTarget() const;

    bool HasAttackBehavior() const;
    bool HasEscapeBehavior() const;
    bool IsMoving() const;
    bool IsRunning() const { return IsMoving() && is_running; }
    bool IsDead() const;
    bool IsActive() const { return is_active; }
    std::string GetUID() const;

    // ---- handlers
    void OnDamaged();
    void OnDamagedPlayer(PlayerCharacterServices& player);
    void OnDamagedCharacter(Character& attacker);
    void OnDeath();
    void OnAttack();

    static void Declare(platform::Declaration<AnimalWild>& d);

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void OnDestroy() override;

private:
    void SlowUpdate();
    void UpdateState(float dt);
    void UpdateAnimator();
    bool IsPaused() const;
    bool Sees(const platform::Vector3& pos, const platform::Vector3& forward, const platform::Vector3& other, float bound, float& dist) const;
    void SetTargets(PlayerCharacterServices* player, Destructible* target);
    PlayerCharacterServices* LivePlayer() const;

    std::shared_ptr<AnimalWild*> listener_self;   // what the siblings' event listeners call
};

}  // namespace Tillora
