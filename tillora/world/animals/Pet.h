#pragma once
#include <memory>
#include <string>

#include "platform/content/Declaration.h"
#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/math/Vector3.h"
#include "tillora/world/animals/PetState.h"

namespace platform {
class Animator;
class SceneObject;
}  // namespace platform

namespace Tillora {

class Character;
class Destructible;
class PlayerCharacterServices;
class SelectableServices;
class UniqueID;

// The mind of a tameable animal. Untamed it idles and wanders; tamed, it belongs to its master's
// player id: it follows, attacks enemies and digs up spots near the master by itself, and obeys
// follow, stay, attack and walk orders. The master is kept as a custom value under the pet's
// uid and the pet in the master's record; a scene-placed animal gets a created-character record
// when tamed, so that it is re-created from the save on later loads.
class Pet : public platform::Behaviour {
public:
    float follow_range = 3;      // walks back to its master when farther than this
    float detect_range = 5;      // notices enemies and dig spots within this; an attack's give-up distance
    float wander_range = 4;      // 0.1 or less: no wandering
    float action_duration = 10;  // real seconds before an attack it chose may be given up
    bool can_attack = false;
    bool can_dig = false;

    platform::EventList<> onAttack;
    platform::EventList<> onDamaged;
    platform::EventList<> onDeath;
    platform::EventList<> onPet;

    // ---- run-time state
    platform::Ref<Character> character;
    platform::Ref<Destructible> destruct;
    platform::Ref<UniqueID> unique_id;
    PetState state = PetState::Idle;
    platform::Vector3 start_pos;
    platform::Ref<platform::Animator> animator;   // may be missing
    platform::Ref<Destructible> attack_target;
    platform::Ref<platform::SceneObject> action_target;   // the dig spot being dug
    platform::Vector3 wander_target;
    int master_player = -1;      // below 0: untamed
    bool follow = false;
    float state_timer = 0;
    bool force_action = false;

    // ---- orders
    void TamePet(PlayerCharacterServices* player);
    void UntamePet();
    void PetPet();
    void Follow();
    void StopFollow();
    void StopAction();
    void AttackTarget(Destructible* target);
    void MoveToTarget(const platform::Vector3& pos);
    void ChangeState(PetState next);
    void FindWanderTarget();
    void DetectAction();

    // ---- queries
    bool PlayerIsFar(float distance) const;
    PlayerCharacterServices* GetMaster() const;
    bool HasMaster() const { return master_player >= 0; }
    bool IsFollow() const { return follow; }
    bool IsDead() const;
    bool IsMoving() const;
    std::string GetUID() const;
    std::string MasterKey() const;   // the sub-uid of the saved master
    // The pet on a selectable's object, or null.
    static Pet* Of(SelectableServices* select);

    // ---- handlers
    void OnAttack();
    void OnTakeDamage();
    void OnKill();

    static void Declare(platform::Declaration<Pet>& d);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void UpdateState();
    void ClearTargets();
    void Trigger(const char* name);
    platform::Routine DigRoutine();

    bool dig_started = false;   // the dig routine of the current dig has begun
    platform::RoutineHandle dig_routine;
    std::shared_ptr<Pet*> listener_self;   // what the siblings' event listeners call
};

}  // namespace Tillora
