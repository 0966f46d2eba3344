/*
 * Runs a non-player creature's life cycle, its plain move orders, its state queries and the
 * registry of living and dead characters. Awake finds the sibling components, hooks the event
 * handlers and measures the body; Start then restores the saved place, or destroys a character the
 * save lists as removed. After that each Update saves the position, ends finished walks and lets
 * the pursuit and attack steps adjust the same move_target that the orders set, while FixedUpdate
 * runs the physics step. Pause, death and build mode halt both loops.
 */
#include "tillora/world/characters/Character.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/random/Random.h"
#include "tillora/core/game/SceneNav.h"
#include "tillora/core/game/TheGame.h"
#include "tillora/core/ids/UniqueID.h"
#include "tillora/core/save/PlayerData.h"
#include "tillora/core/seams/PlayerCharacterServices.h"
#include "tillora/world/build/Buildable.h"
#include "tillora/world/destruct/Destructible.h"
#include "tillora/world/selectable/Selectable.h"

namespace Tillora {

using platform::Vector3;

// Plain pointers that own nothing: Awake adds and OnDestroy erases. Dead characters and ones still
// being placed are in it too.
std::vector<Character*> Character::character_list;

void Character::Declare(platform::Declaration<Character>& d) {
    d.Field("data", &Character::data)
        .Field("move_enabled", &Character::move_enabled)
        .Field("move_speed", &Character::move_speed)
        .Field("rotate_speed", &Character::rotate_speed)
        .Field("moving_threshold", &Character::moving_threshold)
        .Field("avoid_obstacles", &Character::avoid_obstacles)
        .Field("use_navmesh", &Character::use_navmesh)
        .Field("fall_speed", &Character::fall_speed)
        .Field("slope_angle_max", &Character::slope_angle_max)
        .Field("ground_detect_dist", &Character::ground_detect_dist)
        .Field("ground_layer", &Character::ground_layer)
        .Field("ground_refresh_rate", &Character::ground_refresh_rate)
        .Field("attack_enabled", &Character::attack_enabled)
        .Field("attack_damage", &Character::attack_damage)
        .Field("attack_range", &Character::attack_range)
        .Field("attack_cooldown", &Character::attack_cooldown)
        .Field("attack_windup", &Character::attack_windup)
        .Field("attack_duration", &Character::attack_duration)
        .Field("attack_audio", &Character::attack_audio)
        .Field("follow_distance", &Character::follow_distance)
        .Field("onAttack", &Character::onAttack)
        .Field("onDamaged", &Character::onDamaged)
        .Field("onDeath", &Character::onDeath)
        .Field("was_spawned", &Character::was_spawned)
        .Operation("Stop", &Character::Stop)
        .Operation("StopMove", &Character::StopMove)
        .Operation("Kill", &Character::Kill);
}

// ---- lifecycle

void Character::Awake() {
    Craftable::Awake();
    if (!listed) character_list.push_back(this);
    listed = true;
    rigid = GetComponent<platform::Rigidbody>();
    selectable = GetComponent<Selectable>();
    destruct = GetComponent<Destructible>();
    buildable = GetComponent<Buildable>();
    unique_id = GetComponent<UniqueID>();
    colliders.clear();
    for (platform::Collider* c : GetComponentsInChildren<platform::Collider>(true)) colliders.emplace_back(c);

    avoid_side = platform::Random::Value() < 0.5f ? 1.f : -1.f;
    facing = transform().forward();
    use_navmesh = use_navmesh && move_enabled;
    current_scene = SceneNav::GetCurrentScene();
    move_target = move_target_avoid = prev_pos = transform().position();

    // Not a handle: handles to the object read empty once its destruction is asked, and the
    // listeners may run after that. The pointer is cleared when this component is finally removed.
    listener_self = std::make_shared<Character*>(this);
    std::weak_ptr<Character*> self = listener_self;
    // The listeners hold a weak reference, so they do not keep listener_self alive: once OnDestroy
    // resets it, lock() comes back empty and a late event calls nothing.
    auto call = [self](void (Character::*handler)()) {
        return [self, handler] {
            if (auto alive = self.lock(); alive && *alive) ((*alive)->*handler)();
        };
    };
    if (Destructible* d = destruct.get()) {
        d->onDamaged.AddListener(call(&Character::OnDamaged));
        d->onDeath.AddListener(call(&Character::OnDeath));
    }
    if (Selectable* s = selectable.get()) s->onDestroy.AddListener(call(&Character::OnRemove));
    if (Buildable* b = buildable.get()) b->onBuild.AddListener(call(&Character::OnBuild));

    // The largest collider gives the body's size; among equal ones the first.
    const Vector3 pos = transform().position();
    for (const auto& ref : colliders) {
        const platform::Collider* c = ref.get();
        if (!c) continue;
        const platform::Bounds b = c->bounds();
        if (b.extents.magnitude() > bounds_extent.magnitude()) {
            bounds_extent = b.extents;
            bounds_center_offset = b.center - pos;
        }
    }
}

void Character::Start() {
    PlayerData* save = PlayerData::Get();
    const std::string uid = known_uid = GetUID();
    if (save && !uid.empty()) {
        // Only characters placed in the scene are tested. OnRemove marks those with RemoveObject,
        // since the scene would bring them back at every load; one made at run time comes back
        // only through its save record.
        if (!was_spawned && save->IsObjectRemoved(uid)) {
            world().Destroy(gameObject());
            return;
        }
        if (auto placed = save->GetSceneObject(uid); placed && placed->scene == current_scene) {
            transform().SetPosition(placed->pos);
            transform().SetRotation(placed->rot);
        }
    }
    // Comes after the saved position is applied, so that the ground is looked for where the
    // character really stands.
    DetectGrounded();
}

void Character::OnDestroy() {
    Craftable::OnDestroy();
    listener_self.reset();
    if (listed) std::erase(character_list, this);
    listed = false;
}

bool Character::IsPaused() const {
    const TheGame* game = TheGame::Get();
    return game && game->IsPaused();
}

// Placed by a player's build mode: it stands still until it is built.
bool Character::IsBuilding() const {
    const Buildable* b = buildable.get();
    return b && b->building_mode;
}

void Character::Update() {
    if (IsPaused() || IsDead() || IsBuilding()) return;
    const float dt = platform::Time::deltaTime();
    attack_timer += dt;
    move_timer += dt;
    navmesh_timer += dt;
    ground_refesh_timer += dt;

    // Restarting at a small random offset spreads many characters' rays over different frames.
    if (ground_refesh_timer > ground_refresh_rate) {
        // With the default rate of 0.2, a restart at -0.02 waits about 0.22 seconds and one at
        // 0.02 about 0.18.
        ground_refesh_timer = platform::Random::Range(-0.02f, 0.02f);
        DetectGrounded();
        DetectFronted();
    }

    PlayerData* save = PlayerData::Get();
    // Read again each frame, since OnBuild can give the character its uid long after Start.
    const std::string uid = known_uid = GetUID();
    if (save && !uid.empty())
        save->SetCharacterPosition(uid, current_scene, transform().position(), transform().rotation());

    // Only a plain order ends by arrival. With a target, Stop would also drop the pursuit, so
    // UpdateFollowEscape decides there when to halt.
    if (is_moving && !HasTarget() && HasReachedMoveTarget()) Stop();

    // The order matters: the pursuit step aims move_target at the target first, and the attack
    // step may then pin it to the spot for a strike.
    UpdateFollowEscape();
    UpdateAttacking();
    CalculateAvoidObstacle();
}

void Character::FixedUpdate() {
    // A dead body is kinematic and stays where it died.
    if (IsPaused() || !move_enabled || IsDead() || IsBuilding()) return;
    PhysicsStep(platform::Time::fixedDeltaTime());
}

// ---- move orders

void Character::SetOrder(const Vector3& pos, bool direct) {
    move_target = pos;
    move_target_avoid = pos;
    // A move to a place ends any pursuit; a target kept here would make UpdateFollowEscape
    // overwrite move_target.
    ClearTargets();
    is_moving = true;
    is_escaping = false;
    direct_move = direct;
    move_timer = 0;
}

void Character::ClearTargets() {
    target = nullptr;
    attack_target = nullptr;
    attack_player = -1;
}

void Character::MoveTo(const Vector3& pos) {
    SetOrder(pos, false);
    CalculateNavmesh();
}

void Character::DirectMoveTo(const Vector3& pos) {
    SetOrder(pos, true);
    path_wanted = false;
}

// The aim is one unit ahead, so a single call is a short step: with the default moving_threshold
// the walk ends within 0.3 of that point, after about 0.7 units. Call it repeatedly to keep going.
void Character::DirectMoveToward(const Vector3& dir) { DirectMoveTo(transform().position() + dir.normalized()); }

// Drops everything: targets, velocity, path request and a strike in progress, which never lands if
// it has not hit yet.
void Character::Stop() {
    ClearTargets();
    if (platform::Rigidbody* body = rigid.get()) body->SetVelocity(Vector3::zero);
    move_target = transform().position();
    is_attacking = false;
    is_moving = false;
    direct_move = false;
    path_wanted = false;
    move_timer = 0;
}

// Ends the walk only. The target stays, so an attacker halted this way still strikes what is in
// reach, and the Attack that follows the strike sets it moving again.
void Character::StopMove() {
    move_target = transform().position();
    is_moving = false;
    path_wanted = false;
}

void Character::FaceTorward(const Vector3& pos) {
    Vector3 flat = pos - transform().position();
    flat.y = 0;
    // Right above or below the point there is no horizontal direction to normalize, so the old
    // facing stays.
    if (flat.magnitude() > 0.01f) facing = flat.normalized();
}

// ---- queries

bool Character::IsMoving() const {
    // An order alone is not enough: a body held by a wall has is_moving set but no horizontal
    // speed and counts as standing, and so does one that only falls.
    const Vector3 flat(moving.x, 0, moving.z);
    return is_moving && flat.magnitude() > moving_threshold;
}

bool Character::HasReachedMoveTarget(float distance) const {
    return Vector3::Distance(transform().position(), move_target) < distance;
}

bool Character::IsDead() const {
    const Destructible* d = destruct.get();
    return d && d->dead;
}

std::string Character::GetUID() const {
    const UniqueID* id = unique_id.get();
    return id ? id->unique_id : std::string();
}

std::string Character::GetSubUID(const std::string& tag) const {
    UniqueID* id = unique_id.get();
    return id ? id->GetSubUID(tag) : std::string();
}

bool Character::HasGroup(const GroupData* group) const {
    // The definition has the last word: the selectable's groups are asked only when there is no
    // definition, not when it answers no.
    if (const CharacterData* d = data.get()) return d->HasGroup(group);
    const Selectable* s = selectable.get();
    return s && s->HasGroup(group);
}

std::shared_ptr<TrainedCharacterData> Character::SaveData() const {
    PlayerData* save = PlayerData::Get();
    const std::string uid = GetUID();
    return save && !uid.empty() ? save->GetCharacter(uid) : nullptr;
}

// ---- registry

Character* Character::GetNearest(const Vector3& pos, float range) {
    Character* best = nullptr;
    float bound = range;
    // The bound shrinks to each closer find, and the strict comparison keeps the earlier of two
    // equally near ones. The dead are not skipped here, unlike in CountInRange.
    for (Character* c : character_list) {
        const float d = Vector3::Distance(c->transform().position(), pos);
        if (d < bound) {
            bound = d;
            best = c;
        }
    }
    return best;
}

int Character::CountInRange(const Vector3& pos, float range) {
    return static_cast<int>(std::count_if(character_list.begin(), character_list.end(), [&](const Character* c) {
        return !c->IsDead() && Vector3::Distance(c->transform().position(), pos) < range;
    }));
}

int Character::CountInRange(const CharacterData* data, const Vector3& pos, float range) {
    return static_cast<int>(std::count_if(character_list.begin(), character_list.end(), [&](const Character* c) {
        // Definitions are matched by address, not by id; null counts the characters that have
        // none.
        return c->data.get() == data && !c->IsDead() && Vector3::Distance(c->transform().position(), pos) < range;
    }));
}

Character* Character::GetByUID(const std::string& uid) {
    // Characters without a UniqueID answer an empty uid, so an empty search would match the first
    // of them.
    if (uid.empty()) return nullptr;
    auto it = std::find_if(character_list.begin(), character_list.end(), [&uid](const Character* c) { return c->GetUID() == uid; });
    return it == character_list.end() ? nullptr : *it;
}

std::vector<Character*> Character::GetAllOf(const CharacterData* data) {
    std::vector<Character*> out;
    for (Character* c : character_list) {
        if (c->data.get() == data) out.push_back(c);
    }
    return out;
}

}  // namespace Tillora
