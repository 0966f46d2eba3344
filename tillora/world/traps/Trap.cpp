/*
 * A contact passes through OnTriggerEnter, which picks out characters of the target group, to
 * Trigger, which springs the trap, wears it and hurts the character; Activate makes it ready
 * again. They share the triggered flag and the timer, and each change of the flag is followed by
 * ShowModels so the visible model matches.
 */
#include "tillora/world/traps/Trap.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "tillora/core/save/PlayerData.h"
#include "tillora/world/build/Buildable.h"
#include "tillora/world/characters/Character.h"
#include "tillora/world/destruct/Destructible.h"
#include "tillora/world/objects/Construction.h"

namespace Tillora {

namespace {
constexpr float kArmDelay = 2;   // seconds after placing or re-arming before it can spring
}  // namespace

void Trap::Declare(platform::Declaration<Trap>& d) {
    d.Field("damage", &Trap::damage)
        .Field("target_group", &Trap::target_group)
        .Field("active_model", &Trap::active_model)
        .Field("triggered_model", &Trap::triggered_model);
}

void Trap::Start() {
    ShowModels();
    construct = GetComponent<Construction>();
    buildable = GetComponent<Buildable>();
}

// Not gated on pause: the timer counts every frame.
void Trap::Update() { trigger_timer += platform::Time::deltaTime(); }

void Trap::ShowModels() {
    if (active_model) active_model->SetActive(!triggered);
    if (triggered_model) triggered_model->SetActive(triggered);
}

void Trap::OnTriggerEnter(platform::Collider& other) {
    if (triggered) return;
    Character* character = other.GetComponent<Character>();
    // The collider may belong to a child object of the character, so the parents are searched as
    // well.
    if (!character) character = other.GetComponentInParent<Character>();
    if (character && (!target_group || character->HasGroup(target_group.get()))) Trigger(character);
}

void Trap::Trigger(Character* triggerer) {
    if (buildable && buildable->IsBuilding()) return;
    // At exactly 2 s the trap still holds; at 2.1 s it can spring.
    if (triggered || trigger_timer <= kArmDelay) return;
    triggered = true;
    ShowModels();

    // Wear is written to the save record; without a save or a record it is skipped, but the damage
    // below still applies.
    if (construct && construct->data && construct->data->durability_type == DurabilityType::UsageCount) {
        PlayerData* pdata = PlayerData::Get();
        if (auto record = pdata ? pdata->GetConstructed(construct->GetUID()) : nullptr) record->durability -= 1;
    }

    // A null triggerer still springs and wears the trap, hurting nobody.
    Destructible* body = triggerer ? triggerer->GetDestructible() : nullptr;
    if (body && !body->dead) {
        body->ApplyDamage(damage);
        if (body->hp <= 0) body->Kill();
    }
}

void Trap::Activate() {
    if (!triggered) return;
    triggered = false;
    ShowModels();
    // Restarts the arming delay, so contact right after re-arming does nothing.
    trigger_timer = 0;
}

}  // namespace Tillora
