// The pursuits of Character (follow, escape, attack), its strikes, death and removal, and its
// creation from a definition or from its save record.
#include <string>

#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "tillora/core/game/SceneNav.h"
#include "tillora/core/game/WorldRestore.h"
#include "tillora/core/ids/UniqueID.h"
#include "tillora/core/save/PlayerCharacterData.h"
#include "tillora/core/save/PlayerData.h"
#include "tillora/core/seams/AudioServices.h"
#include "tillora/core/seams/PlayerCharacterServices.h"
#include "tillora/core/seams/PlayerCombatServices.h"
#include "tillora/world/characters/Character.h"
#include "tillora/world/destruct/Destructible.h"
#include "tillora/world/objects/CraftedKinds.h"
#include "tillora/world/selectable/Selectable.h"

namespace Tillora {

using platform::Quaternion;
using platform::Vector3;

namespace {

constexpr float kStrikeSoundDistance = 20;   // strikes are heard only this near the camera target
constexpr float kEscapeDistance = 4;         // a fleeing character aims this far from itself
constexpr float kHaltFraction = 0.8f;        // an attacker halts inside this share of its reach

// A player's scene object when the player is a component; players of tests may have none.
platform::SceneObject* ObjectOf(PlayerCharacterServices& player) {
    auto* component = dynamic_cast<platform::Component*>(&player);
    return component ? &component->gameObject() : nullptr;
}

// The loaded definition's own handle; a definition the registry does not hold (made by code) is
// referred to without being owned, as the caller keeps it alive.
AssetRef<CharacterData> RefOf(const CharacterData& data) {
    for (const AssetRef<CharacterData>& known : CharacterData::GetAll()) {
        if (known.get() == &data) return known;
    }
    return AssetRef<CharacterData>(std::shared_ptr<const void>(), &data);
}

// The count goes to every registered player who has a record, whoever struck the blow and even if
// nobody did.
void AddKillForEveryPlayer(const std::string& id) {
    PlayerCharacters().ForEach([&id](int player_id, PlayerCharacterServices&) {
        if (auto record = PlayerCharacterData::Get(player_id)) record->AddKillCount(id, 1);
    });
}

}  // namespace

// ---- targets

platform::SceneObject* Character::TargetObject() const { return target.get(); }

// A player without a scene object is found through attack_player. The last answer, the character's
// own position, makes the distance 0 and would pass as in reach, so check for a target first, as
// IsAttacking does.
Vector3 Character::TargetPosition() const {
    if (const platform::SceneObject* t = target.get()) return t->transform().position();
    if (const PlayerCharacterServices* player = GetAttackPlayer()) return player->Position();
    return transform().position();
}

// Only the id is stored and it is looked up anew each time, so a player who leaves the registry
// reads as no target, not as a stale pointer.
PlayerCharacterServices* Character::GetAttackPlayer() const {
    return attack_player < 0 ? nullptr : PlayerCharacters().Get(attack_player);
}

platform::SceneObject* Character::GetAttackTarget() const {
    if (PlayerCharacterServices* player = GetAttackPlayer()) return ObjectOf(*player);
    if (Destructible* d = attack_target.get()) return &d->gameObject();
    return nullptr;
}

bool Character::HasAttackTarget() const {
    // Mere following has a target but nothing to attack. When this turns false during a strike,
    // UpdateAttacking calls Stop and the strike is broken off.
    return attack_enabled && HasTarget() && (GetAttackPlayer() || attack_target);
}

float Character::GetAttackTargetHitRange() const {
    const Destructible* d = attack_target.get();
    // The victim's own hit_range widens the reach: with attack_range 1 and a hit_range of 0.5 it
    // is 1.5. Against a player attack_target is empty, so attack_range stands alone.
    return d ? attack_range + d->hit_range : attack_range;
}

bool Character::IsAttacking() const {
    // Speaks of distance, not of a strike: it can hold during the cooldown too, while is_attacking
    // marks the strike itself.
    return HasAttackTarget() && Vector3::Distance(transform().position(), TargetPosition()) < GetAttackTargetHitRange();
}

// ---- orders

void Character::Pursue(const Vector3& pos) {
    move_target = pos;
    is_moving = true;
    is_escaping = false;
    direct_move = false;
    move_timer = 0;
    CalculateNavmesh();
}

void Character::Follow(platform::SceneObject* to) {
    if (!to) return;
    ClearTargets();
    target = to;
    Pursue(to->transform().position());
}

void Character::Escape(platform::SceneObject* from) {
    if (!from) return;
    ClearTargets();
    target = from;
    const Vector3 pos = transform().position();
    // The mirror image of the threat about the character: from x = 2 with the threat at x = 5 this
    // gives 2 - 3 = -1.
    move_target = pos - (from->transform().position() - pos);
    direct_move = false;
    is_moving = true;
    is_escaping = true;
    move_timer = 0;
}

void Character::Attack(Destructible* victim) {
    // A refused order changes nothing, so the character keeps the target and the movement it had.
    if (!attack_enabled || !victim || victim == destruct.get() || !victim->CanBeAttacked()) return;
    ClearTargets();
    target = &victim->gameObject();
    attack_target = victim;
    Pursue(victim->transform().position());
}

void Character::Attack(PlayerCharacterServices* player) {
    if (!attack_enabled || !player || player->IsDead()) return;
    const int id = PlayerCharacters().IdOf(*player);
    if (id < 0) return;   // a player nobody registered cannot be tracked
    ClearTargets();
    // Null for a player that is no component; attack_player alone then keeps HasTarget and
    // TargetPosition working.
    target = ObjectOf(*player);
    attack_player = id;
    Pursue(player->Position());
}

void Character::Kill() {
    if (Destructible* d = destruct.get()) {
        d->Kill();
    } else if (Selectable* s = selectable.get()) {
        // Without a Destructible there is no OnDeath, so died stays false and OnRemove is what
        // counts the kill.
        s->Destroy(0);
    }
}

// ---- the frame's pursuit and attack cycle

void Character::UpdateFollowEscape() {
    if (!HasTarget() || is_attacking) return;
    const Vector3 pos = transform().position();
    const Vector3 target_pos = TargetPosition();
    Vector3 h = target_pos - pos;
    h.y = 0;
    const float d = h.magnitude();
    if (is_escaping) {
        // Aimed anew each frame from where the character now stands, so the goal stays ahead of
        // it: at x = 2 with the threat at x = 5 it heads for -2, and once at -1 for -5.
        move_target = pos - h.normalized() * kEscapeDistance;
    } else if (is_moving) {
        move_target = target_pos;
        const bool attacks = attack_target || GetAttackPlayer();
        // An attacker halts by horizontal distance at 0.8 of its reach, so at 1.2 for a reach of
        // 1.5; a follower halts inside follow_distance. After that is_moving is false and this
        // branch rests until something sets it again.
        if ((attacks && d < kHaltFraction * GetAttackTargetHitRange()) || (!attacks && HasReachedMoveTarget(follow_distance))) {
            move_target = pos;
            is_moving = false;
        }
    }
}

void Character::UpdateAttacking() {
    if (is_attacking && !HasAttackTarget()) Stop();
    if (!HasAttackTarget()) return;

    const Vector3 pos = transform().position();
    const float dist = Vector3::Distance(pos, TargetPosition());
    // attack_timer restarts both when a strike begins and when it ends, so the cooldown counts
    // from the end: by default a strike of 1 second and a wait of 3 make about 4 seconds from one
    // strike to the next.
    if (!is_attacking && attack_timer > attack_cooldown && dist < GetAttackTargetHitRange()) StartAttackStrike();

    if (is_attacking) {
        move_target = pos;
        move_target_avoid = pos;
        FaceTorward(TargetPosition());
        // The hit is tested before the end, so a long frame that passes both times still lands it.
        // Keep attack_windup below attack_duration, or the strike can run out before it hits.
        if (!attack_hit && attack_timer > attack_windup) DoAttackStrike();
        if (attack_timer > attack_duration) {
            is_moving = true;
            attack_timer = 0;
            is_attacking = false;
            // The strike is over: go after the same target again.
            if (Destructible* victim = attack_target.get()) Attack(victim);
            if (PlayerCharacterServices* player = GetAttackPlayer()) Attack(player);
        }
    }

    // Checked after the strike, so a victim found dead after this frame's hit is dropped in the
    // same frame.
    if (const Destructible* victim = attack_target.get(); victim && victim->dead) Stop();
    if (const PlayerCharacterServices* player = GetAttackPlayer(); player && player->IsDead()) Stop();

    // Cancels the walk that Attack has just restarted when the target is still close. Between 0.8
    // of the reach and the full reach the character can strike, yet goes on closing in between
    // strikes.
    if (dist < kHaltFraction * GetAttackTargetHitRange()) {
        move_target = pos;
        is_moving = false;
    }
}

void Character::StartAttackStrike() {
    attack_hit = false;
    is_moving = false;
    is_attacking = true;
    attack_timer = 0;
    // Raised last, so that listeners find the strike already running.
    onAttack.Invoke();
}

void Character::DoAttackStrike() {
    // The reach is tested again at the moment of the hit, because the target was free to move
    // during the windup.
    if (Vector3::Distance(transform().position(), TargetPosition()) < GetAttackTargetHitRange()) {
        if (Destructible* victim = attack_target.get()) victim->TakeDamage(*this, attack_damage);
        if (attack_player >= 0 && GetAttackPlayer()) {
            if (PlayerCombatServices* combat = PlayerCombats().Get(attack_player)) {
                combat->TakeDamage(attack_damage);
            } else {
                platform::Log::Info(gameObject().name + " strikes player " + std::to_string(attack_player) +
                                    " for " + std::to_string(attack_damage) + ", who has no combat part to take it");
            }
        }
    }
    attack_hit = true;   // a target that stepped away is missed
    const Selectable* s = selectable.get();
    // Reached on a miss as well, so a swing that hits nothing is still heard near the camera.
    if (s && s->IsNearCamera(kStrikeSoundDistance) && attack_audio) {
        if (AudioServices* audio = Audio()) audio->PlaySFX("character", attack_audio, 0.8f, true);
    }
}

// ---- handlers

void Character::OnDamaged() { onDamaged.Invoke(); }

void Character::OnDeath() {
    // Set first, so that if a listener below brings about the removal, OnRemove does not count the
    // same kill a second time.
    died = true;
    moving = Vector3::zero;
    if (platform::Rigidbody* body = rigid.get()) {
        body->SetVelocity(Vector3::zero);
        body->isKinematic = true;   // stays where it died, a bird in mid-air too
    }
    ClearTargets();
    move_target = transform().position();
    is_moving = false;
    for (const auto& ref : colliders) {
        // With its colliders off the body no longer stands in the way of others.
        if (platform::Collider* c = ref.get()) c->SetEnabled(false);
    }
    onDeath.Invoke();
    if (const CharacterData* d = data.get()) AddKillForEveryPlayer(d->id);
}

void Character::OnBuild() {
    const CharacterData* d = data.get();
    PlayerData* save = PlayerData::Get();
    if (!d || !save) return;
    // A character from CreateBuildMode has no record until here. The new uid must reach UniqueID
    // before known_uid is read back, or OnRemove would miss this record.
    auto record = save->AddCharacter(d->id, current_scene, transform().position(), transform().rotation());
    if (UniqueID* id = unique_id.get()) id->SetUID(record->uid);
    known_uid = GetUID();
}

// Removal without a death (taken back, or removed by code) counts as a kill too, like a
// construction's; a death has already counted its own. The object may already be on its way
// out, so this works from what the character last knew.
void Character::OnRemove() {
    const CharacterData* definition = data.get();
    if (definition && !died) AddKillForEveryPlayer(definition->id);
    PlayerData* save = PlayerData::Get();
    if (!save || known_uid.empty()) return;
    save->RemoveCharacter(known_uid);
    // A scene-placed character would reappear with its scene; this mark makes Start destroy it. A
    // spawned one needs no mark, as it is not re-created without its record.
    if (!was_spawned) save->RemoveObject(known_uid);
}

// ---- creation

Character& Character::Instantiate(const CharacterData& data, const Vector3& pos, const Quaternion* rot,
                                  const std::string& uid, platform::SceneObject* parent) {
    platform::World& world = platform::World::Current();
    // Not checked here: Create, CreateBuildMode and Spawn each refuse a definition without a
    // template before they call.
    const platform::Template& tpl = *data.character_prefab;
    platform::SceneObject& object = rot ? world.Instantiate(tpl, pos, *rot, parent)
                                        : world.Instantiate(tpl, pos, tpl.root.localRotation, parent);
    Character* character = object.GetComponent<Character>();
    if (!character) character = &object.AddComponent<Character>();
    character->data = RefOf(data);
    character->was_spawned = true;
    // Set before the object's first frame, so that its first-frame steps see the saved uid.
    if (!uid.empty()) {
        if (UniqueID* id = object.GetComponent<UniqueID>()) id->SetUID(uid);
        character->known_uid = character->GetUID();
    }
    return *character;
}

// The template is checked first: a definition without one would leave a record that every
// later load tries to re-create.
Character* Character::Create(const CharacterData& data, const Vector3& pos, const Quaternion& rot) {
    PlayerData* save = PlayerData::Get();
    if (!data.character_prefab || !save || !platform::World::CurrentOrNull()) return nullptr;
    // The record comes first because the object has to carry its uid before its first frame.
    auto record = save->AddCharacter(data.id, SceneNav::GetCurrentScene(), pos, rot);
    return &Instantiate(data, pos, &rot, record->uid, nullptr);
}

Character* Character::Create(const CharacterData& data, const Vector3& pos) {
    return Create(data, pos, Quaternion::Euler(0, 180, 0));
}

Character* Character::CreateBuildMode(const CharacterData& data, const Vector3& pos) {
    if (!data.character_prefab || !platform::World::CurrentOrNull()) return nullptr;
    // Neither a uid nor a character record is made yet, so a placement that is given up leaves no
    // record to re-create; OnBuild adds one once it is built.
    return &Instantiate(data, pos, nullptr, "", nullptr);
}

Character* Character::Spawn(const std::string& uid, platform::SceneObject* parent) {
    PlayerData* save = PlayerData::Get();
    if (!save) return nullptr;
    auto record = save->GetCharacter(uid);
    if (!record || record->scene != SceneNav::GetCurrentScene()) return nullptr;
    const CharacterData* data = CharacterData::Get(record->character_id);
    // A record whose definition is unknown or has no template is passed over but stays in the
    // save.
    if (!data || !data->character_prefab) return nullptr;
    const Quaternion rot = record->rot.ToQuaternion();
    return &Instantiate(*data, record->pos, &rot, record->uid, parent);
}

void Character::RegisterKind() {
    CraftedKinds::create_character = [](const CharacterData& d, const Vector3& pos, const Quaternion& rot) -> platform::SceneObject* {
        Character* made = Create(d, pos, rot);
        return made ? &made->gameObject() : nullptr;
    };
    CraftedKinds::characters.count_in_range = [](const CraftData& d, const Vector3& pos, float range) {
        return CountInRange(d.GetCharacter(), pos, range);
    };
    CraftedKinds::characters.get_all_of = [](const CraftData& d) {
        std::vector<platform::SceneObject*> out;
        for (Character* c : GetAllOf(d.GetCharacter())) out.push_back(&c->gameObject());
        return out;
    };
    WorldRestore::Add("Characters", RestoreOrder::Characters, [](const WorldRestore::Context& context) {
        // The uids are copied out first, so that whatever Spawn sets off in the save cannot
        // disturb the walk over trained_characters.
        std::vector<std::string> uids;
        for (const auto& [uid, record] : context.data.trained_characters) {
            if (record && record->scene == context.scene) uids.push_back(uid);
        }
        for (const std::string& uid : uids) Spawn(uid, &context.parent);
    });
}

}  // namespace Tillora
