/*
 * Carries a world object from its first hit to its removal, keeping the save in step. Awake takes
 * the maximum from the editor value, and Start then applies the save, either destroying an object
 * already removed or restoring its hit points. The TakeDamage overloads go through ApplyDamage,
 * report the attacker and call Kill at zero; Kill hands out loot, experience and stored items,
 * then leaves the actual death to KillNoLoot. The dead flag set there is what later damage,
 * healing, regeneration and kills check first. An object without a uid works the same way but
 * leaves no trace in the save.
 */
#include "tillora/world/destruct/Destructible.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/random/Random.h"
#include "tillora/core/data/ConstructionData.h"
#include "tillora/core/data/ItemData.h"
#include "tillora/core/data/LootData.h"
#include "tillora/core/data/PlantData.h"
#include "tillora/core/data/SpawnData.h"
#include "tillora/core/game/TheGame.h"
#include "tillora/core/ids/UniqueID.h"
#include "tillora/core/save/PlayerCharacterData.h"
#include "tillora/core/save/PlayerData.h"
#include "tillora/core/seams/AudioServices.h"
#include "tillora/core/seams/PlayerCharacterServices.h"
#include "tillora/world/objects/CraftedKinds.h"
#include "tillora/world/objects/Spawnable.h"
#include "tillora/world/selectable/Selectable.h"

