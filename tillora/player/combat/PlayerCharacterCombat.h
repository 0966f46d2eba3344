#pragma once
#include <memory>

#include "platform/content/Declaration.h"
#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/math/Vector3.h"
#include "tillora/core/data/AssetTypes.h"
#include "tillora/core/data/DataEnums.h"
#include "tillora/core/seams/PlayerCombatServices.h"
#include "tillora/player/seams/PlayerCombatEvents.h"
#include "tillora/player/seams/PlayerCombatPart.h"

namespace Tillora {

class CraftData;
class Destructible;
class InventoryData;
class ItemData;
class PlayerAttributePart;
class PlayerAttributeServices;
class PlayerCharacter;
class PlayerCharacterInventory;
class PlayerEquipPart;

// The player character's fighting: which destructibles it may attack, the automatic attack on
// the target its orders chose, the timed attack (windup, strikes, windout, cooldown) by hand, by
// melee weapon or by projectile, the damage it deals and the armour against damage taken, its
// death, and its kill counts.
class PlayerCharacterCombat : public platform::Behaviour, public PlayerCombatPart, public PlayerCombatServices,
                              public PlayerCombatEvents {
public:
    PlayerAttackBehavior attack_type = PlayerAttackBehavior::AutoAttack;
    int hand_damage = 5;
    int base_armor = 0;
    float attack_range = 1.2f;      // reach without a weapon, and the least reach with one
    float attack_cooldown = 1;      // seconds between attacks without a weapon
    float attack_windup = 0.7f;     // seconds from the start of an attack to its first strike
    float attack_windout = 0.4f;    // seconds after the last strike
    float attack_energy = 1;        // spent per attack
    ObjectTemplate hit_fx, death_fx;   // may be missing
    Sound hit_sound, death_sound;

    PlayerCharacter* character = nullptr;
    PlayerAttributePart* character_attr = nullptr;

    // ---- run-time state
    platform::RoutineHandle attack_routine;
    float attack_timer = 0;         // seconds counted towards the next automatic attack
    bool is_dead = false;
    bool is_attacking = false;

    // ---- rules
    bool CanAttack() const override;
    bool CanAttack(const Destructible* target) const override;
    bool CanAutoAttack(const Destructible* target) const override;
    bool IsAttackTargetInRange(const Destructible& target) const override;
    bool IsAttackTargetInRange(const Destructible* target) const;

    // ---- reach, damage and timing
    float GetAttackRange() const;
    float GetAttackRange(const Destructible* target) const;
    float GetTargetAttackRange(const Destructible& target) const;
    int GetAttackDamage(const Destructible* target) const;
    float GetAttackAnimSpeed() const override;
    platform::EventList<>* DamagedCallback() override { return &onDamaged; }
    float GetAttackWindup() const;
    float GetAttackWindout() const;
    float GetAttackCooldown() const;
    int GetAttackStrikes() const;
    int GetAttackStrikes(const Destructible* target) const;
    float GetAttackStikesInterval() const;
    float GetAttackStikesInterval(const Destructible* target) const;

    // ---- weapon
    const ItemData* GetEquippedWeapon() const;
    bool HasRangedWeapon() const;
    bool HasRangedProjectile() const;
    bool CanWeaponAttack() const;
    bool CanWeaponAttackRanged(const Destructible* destruct) const;
    bool CanWeaponHitTarget(const Destructible* target) const;
    platform::Vector3 GetProjectileSpawnPos() const;

    // ---- defence and kills
    int GetArmor() const;
    int CountTotalKilled(const CraftData* craftable) const;
    void ResetKillCount(const CraftData* craftable);
    void ResetKillCount();

    // ---- state
    bool IsAttacking() const { return is_attacking; }
    bool IsDead() const override { return is_dead; }
    PlayerCharacter* GetCharacter() const { return character; }
    PlayerAttackBehavior AttackType() const override { return attack_type; }

    // ---- commands
    void Attack(Destructible& target) override;   // at once: no cooldown or reach test
    void Attack() override;                        // in front, at once
    void CancelAttack();
    void TakeDamage(int damage) override;
    void Kill() override;

    static void Declare(platform::Declaration<PlayerCharacterCombat>& d);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void DoAttack(Destructible& target);
    void DoAttackNoTarget();
    platform::Routine AttackRun(platform::Ref<Destructible> target);
    platform::Routine AttackRunNoTarget();
    void DoAttackStrike(Destructible* target, bool is_ranged);
    void DoAttackStrikeNoTarget();
    void EndAttack();

    // The ammunition definition of the equipped ranged weapon, when the player holds some.
    const ItemData* GetProjectileData(const ItemData& weapon) const;
    void ShootProjectile(const ItemData& weapon, const ItemData& ammo, const platform::Vector3& start,
                         const platform::Vector3& dir, bool aimed_by_camera);
    void PlayFX(const ObjectTemplate& fx, const Sound& sound);

    std::shared_ptr<InventoryData> EquipData() const;
    PlayerAttributeServices* Attributes() const;
    float BonusTotal(BonusType type) const;
    float AttackMult() const;   // at least 0.01
    PlayerCharacterInventory* Inventory() const;
    PlayerEquipPart* Equipment() const;
    bool IsGamePaused() const;
    bool HasRequiredItem(const Destructible& target) const;

    platform::Ref<PlayerCharacterInventory> inventory;
    PlayerEquipPart* equipment = nullptr;
    bool registered = false;
};

}  // namespace Tillora
