// PlayerCharacterCombat: the attack rules, reach, damage, timing and weapon tests, damage taken,
// death, kill counts and the component's lifecycle. The attack itself is in
// PlayerCharacterCombatAttack.cpp.
#include "tillora/player/combat/PlayerCharacterCombat.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "tillora/core/data/CraftData.h"
#include "tillora/core/data/GroupData.h"
#include "tillora/core/data/ItemData.h"
#include "tillora/core/game/TheGame.h"
#include "tillora/core/save/InventoryData.h"
#include "tillora/core/save/InventoryItemData.h"
#include "tillora/core/save/PlayerCharacterData.h"
#include "tillora/core/seams/AudioServices.h"
#include "tillora/core/seams/PlayerAttributeServices.h"
#include "tillora/player/camera/TheCamera.h"
#include "tillora/player/character/PlayerCharacter.h"
#include "tillora/player/inventory/PlayerCharacterInventory.h"
#include "tillora/player/seams/PlayerAttributePart.h"
#include "tillora/player/seams/PlayerEquipPart.h"
#include "tillora/world/destruct/Destructible.h"
#include "tillora/world/selectable/Selectable.h"

namespace Tillora {

using platform::Vector3;

namespace {
// The multiplier divides the cooldown, the strike interval and, through the animation speed, the
// windup and windout, so it must not reach zero. At this floor a 1 second cooldown becomes 100
// seconds.
constexpr float kMinAttackMult = 0.01f;
constexpr float kMinInterval = 0.01f;
constexpr float kFullInvulnerable = 0.5f;   // a total above it turns every hit away
constexpr float kHitShakeIntensity = 2;
constexpr float kHitShakeDuration = 0.5f;
constexpr float kSoundVolume = 0.8f;

int RoundHalfEven(float value) { return platform::Mathf::RoundToInt(value); }
}  // namespace

// Lists the tunable fields, the events and two operations by name. Run-time state such as
// attack_timer and is_dead is left out, so a new field of that kind needs no entry here.
void PlayerCharacterCombat::Declare(platform::Declaration<PlayerCharacterCombat>& d) {
    d.Field("attack_type", &PlayerCharacterCombat::attack_type)
        .Field("hand_damage", &PlayerCharacterCombat::hand_damage)
        .Field("base_armor", &PlayerCharacterCombat::base_armor)
        .Field("attack_range", &PlayerCharacterCombat::attack_range)
        .Field("attack_cooldown", &PlayerCharacterCombat::attack_cooldown)
        .Field("attack_windup", &PlayerCharacterCombat::attack_windup)
        .Field("attack_windout", &PlayerCharacterCombat::attack_windout)
        .Field("attack_energy", &PlayerCharacterCombat::attack_energy)
        .Field("hit_fx", &PlayerCharacterCombat::hit_fx)
        .Field("death_fx", &PlayerCharacterCombat::death_fx)
        .Field("hit_sound", &PlayerCharacterCombat::hit_sound)
        .Field("death_sound", &PlayerCharacterCombat::death_sound)
        .Field("onDamaged", &PlayerCharacterCombat::onDamaged)
        .Field("onDeath", &PlayerCharacterCombat::onDeath)
        .Operation("Kill", &PlayerCharacterCombat::Kill)
        .Operation("CancelAttack", &PlayerCharacterCombat::CancelAttack);
}

// ---- lifecycle

void PlayerCharacterCombat::Awake() {
    character = GetComponent<PlayerCharacter>();
    character_attr = GetComponent<PlayerAttributePart>();
    inventory = GetComponent<PlayerCharacterInventory>();
    equipment = GetComponent<PlayerEquipPart>();
    // The flag keeps a second Awake from adding this component to PlayerCombats() again. Without a
    // character there is no player_id to register under, so nothing is added, and OnDestroy then
    // has nothing to remove.
    if (character && !registered) {
        registered = true;
        PlayerCombats().Add(character->player_id, *this);
    }
}

void PlayerCharacterCombat::OnDestroy() {
    if (registered) PlayerCombats().Remove(*this);
    registered = false;
}

// ---- helpers

std::shared_ptr<InventoryData> PlayerCharacterCombat::EquipData() const {
    // Null without a character, so callers must test the result before they read equipment.
    return character ? character->GetEquipData() : nullptr;
}

PlayerAttributeServices* PlayerCharacterCombat::Attributes() const {
    return character ? character->Attributes() : nullptr;
}

// Gives 0 when there are no attributes. That is neutral in the formulas that use it: damage is
// multiplied by 1 + 0, armour gains nothing and no damage is turned away.
float PlayerCharacterCombat::BonusTotal(BonusType type) const {
    const PlayerAttributeServices* attributes = Attributes();
    return attributes ? attributes->BonusEffectTotal(type) : 0;
}

float PlayerCharacterCombat::AttackMult() const {
    const float mult = character_attr ? character_attr->GetAttackMult() : 1;
    return std::max(mult, kMinAttackMult);
}

PlayerCharacterInventory* PlayerCharacterCombat::Inventory() const { return inventory.get(); }

PlayerEquipPart* PlayerCharacterCombat::Equipment() const { return equipment; }

bool PlayerCharacterCombat::IsGamePaused() const {
    const TheGame* game = TheGame::Get();
    return game && game->IsPaused();
}

// Looks in the equipped items, not in the whole inventory, so a tool that is merely carried does
// not count. Both callers test that required_item is set before they come here.
bool PlayerCharacterCombat::HasRequiredItem(const Destructible& target) const {
    std::shared_ptr<InventoryData> equip = EquipData();
    return equip && equip->HasItemInGroup(target.required_item.get(), 1);
}

// ---- rules

bool PlayerCharacterCombat::CanAttack() const { return attack_type != PlayerAttackBehavior::NoAttack; }

// A required item replaces the group test: a target that names one may be attacked with that item
// equipped even if its group is Ally. Without a required item, any group but Ally passes.
bool PlayerCharacterCombat::CanAttack(const Destructible* target) const {
    if (attack_type == PlayerAttackBehavior::NoAttack || !target || !target->CanBeAttacked()) return false;
    if (!target->required_item) return target->attack_group != AttackGroup::Ally;
    return HasRequiredItem(*target);
}

bool PlayerCharacterCombat::CanAutoAttack(const Destructible* target) const {
    if (!CanAttack(target)) return false;
    // CanAttack has already refused a target whose required item is not equipped, so a target that
    // names one ends here with true. The tests below decide for targets that need no item.
    if (target->required_item && HasRequiredItem(*target)) return true;
    if (target->attack_group == AttackGroup::Enemy) return true;
    // A target that is not an enemy is attacked unasked if it has a Selectable without automatic
    // interaction. Without a Selectable it needs a direct order.
    const Selectable* select = target->GetSelectable();
    return select && !select->CanAutoInteract();
}

bool PlayerCharacterCombat::IsAttackTargetInRange(const Destructible& target) const {
    if (!character) return false;
    // Measured from the character's interact centre to the target's own position; the target's
    // size enters through hit_range in GetTargetAttackRange. The comparison is strict, so a target
    // exactly at the limit is out of reach.
    const float dist = Vector3::Distance(target.transform().position(), character->GetInteractCenter());
    return dist < GetTargetAttackRange(target);
}

bool PlayerCharacterCombat::IsAttackTargetInRange(const Destructible* target) const {
    return target && IsAttackTargetInRange(*target);
}

// ---- weapon

const ItemData* PlayerCharacterCombat::GetEquippedWeapon() const {
    std::shared_ptr<InventoryData> equip = EquipData();
    return equip ? equip->GetEquippedWeaponData() : nullptr;
}

bool PlayerCharacterCombat::HasRangedWeapon() const {
    const ItemData* weapon = GetEquippedWeapon();
    return weapon && weapon->IsRangedWeapon();
}

// Finds the ammunition by the weapon's projectile group: the first matching item in the inventory
// decides the kind, and the count must be above zero. Null means there is nothing to shoot, which
// the reach, the damage and the strikes all depend on.
const ItemData* PlayerCharacterCombat::GetProjectileData(const ItemData& weapon) const {
    const PlayerCharacterInventory* inv = Inventory();
    if (!inv) return nullptr;
    std::shared_ptr<InventoryItemData> first = inv->GetFirstItemInGroup(weapon.projectile_group.get());
    const ItemData* ammo = first ? first->GetItem() : nullptr;
    return ammo && inv->CountItem(ammo) > 0 ? ammo : nullptr;
}

bool PlayerCharacterCombat::HasRangedProjectile() const {
    const ItemData* weapon = GetEquippedWeapon();
    return weapon && weapon->IsRangedWeapon() && GetProjectileData(*weapon) != nullptr;
}

// Bare hands and melee weapons can attack at any time; a ranged weapon needs ammunition.
bool PlayerCharacterCombat::CanWeaponAttack() const { return HasRangedWeapon() ? HasRangedProjectile() : true; }

// HasRangedProjectile already covers the weapon test, so this is false for bare hands and melee
// weapons. AttackRun uses the answer to choose between shooting and a melee strike.
bool PlayerCharacterCombat::CanWeaponAttackRanged(const Destructible* destruct) const {
    return destruct && destruct->CanAttackRanged() && HasRangedProjectile();
}

// Decides whether the weapon's own numbers apply to this target. When it is false, reach, damage,
// strike count and interval fall back to the bare-handed values, as for a bow without arrows. A
// null target passes with a melee weapon but not with a ranged one.
bool PlayerCharacterCombat::CanWeaponHitTarget(const Destructible* target) const {
    const ItemData* weapon = GetEquippedWeapon();
    if (!weapon) return false;
    if (weapon->IsMeleeWeapon()) return true;
    return weapon->IsRangedWeapon() && CanWeaponAttackRanged(target);
}

Vector3 PlayerCharacterCombat::GetProjectileSpawnPos() const {
    const ItemData* weapon = GetEquippedWeapon();
    if (weapon && equipment) {
        // The attach position may be absent even with a weapon equipped; the shot then starts one
        // unit above the player's position.
        if (std::optional<Vector3> attach = equipment->EquipAttachPosition(weapon->equip_slot, weapon->equip_side))
            return *attach;
    }
    return transform().position() + Vector3::up;
}

// ---- reach and damage

float PlayerCharacterCombat::GetAttackRange() const {
    const ItemData* weapon = GetEquippedWeapon();
    // A ranged weapon without ammunition reaches no further than a hand.
    if (!weapon || (weapon->IsRangedWeapon() && !HasRangedProjectile())) return attack_range;
    // A weapon never shortens the reach: with attack_range 1.2, a weapon of range 0.8 still gives
    // 1.2.
    return std::max(weapon->range, attack_range);
}

// Unlike the version without a target, this also asks whether the target can be shot at all, so a
// ranged weapon keeps the hand's reach against one that cannot.
float PlayerCharacterCombat::GetAttackRange(const Destructible* target) const {
    const ItemData* weapon = GetEquippedWeapon();
    if (!weapon || !CanWeaponHitTarget(target)) return attack_range;
    return std::max(weapon->range, attack_range);
}

// The target's hit_range widens the reach to allow for large targets: a reach of 1.2 and a
// hit_range of 1 let the player strike from just under 2.2 away.
float PlayerCharacterCombat::GetTargetAttackRange(const Destructible& target) const {
    return GetAttackRange(&target) + target.hit_range;
}

// The weapon's damage replaces hand_damage and is not added to it. The boost is a fraction of that
// base: damage 10 with a boost of 0.2 gives 1.2 * 10 = 12.
int PlayerCharacterCombat::GetAttackDamage(const Destructible* target) const {
    int base = hand_damage;
    const ItemData* weapon = GetEquippedWeapon();
    if (weapon && CanWeaponHitTarget(target)) base = weapon->damage;
    return RoundHalfEven((1 + BonusTotal(BonusType::AttackBoost)) * static_cast<float>(base));
}

// ---- timing

float PlayerCharacterCombat::GetAttackAnimSpeed() const {
    const ItemData* weapon = GetEquippedWeapon();
    const float m = AttackMult();
    // A weapon speed of 0.01 or less counts as not set and the multiplier is used alone. The
    // result is therefore above zero, which the divisions in the windup and windout rely on.
    if (weapon && weapon->attack_anim_speed > 0.01f) return weapon->attack_anim_speed * m;
    return m;
}

// The equipment's timing, when it gives one, replaces the component's own attack_windup. Dividing
// by the animation speed keeps the strike in step with the animation: 0.7 seconds at speed 2
// becomes 0.35.
float PlayerCharacterCombat::GetAttackWindup() const {
    std::optional<WeaponTiming> timing = equipment ? equipment->WeaponTimingOverride() : std::nullopt;
    return (timing ? timing->attack_windup : attack_windup) / GetAttackAnimSpeed();
}

float PlayerCharacterCombat::GetAttackWindout() const {
    std::optional<WeaponTiming> timing = equipment ? equipment->WeaponTimingOverride() : std::nullopt;
    return (timing ? timing->attack_windout : attack_windout) / GetAttackAnimSpeed();
}

// Divided by the attack multiplier alone: a weapon's animation speed shortens the windup and
// windout but not the wait between attacks.
float PlayerCharacterCombat::GetAttackCooldown() const {
    const ItemData* weapon = GetEquippedWeapon();
    return (weapon ? weapon->attack_cooldown : attack_cooldown) / AttackMult();
}

// At least one strike, so a weapon with strike_per_attack left at 0 still hits once.
int PlayerCharacterCombat::GetAttackStrikes() const {
    const ItemData* weapon = GetEquippedWeapon();
    return weapon ? std::max(weapon->strike_per_attack, 1) : 1;
}

int PlayerCharacterCombat::GetAttackStrikes(const Destructible* target) const {
    return CanWeaponHitTarget(target) ? GetAttackStrikes() : 1;
}

// A slowed player (a low attack multiplier) strikes slower too, as every other step of its attack.
float PlayerCharacterCombat::GetAttackStikesInterval() const {
    const ItemData* weapon = GetEquippedWeapon();
    // The floor guarantees a positive wait between strikes even when the weapon gives no interval.
    const float interval = weapon ? std::max(weapon->strike_interval, kMinInterval) : kMinInterval;
    return interval / AttackMult();
}

// A weapon that cannot hit this target strikes as a hand does, once and with the shortest
// interval, so this pairs with GetAttackStrikes(target).
float PlayerCharacterCombat::GetAttackStikesInterval(const Destructible* target) const {
    return CanWeaponHitTarget(target) ? GetAttackStikesInterval() : kMinInterval / AttackMult();
}

// ---- defence

int PlayerCharacterCombat::GetArmor() const {
    int armor = base_armor;
    if (std::shared_ptr<InventoryData> equip = EquipData()) {
        for (const auto& [slot, record] : equip->items) {
            // A slot may hold no record, or a record whose item has no definition; both add
            // nothing.
            const ItemData* item = record ? record->GetItem() : nullptr;
            if (item) armor += item->armor;
        }
    }
    // The boost applies to the whole sum, base_armor included. A base of 2 with items of 3 and 5
    // makes 10, and a bonus of 0.2 adds 2 for a total of 12.
    return armor + RoundHalfEven(BonusTotal(BonusType::ArmorBoost) * static_cast<float>(armor));
}

// Armour is subtracted first, then partial invulnerability takes its share of the rest. Damage 10
// against armour 4 leaves 6, and an invulnerability of 0.5, which is not above the limit, removes
// 3 of those, so health drops by 3. This lowers health but does not set is_dead itself; Kill does
// that.
void PlayerCharacterCombat::TakeDamage(int damage) {
    const float invulnerable = BonusTotal(BonusType::Invulnerable);
    if (is_dead || invulnerable > kFullInvulnerable) return;
    // Armour alone cannot stop a hit: at least 1 point is left before invulnerability is counted.
    int d = std::max(damage - GetArmor(), 1);
    d -= RoundHalfEven(invulnerable * static_cast<float>(d));
    // A hit reduced to nothing leaves no trace: no wear, no waking, no shake and no onDamaged.
    if (d < 1) return;

    if (PlayerAttributeServices* attributes = Attributes()) attributes->AddAttribute(AttributeType::Health, static_cast<float>(-d));
    // The first argument is false for damage taken; the attack routines pass true for their own
    // wear.
    if (equipment) equipment->UpdateAllEquippedItemsDurability(false, -1);
    if (character) character->StopSleep();
    if (TheCamera* camera = TheCamera::Get()) camera->Shake(kHitShakeIntensity, kHitShakeDuration);
    PlayFX(hit_fx, hit_sound);
    onDamaged.Invoke();
}

// Sound and effect are independent, and either may be missing. The effect is placed in the world
// at the player's position, not attached to the player.
void PlayerCharacterCombat::PlayFX(const ObjectTemplate& fx, const Sound& sound) {
    if (sound) {
        if (AudioServices* audio = Audio()) audio->PlaySFX("player", sound, kSoundVolume, true);
    }
    if (fx) world().Instantiate(*fx, transform().position(), platform::Quaternion::identity);
}

// ---- death

void PlayerCharacterCombat::Kill() {
    // Makes a repeated Kill harmless: the effects play and onDeath fires once per death.
    if (is_dead) return;
    // A dead player strikes nothing more: the attack under way ends here.
    CancelAttack();
    if (character) character->StopMove();
    // Set before onDeath fires, so listeners already see IsDead() as true and a Kill called from
    // one of them returns at once.
    is_dead = true;
    PlayFX(death_fx, death_sound);
    onDeath.Invoke();
}

// ---- kill counts

int PlayerCharacterCombat::CountTotalKilled(const CraftData* craftable) const {
    // Kills are stored in the player's saved data under the craftable's id. A missing craftable,
    // character or data reads as 0.
    std::shared_ptr<PlayerCharacterData> data = character ? character->Data() : nullptr;
    return craftable && data ? data->GetKillCount(craftable->id) : 0;
}

void PlayerCharacterCombat::ResetKillCount(const CraftData* craftable) {
    std::shared_ptr<PlayerCharacterData> data = character ? character->Data() : nullptr;
    if (craftable && data) data->ResetKillCount(craftable->id);
}

// Clears the counts of every craftable, where the version above clears one.
void PlayerCharacterCombat::ResetKillCount() {
    if (std::shared_ptr<PlayerCharacterData> data = character ? character->Data() : nullptr) data->ResetKillCount();
}

}  // namespace Tillora
