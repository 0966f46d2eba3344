/*
 * Turns the player's state and events into animator parameters in two ways. Update copies lasting
 * states such as moving or swimming into bools and the move direction into floats, while handlers
 * registered in Start fire triggers for moments such as an attack or an injury. Both write through
 * the SetAnim methods, which skip an empty name or a missing animator. Awake has to run first,
 * because it finds the animator and sets the flag that Start and Update obey.
 */
#include "tillora/player/anim/PlayerCharacterAnim.h"

#include <cmath>
#include <numbers>

#include "tillora/core/game/TheGame.h"
#include "tillora/player/character/PlayerCharacter.h"
#include "tillora/player/character/PlayerCharacterJump.h"
#include "tillora/player/inventory/PlayerCharacterInventory.h"
#include "tillora/player/seams/PlayerCombatEvents.h"
#include "tillora/player/seams/PlayerCraftEvents.h"
#include "tillora/player/seams/PlayerWeaponVisualPart.h"

namespace Tillora {

using platform::Vector3;

void PlayerCharacterAnim::Declare(platform::Declaration<PlayerCharacterAnim>& d) {
    // Only the parameter names are declared; character and animator are looked up in Awake.
    d.Field("move_anim", &PlayerCharacterAnim::move_anim)
        .Field("move_side_x", &PlayerCharacterAnim::move_side_x)
        .Field("move_side_z", &PlayerCharacterAnim::move_side_z)
        .Field("attack_anim", &PlayerCharacterAnim::attack_anim)
        .Field("attack_speed", &PlayerCharacterAnim::attack_speed)
        .Field("take_anim", &PlayerCharacterAnim::take_anim)
        .Field("craft_anim", &PlayerCharacterAnim::craft_anim)
        .Field("build_anim", &PlayerCharacterAnim::build_anim)
        .Field("damaged_anim", &PlayerCharacterAnim::damaged_anim)
        .Field("death_anim", &PlayerCharacterAnim::death_anim)
        .Field("sleep_anim", &PlayerCharacterAnim::sleep_anim)
        .Field("fish_anim", &PlayerCharacterAnim::fish_anim)
        .Field("dig_anim", &PlayerCharacterAnim::dig_anim)
        .Field("water_anim", &PlayerCharacterAnim::water_anim)
        .Field("hoe_anim", &PlayerCharacterAnim::hoe_anim)
        .Field("ride_anim", &PlayerCharacterAnim::ride_anim)
        .Field("swim_anim", &PlayerCharacterAnim::swim_anim)
        .Field("climb_anim", &PlayerCharacterAnim::climb_anim);
}

// ---- lifecycle

void PlayerCharacterAnim::Awake() {
    character = GetComponent<PlayerCharacter>();
    animator = GetComponentInChildren<platform::Animator>(true);
    if (!animator) {
        // The flag is kept besides the disabling, so that Start and Update still do nothing if the
        // component is enabled again from elsewhere.
        switched_off = true;
        SetEnabled(false);
    }
}

void PlayerCharacterAnim::Start() {
    if (switched_off) return;
    // The parts may outlive this driver: each handler checks that it still lives.
    platform::Ref<PlayerCharacterAnim> self(this);
    // Each part is optional: its handlers are added only when the object has it, so a body without
    // crafting or combat is still animated.
    if (auto* inventory = GetComponent<PlayerCharacterInventory>()) {
        inventory->onTakeItem.AddListener([self](WorldItem& item) {
            if (self) self->OnTake(item);
        });
        inventory->onDropItem.AddListener([self](platform::SceneObject* item) {
            if (self) self->OnDrop(item);
        });
    }
    if (auto* craft = GetComponent<PlayerCraftEvents>()) {
        craft->onCraft.AddListener([self](const CraftData& data) {
            if (self) self->OnCraft(&data);
        });
        craft->onBuild.AddListener([self](Buildable& construction) {
            if (self) self->OnBuild(&construction);
        });
    }
    if (auto* combat = GetComponent<PlayerCombatEvents>()) {
        combat->onAttack.AddListener([self](Destructible* target, bool ranged) {
            if (self) self->OnAttack(target, ranged);
        });
        combat->onAttackHit.AddListener([self](Destructible* target) {
            if (self) self->OnAttackHit(target);
        });
        combat->onDamaged.AddListener([self] {
            if (self) self->OnDamaged();
        });
        combat->onDeath.AddListener([self] {
            if (self) self->OnDeath();
        });
    }
    if (character) {
        character->onTriggerAnim.Add([self](const std::string& anim, float duration) {
            if (self) self->OnTriggerAnim(anim, duration);
        });
        if (PlayerCharacterJump* jump = character->Jumping()) {
            jump->onJump.Add([self] {
                if (self) self->OnJump();
            });
        }
    }
}

void PlayerCharacterAnim::Update() {
    // The states below are read from character, so without one nothing is polled, though handlers
    // of the other parts still fire their triggers.
    if (switched_off || !animator || !character) return;
    TheGame* game = TheGame::Get();
    // The pose freezes while the pause menu is open.
    const bool menu = game && game->IsPausedByPlayer();
    // Written every frame, so the animator comes back on in the first update after the menu
    // closes; this also overrides an enabled state set elsewhere.
    animator->SetEnabled(!menu);
    if (menu) return;

    // A narrative scene stops the walk and the craft, not the lasting states.
    const bool scripted = game && game->IsPausedByScript();
    const PlayerCraftEvents* craft = GetComponent<PlayerCraftEvents>();
    // The bools are written every frame, so a state that ends clears its parameter without needing
    // an event.
    SetAnimBool(move_anim, !scripted && character->IsMoving());
    // Without a crafting part this is false.
    SetAnimBool(craft_anim, !scripted && craft && craft->IsCrafting());
    SetAnimBool(sleep_anim, character->IsSleeping());
    SetAnimBool(fish_anim, character->IsFishing());
    SetAnimBool(ride_anim, character->IsRiding());
    SetAnimBool(swim_anim, character->IsSwimming());
    SetAnimBool(climb_anim, character->IsClimbing());
    // Not held back by a scripted scene: the direction floats keep following the body while the
    // move bool is off.
    UpdateDirection();
}

// The move relative to the facing: straight ahead is (0, |m|), to the right of the facing (+x, |m|).
void PlayerCharacterAnim::UpdateDirection() {
    const Vector3 m = character->GetMoveNormalized();
    const Vector3 f = character->GetFacing();
    float angle = Vector3::Angle(f, m);
    // Angle has no sign, so the side comes from the cross product. Facing (0, 0, 1) and moving (1,
    // 0, 0) gives a cross of (0, 1, 0) and stays +90; moving (-1, 0, 0) gives (0, -1, 0) and
    // becomes -90.
    if (Vector3::Dot(Vector3::up, Vector3::Cross(f, m)) < 0) angle = -angle;
    // The angle is in degrees, while std::sin and std::cos take radians: 90 becomes about 1.571.
    const float radians = angle * std::numbers::pi_v<float> / 180.0f;
    const float length = m.magnitude();
    // Scaled by the length of the move: at +90 degrees and length 0.5 the pair is about (0.5, 0),
    // and a player standing still gives (0, 0) whatever the angle.
    SetAnimFloat(move_side_x, std::sin(radians) * length);
    SetAnimFloat(move_side_z, std::cos(radians) * length);
}

// ---- handlers

void PlayerCharacterAnim::OnTake(WorldItem&) { SetAnimTrigger(take_anim); }
void PlayerCharacterAnim::OnDrop(platform::SceneObject*) {}
// Crafting shows through the craft bool that Update polls, so the event itself sets nothing.
void PlayerCharacterAnim::OnCraft(const CraftData*) {}
void PlayerCharacterAnim::OnBuild(Buildable*) { SetAnimTrigger(build_anim); }
void PlayerCharacterAnim::OnAttackHit(Destructible*) {}
void PlayerCharacterAnim::OnDamaged() { SetAnimTrigger(damaged_anim); }
void PlayerCharacterAnim::OnDeath() { SetAnimTrigger(death_anim); }
// The name sent with the event is used directly as the trigger, and the duration plays no part
// here.
void PlayerCharacterAnim::OnTriggerAnim(const std::string& anim, float) { SetAnimTrigger(anim); }
void PlayerCharacterAnim::OnJump() {}

void PlayerCharacterAnim::OnAttack(Destructible*, bool ranged) {
    std::string name = attack_anim;
    const PlayerCombatEvents* combat = GetComponent<PlayerCombatEvents>();
    // Without a combat part the attack plays at speed 1.
    const float speed = combat ? combat->GetAttackAnimSpeed() : 1;
    // The weapon in hand may swing its own way.
    if (const PlayerWeaponVisualPart* visual = GetComponent<PlayerWeaponVisualPart>()) {
        std::string weapon = visual->WeaponAttackAnim(ranged);
        // An empty answer from the weapon keeps the default attack_anim.
        if (!weapon.empty()) name = weapon;
    }
    // Set before the trigger, so that the speed is already in place when the attack animation
    // starts.
    SetAnimFloat(attack_speed, speed);
    SetAnimTrigger(name);
}

// ---- parameters

void PlayerCharacterAnim::SetAnimBool(const std::string& name, bool value) {
    // The animator is tested on each call, because other components may call these setters on a
    // driver that found none.
    if (!name.empty() && animator) animator->SetBool(name, value);
}

void PlayerCharacterAnim::SetAnimFloat(const std::string& name, float value) {
    if (!name.empty() && animator) animator->SetFloat(name, value);
}

void PlayerCharacterAnim::SetAnimTrigger(const std::string& name) {
    if (!name.empty() && animator) animator->SetTrigger(name);
}

}  // namespace Tillora
