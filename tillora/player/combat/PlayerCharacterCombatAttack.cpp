// PlayerCharacterCombat: the automatic attack of each frame, the attack routines (windup, strikes,
// windout), melee strikes and projectiles.
#include <memory>

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/math/Quaternion.h"
#include "tillora/core/data/ItemData.h"
#include "tillora/core/game/TheGame.h"
#include "tillora/core/seams/PlayerAttributeServices.h"
#include "tillora/player/camera/TheCamera.h"
#include "tillora/player/character/PlayerCharacter.h"
#include "tillora/player/combat/PlayerCharacterCombat.h"
#include "tillora/player/inventory/PlayerCharacterInventory.h"
#include "tillora/player/seams/PlayerEquipPart.h"
#include "tillora/world/destruct/Destructible.h"
#include "tillora/world/traps/Projectile.h"

namespace Tillora {

using platform::Vector3;

namespace {
constexpr float kNoTargetSearchRange = 10;   // of a strike in front with no target chosen
constexpr float kCameraAimDistance = 10;
// Start value of attack_timer during an attack, far below any cooldown. It goes back to 0 after
// the last strike or in CancelAttack.
constexpr float kTimerDuringAttack = -10;
// Repeated subtraction of frame times leaves small rounding remainders; this margin keeps one of
// them from costing an extra frame.
constexpr float kWaitEpsilon = 1e-4f;

// Seconds that count only while the game runs: a pause holds an attack where it is.
auto WaitPlaying(float seconds) {
    // The remaining time lives on the heap, so copies of the predicate share one counter and it
    // outlasts this function.
    auto left = std::make_shared<float>(seconds);
    return platform::WaitUntil([left] {
        // With no TheGame the time counts as running, as in IsGamePaused.
        const TheGame* game = TheGame::Get();
        if (!game || !game->IsPaused()) *left -= platform::Time::deltaTime();
        return *left <= kWaitEpsilon;
    });
}

// A vector too short to have a direction gives zero instead of a division by almost nothing.
Vector3 Direction(const Vector3& v) {
    const float length = v.magnitude();
    return length > 0.00001f ? v / length : Vector3::zero;
}

// Null unless the camera is in free rotation, so callers can use the result both as the test and
// as the camera to aim with.
TheCamera* FreeCamera() {
    TheCamera* camera = TheCamera::Get();
    return camera && camera->IsFreeRotation() ? camera : nullptr;
}
}  // namespace

// ---- the automatic attack

void PlayerCharacterCombat::Update() {
    if (IsGamePaused() || is_dead || !character) return;
    const bool busy = character->IsDoingAction();
    // Time spent in any action does not count, so the cooldown begins once the character is free
    // again.
    if (!busy) attack_timer += platform::Time::deltaTime();

    Destructible* target = character->GetAutoAttackTarget();
    if (target && !busy && IsAttackTargetInRange(*target)) {
        // Facing and halting happen on each free frame in reach, also while the cooldown runs, so
        // the player waits in front of the target instead of walking into it.
        character->FaceTorward(target->transform().position());
        character->PauseAutoMove();
        if (attack_timer > GetAttackCooldown()) DoAttack(*target);
    }
}

// ---- commands

void PlayerCharacterCombat::Attack(Destructible& target) { DoAttack(target); }

void PlayerCharacterCombat::Attack() { DoAttackNoTarget(); }

// A character busy with any action refuses the order, which also keeps two attack routines from
// running together. Energy is paid here at the start, and CancelAttack does not give it back. How
// much is left is not tested.
void PlayerCharacterCombat::DoAttack(Destructible& target) {
    if (!character || character->IsDoingAction()) return;
    attack_timer = kTimerDuringAttack;
    if (PlayerAttributeServices* attributes = Attributes()) attributes->AddAttribute(AttributeType::Energy, -attack_energy);
    attack_routine = StartRoutine(AttackRun(platform::Ref<Destructible>(target)));
}

void PlayerCharacterCombat::DoAttackNoTarget() {
    if (!character || character->IsDoingAction()) return;
    attack_timer = kTimerDuringAttack;
    if (PlayerAttributeServices* attributes = Attributes()) attributes->AddAttribute(AttributeType::Energy, -attack_energy);
    attack_routine = StartRoutine(AttackRunNoTarget());
}

// Does by hand what the stopped routine will no longer reach: frees the character, clears
// is_attacking and lifts the timer from its negative value. The early return matters, since
// SetDoingAction(false) outside an attack would end some other action.
void PlayerCharacterCombat::CancelAttack() {
    if (!is_attacking) return;
    attack_timer = 0;
    is_attacking = false;
    if (character) {
        character->SetDoingAction(false);
        character->StopAutoMove();
    }
    if (attack_routine) StopRoutine(attack_routine);
}

void PlayerCharacterCombat::EndAttack() {
    // Needs no null test: the routines are started by methods that have already checked character.
    character->SetDoingAction(false);
    is_attacking = false;
}

// ---- the routines

platform::Routine PlayerCharacterCombat::AttackRun(platform::Ref<Destructible> target) {
    // The target may be destroyed during any of the waits below, so it is held in a Ref and
    // fetched again with get() for each use.
    character->SetDoingAction(true);
    is_attacking = true;
    // Settled once, before the windup, so the listeners of onAttack and all the strikes agree on
    // the kind of attack.
    const bool ranged = CanWeaponAttackRanged(target.get());
    onAttack.Invoke(target.get(), ranged);
    if (Destructible* t = target.get()) character->FaceTorward(t->transform().position());
    co_await WaitPlaying(GetAttackWindup());

    // Wear comes after the windup and once per attack, however many strikes follow. An attack
    // cancelled during the windup costs none.
    if (equipment) equipment->UpdateAllEquippedItemsDurability(true, -1);
    int strikes = GetAttackStrikes(target.get());
    const float interval = GetAttackStikesInterval(target.get());
    while (strikes > 0) {
        DoAttackStrike(target.get(), ranged);
        // The wait also follows the last strike: 3 strikes at 0.2 seconds fall at 0, 0.2 and 0.4,
        // and the windout begins at 0.6.
        co_await WaitPlaying(interval);
        --strikes;
    }

    // The character is still busy during the windout, so Update leaves this at 0 until EndAttack.
    attack_timer = 0;
    co_await WaitPlaying(GetAttackWindout());
    EndAttack();
    // One order, one attack: the target is let go.
    if (attack_type == PlayerAttackBehavior::ClickToHit) character->StopAutoMove();
}

platform::Routine PlayerCharacterCombat::AttackRunNoTarget() {
    character->SetDoingAction(true);
    is_attacking = true;
    // With a free camera the player turns to the front before swinging, as the camera gives the
    // aim.
    if (FreeCamera()) character->FaceFront();
    onAttack.Invoke(nullptr, true);
    co_await WaitPlaying(GetAttackWindup());

    if (equipment) equipment->UpdateAllEquippedItemsDurability(true, -1);
    int strikes = GetAttackStrikes();
    const float interval = GetAttackStikesInterval();
    while (strikes > 0) {
        // No target is carried through the windup; each strike looks for its own, so a second
        // strike may hit something else.
        DoAttackStrikeNoTarget();
        co_await WaitPlaying(interval);
        --strikes;
    }

    attack_timer = 0;
    co_await WaitPlaying(GetAttackWindout());
    EndAttack();
}

// ---- strikes

void PlayerCharacterCombat::DoAttackStrike(Destructible* target, bool is_ranged) {
    const ItemData* weapon = GetEquippedWeapon();
    if (target && is_ranged && weapon) {
        // No melee fallback: a shot that cannot be fired is a missed strike.
        const ItemData* ammo = GetProjectileData(*weapon);
        // Tested again for each strike, because every shot uses up one piece: with 2 arrows and 3
        // strikes, the third is missed.
        if (ammo && CanWeaponAttackRanged(target)) {
            const Vector3 start = GetProjectileSpawnPos();
            // Aims from the spawn point, not from the player's position, so the shot flies through
            // the target's centre.
            ShootProjectile(*weapon, *ammo, start, Direction(target->GetCenter() - start), false);
            if (PlayerCharacterInventory* inv = Inventory()) inv->UseItem(ammo, 1);
        }
        return;
    }
    // Reach is tested again at the moment of the strike, so a target that moved away during the
    // windup is missed. A null target, one destroyed meanwhile, fails here too.
    if (IsAttackTargetInRange(target)) {
        target->TakeDamage(*character, GetAttackDamage(target));
        onAttackHit.Invoke(target);
    }
}

void PlayerCharacterCombat::DoAttackStrikeNoTarget() {
    const ItemData* weapon = GetEquippedWeapon();
    if (!weapon || !weapon->IsRangedWeapon()) {
        Destructible* target = Destructible::GetNearestAutoAttack(
            [this](const Destructible& d) { return CanAutoAttack(&d); }, character->GetInteractCenter(),
            kNoTargetSearchRange);
        // The search radius of 10 merely finds the nearest candidate; the usual reach still
        // decides. With a reach of 1.2, a target 3 units away is found but not struck.
        if (target && IsAttackTargetInRange(*target)) {
            target->TakeDamage(*character, GetAttackDamage(target));
            onAttackHit.Invoke(target);
        }
        return;
    }

    const ItemData* ammo = GetProjectileData(*weapon);
    if (!ammo) return;
    if (PlayerCharacterInventory* inv = Inventory()) inv->UseItem(ammo, 1);
    const Vector3 start = GetProjectileSpawnPos();
    TheCamera* camera = FreeCamera();
    // The free camera's facing sets the direction; otherwise the shot goes where the player is
    // turned.
    const Vector3 forward = camera ? camera->GetFacingDir() : transform().forward();
    ShootProjectile(*weapon, *ammo, start, Direction(forward), camera != nullptr);
}

// The ammunition supplies the template to shoot, the weapon supplies the damage. The shooter is
// recorded on the projectile. With camera aim, the projectile also gets a starting curve towards
// the point the camera looks at.
void PlayerCharacterCombat::ShootProjectile(const ItemData& weapon, const ItemData& ammo, const Vector3& start,
                                            const Vector3& dir, bool aimed_by_camera) {
    if (!ammo.projectile_prefab) return;
    platform::SceneObject& shot =
        world().Instantiate(*ammo.projectile_prefab, start, platform::Quaternion::LookRotation(dir, Vector3::up));
    Projectile* projectile = shot.GetComponent<Projectile>();
    if (!projectile) return;
    projectile->shooter = character;
    projectile->dir = dir;
    projectile->damage = weapon.damage;
    if (aimed_by_camera) {
        if (TheCamera* camera = TheCamera::Get())
            projectile->SetInitialCurve(camera->GetAimDir(*character, kCameraAimDistance), kCameraAimDistance);
    }
}

}  // namespace Tillora
