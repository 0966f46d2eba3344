#pragma once
#include <string>
#include <vector>

#include "platform/content/Declaration.h"
#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Collider.h"
#include "tillora/core/data/AssetTypes.h"
#include "tillora/core/data/GroupData.h"
#include "tillora/core/data/SData.h"
#include "tillora/world/destruct/AttackGroup.h"

namespace Tillora {

class Character;
class PlayerCharacterServices;
class Selectable;
class UniqueID;

// Hit points and death of a world object: damage through armour, a shake and effects when hit
// near the camera, slow regeneration, hit points kept in the save under its uid, and at death
// its loot, experience for every player, the spill of its storage and its removal from the save.
class Destructible : public platform::Behaviour {
public:
    int hp = 100;                 // current; the editor value is also the maximum
    int armor = 0;                // taken off each hit
    float hp_regen = 0;           // above 0.01: one point per game hour, whatever the value
    AttackGroup attack_group = AttackGroup::Neutral;
    AssetRef<GroupData> team_group;   // two destructibles are on different teams when these differ; may be none
    AssetRef<GroupData> required_item;   // an item of it must be equipped to attack; may be none
    bool attack_melee_only = true;
    float hit_range = 1;          // added to an attacker's reach
    int xp = 0;                   // every player gains it at the death
    std::vector<AssetRef<SData>> loots;
    bool shake_on_hit = true;
    float destroy_delay = 0;      // seconds between death and the object's destruction
    platform::Ref<platform::SceneObject> attack_center;   // may be missing
    ObjectTemplate hp_bar, hit_fx, death_fx;               // may be missing
    Sound hit_sound, death_sound;

    platform::EventList<Character&> onDamagedByCharacter;   // the attacking character
    platform::EventList<PlayerCharacterServices&> onDamagedByPlayer;
    platform::EventList<> onDamaged;
    platform::EventList<> onDeath;

    // ---- run-time state
    bool dead = false;
    platform::Vector3 shake_center;
    platform::Vector3 shake_vector;
    bool is_shaking = false;
    float shake_timer = 0;        // real seconds
    float shake_intensity = 1;
    float hp_regen_val = 0;       // game hours towards the next point

    void TakeDamage(Character& attacker, int damage);
    void TakeDamage(PlayerCharacterServices& attacker, int damage);
    void TakeDamage(int damage);
    // Never kills. The saved value stays at 1 or more: only a kill removes an object.
    void ApplyDamage(int damage);
    void Heal(int value);
    void Kill();
    void KillNoLoot();
    void KillIn(float delay);
    void SpawnLoots();
    void SpawnLoot(const SData* item, int quantity);
    void GiveXPLoot();
    void DropStorage();
    void KillFX();
    void ShakeFX(float intensity = 1, float duration = 0.2f);

    bool IsDead() const { return dead; }
    int GetMaxHP() const { return max_hp; }
    Selectable* GetSelectable() const;
    std::string GetUID() const;
    bool HasUID() const { return !GetUID().empty(); }
    std::string GetHpUID() const;
    bool CanBeAttacked() const { return !dead && attack_group != AttackGroup::CantAttack; }
    bool CanAttackRanged() const { return CanBeAttacked() && !attack_melee_only; }
    bool IsOtherTeam(const Destructible& other) const { return team_group != other.team_group; }
    platform::Vector3 GetCenter() const;
    platform::Vector3 GetLootRandomPos() const;   // 0.5 to 1 away in the horizontal plane

    static Destructible* GetNearest(const platform::Vector3& pos, float range);
    // Among those the predicate accepts (the character's combat: may it auto-attack this one).
    template <class Accept>
    static Destructible* GetNearestAutoAttack(Accept&& accept, const platform::Vector3& pos, float range);

    static void Declare(platform::Declaration<Destructible>& d);

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    platform::Routine KillInRoutine(float delay);
    void SaveHP(int value);
    void PlayFX(const ObjectTemplate& fx, const Sound& sound);
    static std::vector<Destructible*> ActiveDestructibles();

    int max_hp = 100;
    mutable platform::Ref<Selectable> select;
    platform::Ref<UniqueID> unique_id;
    std::vector<platform::Ref<platform::Collider>> colliders;
    platform::Ref<platform::SceneObject> hbar;
};

template <class Accept>
Destructible* Destructible::GetNearestAutoAttack(Accept&& accept, const platform::Vector3& pos, float range) {
    Destructible* best = nullptr;
    float bound = range;
    for (Destructible* d : ActiveDestructibles()) {
        if (!accept(*d)) continue;
        const float dist = platform::Vector3::Distance(d->transform().position(), pos);
        if (dist < bound) {
            bound = dist;
            best = d;
        }
    }
    return best;
}

}  // namespace Tillora