namespace Tillora {

using platform::Vector3;

namespace {
constexpr float kEffectDistance = 20;   // hit and death effects only this near the camera target
}

void Destructible::Declare(platform::Declaration<Destructible>& d) {
    d.Field("hp", &Destructible::hp)
        .Field("armor", &Destructible::armor)
        .Field("hp_regen", &Destructible::hp_regen)
        .Field("attack_group", &Destructible::attack_group)
        .Field("team_group", &Destructible::team_group)
        .Field("required_item", &Destructible::required_item)
        .Field("attack_melee_only", &Destructible::attack_melee_only)
        .Field("hit_range", &Destructible::hit_range)
        .Field("xp", &Destructible::xp)
        .Field("loots", &Destructible::loots)
        .Field("shake_on_hit", &Destructible::shake_on_hit)
        .Field("destroy_delay", &Destructible::destroy_delay)
        .Field("hp_bar", &Destructible::hp_bar)
        .Field("hit_fx", &Destructible::hit_fx)
        .Field("death_fx", &Destructible::death_fx)
        .Field("hit_sound", &Destructible::hit_sound)
        .Field("death_sound", &Destructible::death_sound)
        .Field("onDamaged", &Destructible::onDamaged)
        .Field("onDeath", &Destructible::onDeath)
        .Operation("Kill", &Destructible::Kill)
        .Operation("KillNoLoot", &Destructible::KillNoLoot);
}

// ---- lifecycle

void Destructible::Awake() {
    shake_center = transform().position();
    unique_id = GetComponent<UniqueID>();
    select = GetComponent<Selectable>();
    colliders.clear();
    for (platform::Collider* c : GetComponentsInChildren<platform::Collider>(true)) colliders.emplace_back(c);
    // Must happen before Start replaces hp with the saved value: an object set to 100 and saved at
    // 40 comes back as 40 of 100, not 40 of 40.
    max_hp = hp;
}

void Destructible::Start() {
    PlayerData* save = PlayerData::Get();
    const std::string uid = GetUID();
    if (!save || uid.empty()) return;
    // KillNoLoot records the removal under the uid. The scene still holds the object at the next
    // load, so it is taken out here.
    if (save->IsObjectRemoved(uid)) {
        world().Destroy(gameObject());
        return;
    }
    if (save->HasCustomInt(GetHpUID())) hp = save->GetCustomInt(GetHpUID());
}

void Destructible::Update() {
    const float dt = platform::Time::deltaTime();
    // Two phases on one timer: above zero the object shakes, and for half a second below zero it
    // glides back to shake_center. A shake of 0.2 seconds thus ends after about 0.7.
    if (is_shaking) {
        shake_timer -= dt;
        if (shake_timer > 0) {
            const float t = shake_timer;
            shake_vector = Vector3(std::cos(16 * std::numbers::pi_v<float> * t) * 0.02f, 0,
                                   std::sin(8 * std::numbers::pi_v<float> * t) * 0.01f);
            // The offset is added to the current position, so the frames add up to a drift; the
            // glide back undoes it.
            transform().SetPosition(transform().position() + shake_vector * shake_intensity);
        } else if (shake_timer > -0.5f) {
            const Vector3 pos = transform().position();
            // Covers a share of the remaining way in each frame. The limit of 1 keeps a frame
            // longer than a quarter second from overshooting the centre.
            transform().SetPosition(pos + (shake_center - pos) * std::min(dt * 4, 1.f));
        } else {
            is_shaking = false;
        }
    }

    // The bar is made at the first loss of hit points, so untouched objects carry none; hbar keeps
    // later frames from making another.
    if (hp > 0 && hp < max_hp && !hbar && hp_bar) hbar = &world().Instantiate(*hp_bar, &gameObject());

    // Regeneration runs on game time, so it stands still while the game is paused; each point
    // is saved, so a reload keeps it.
    TheGame* game = TheGame::Get();
    if (!dead && hp_regen > 0.01f && hp < max_hp && game && !game->IsPaused()) {
        // Counts in game hours: at 0.02 hours per second a point takes 50 seconds.
        hp_regen_val += game->GetGameTimeSpeedPerSec() * dt;
        if (hp_regen_val >= 1) {
            hp += 1;
            // Subtracting one instead of clearing keeps the rest: 1.003 leaves 0.003 for the next
            // point. One frame gives at most one point.
            hp_regen_val -= 1;
            SaveHP(hp);
        }
    }
}

// ---- damage

void Destructible::TakeDamage(Character& attacker, int damage) {
    // ApplyDamage makes the same test, but without this one a dead object would still report an
    // attacker.
    if (dead) return;
    ApplyDamage(damage);
    // Listeners hear of the attacker before the kill, while the object is not yet marked dead by
    // this hit.
    onDamagedByCharacter.Invoke(attacker);
    if (hp <= 0) Kill();
}

void Destructible::TakeDamage(PlayerCharacterServices& attacker, int damage) {
    if (dead) return;
    ApplyDamage(damage);
    onDamagedByPlayer.Invoke(attacker);
    if (hp <= 0) Kill();
}

void Destructible::TakeDamage(int damage) {
    if (dead) return;
    ApplyDamage(damage);
    if (hp <= 0) Kill();
}

void Destructible::ApplyDamage(int damage) {
    if (dead) return;
    // A hit costs at least 1, whatever the armour: with armour 10, a damage of 25 takes 15 and a
    // damage of 4 takes 1.
    const int loss = std::max(damage - armor, 1);
    hp -= loss;
    // Only the saved value has the floor. With 5 points left and a loss of 15, hp becomes -10,
    // which TakeDamage needs to see for the kill, while 1 is saved until KillNoLoot removes the
    // entry.
    SaveHP(std::max(hp, 1));
    if (shake_on_hit) ShakeFX(1, 0.2f);
    PlayFX(hit_fx, hit_sound);
    onDamaged.Invoke();
}

void Destructible::Heal(int value) {
    if (dead) return;
    hp = std::min(hp + value, max_hp);
    SaveHP(hp);
}

void Destructible::SaveHP(int value) {
    PlayerData* save = PlayerData::Get();
    const std::string key = GetHpUID();
    if (save && !key.empty()) save->SetCustomInt(key, value);
}

void Destructible::ShakeFX(float intensity, float duration) {
    is_shaking = true;
    // The place to return to is the position at the moment of the hit, so an object that has moved
    // since Awake does not glide back to its starting point.
    shake_center = transform().position();
    shake_timer = duration;
    shake_intensity = intensity;
}

void Destructible::PlayFX(const ObjectTemplate& fx, const Sound& sound) {
    const Selectable* s = GetSelectable();
    // An object without a Selectable plays no effects at all, since its distance to the camera
    // cannot be asked.
    if (!s || !s->IsActive() || !s->IsNearCamera(kEffectDistance)) return;
    if (fx) world().Instantiate(*fx, transform().position(), platform::Quaternion::identity);
    if (sound) {
        if (AudioServices* audio = Audio()) audio->PlaySFX("destruct", sound, 0.8f, true);
    }
}

// ---- death

void Destructible::Kill() {
    if (dead) return;
    // The spoils come before KillNoLoot, which schedules the destruction. This method cannot set
    // dead itself, because KillNoLoot would then return at once and leave the object standing.
    for (const AssetRef<SData>& loot : loots) SpawnLoot(loot.get(), 1);
    GiveXPLoot();
    DropStorage();
    KillFX();
    KillNoLoot();
}

void Destructible::KillNoLoot() {
    if (dead) return;
    hp = 0;
    dead = true;
    // The object may remain for destroy_delay seconds; without colliders it no longer blocks the
    // way or catches rays in that time.
    for (const auto& ref : colliders) {
        if (platform::Collider* c = ref.get()) c->SetEnabled(false);
    }
    PlayerData* save = PlayerData::Get();
    const std::string uid = GetUID();
    if (save && !uid.empty()) {
        // These entries make the death last: Start finds the removal at the next load, and the hit
        // points, useless from now on, do not stay behind in the save.
        save->RemoveObject(uid);
        save->RemoveSpawnedObject(uid);
        save->RemoveCustomInt(GetHpUID());
    }
    // Listeners run after the save is updated and before destruction is requested, so they can
    // still read the object.
    onDeath.Invoke();
    if (Selectable* s = GetSelectable()) {
        s->dead = true;
        s->Destroy(destroy_delay);
    } else {
        world().Destroy(gameObject(), destroy_delay);
    }
}

// The object stays alive and can be hit during the delay. If it dies earlier, the late Kill does
// nothing.
void Destructible::KillIn(float delay) { StartRoutine(KillInRoutine(delay)); }

platform::Routine Destructible::KillInRoutine(float delay) {
    co_await platform::WaitForSeconds(delay);
    Kill();
}

void Destructible::SpawnLoots() {
    for (const AssetRef<SData>& loot : loots) SpawnLoot(loot.get(), 1);
}

// Creates whatever kind of data it is given. The quantity counts only for items; a construction,
// plant or spawn appears once.
void Destructible::SpawnLoot(const SData* item, int quantity) {
    if (!item || quantity < 1) return;
    const Vector3 pos = GetLootRandomPos();
    if (const auto* data = dynamic_cast<const ItemData*>(item)) {
        CraftedKinds::CreateItem(*data, pos, quantity);
    } else if (const auto* construction = dynamic_cast<const ConstructionData*>(item)) {
        CraftedKinds::CreateConstruction(*construction, pos);
    } else if (const auto* plant = dynamic_cast<const PlantData*>(item)) {
        CraftedKinds::CreatePlant(*plant, pos, 0);
    } else if (const auto* spawn = dynamic_cast<const SpawnData*>(item)) {
        Spawnable::Create(*spawn, pos);
    } else if (const auto* loot = dynamic_cast<const LootData*>(item)) {
        // A loot entry uses its own quantity and calls this method again, so entries can be nested
        // and their chances multiply: 0.5 inside 0.5 yields the item about one time in four.
        if (platform::Random::Value() <= loot->probability) SpawnLoot(loot->item.get(), loot->quantity);
    }
}

void Destructible::GiveXPLoot() {
    PlayerCharacters().ForEach([this](int player_id, PlayerCharacterServices&) {
        // Each player gets the full amount, not a share; a player without a record is passed over.
        if (auto record = PlayerCharacterData::Get(player_id)) record->GainXP(xp);
    });
}

// Looks the storage up without creating one (every killed tree or rock would otherwise leave an
// empty inventory in the save) and removes it once spilled, so the stacks exist only on the ground.
void Destructible::DropStorage() {
    PlayerData* save = PlayerData::Get();
    const std::string uid = GetUID();
    if (!save || uid.empty()) return;
    const std::shared_ptr<InventoryData>* found = save->inventories.Find(uid);
    if (!found || !*found || (*found)->type != InventoryType::Storage) return;
    // A shared pointer of its own keeps the inventory alive during the loop, whatever creating
    // items does to the save.
    const std::shared_ptr<InventoryData> storage = *found;
    for (const auto& [slot, record] : storage->items) {
        if (!record || record->quantity <= 0) continue;
        const ItemData* data = ItemData::Get(record->item_id);
        if (!data) continue;
        // Durability and uid go along, so a worn tool stays worn and keeps its identity on the
        // ground.
        CraftedKinds::CreateItem(*data, GetLootRandomPos(), record->quantity, record->durability, record->uid);
    }
    save->inventories.Remove(uid);
}

void Destructible::KillFX() { PlayFX(death_fx, death_sound); }

// ---- queries

Selectable* Destructible::GetSelectable() const {
    if (!select) select = GetComponent<Selectable>();   // a sibling added after this component
    return select.get();
}

std::string Destructible::GetUID() const {
    const UniqueID* id = unique_id.get();
    return id ? id->unique_id : std::string();
}

std::string Destructible::GetHpUID() const {
    const std::string uid = GetUID();
    // The suffix keeps hit points apart from other values under the same uid: "oak1" gives
    // "oak1_hp". An empty uid must stay empty, or all objects without one would share the key
    // "_hp".
    return uid.empty() ? std::string() : uid + "_hp";
}

Vector3 Destructible::GetCenter() const {
    if (const platform::SceneObject* center = attack_center.get()) return center->transform().position();
    // The small lift keeps rays from starting right at the object's base; Character casts its
    // obstacle rays from here.
    return transform().position() + Vector3(0, 0.1f, 0);
}

Vector3 Destructible::GetLootRandomPos() const {
    const float angle = platform::Random::Range(0.f, 2 * std::numbers::pi_v<float>);
    const float radius = platform::Random::Range(0.5f, 1.0f);
    return transform().position() + Vector3(std::cos(angle), 0, std::sin(angle)) * radius;
}

std::vector<Destructible*> Destructible::ActiveDestructibles() {
    std::vector<Destructible*> out;
    for (Selectable* s : Selectable::GetAllActive()) {
        if (!s->is_active || !s->enabled()) continue;
        if (Destructible* d = s->GetDestructible()) out.push_back(d);
    }
    return out;
}

Destructible* Destructible::GetNearest(const Vector3& pos, float range) {
    // Accepts every candidate. One exactly at the range does not count, and the result is null if
    // none is nearer.
    return GetNearestAutoAttack([](const Destructible&) { return true; }, pos, range);
}

}  // namespace Tillora
