/*
 * Keeps the live players in a shared list, searchable by id or distance, and holds one player's
 * walk orders, state queries and frame loop. A walk order stores a target and raises auto_move;
 * Update then measures the distance left and uses, builds or drops on arrival, while FixedUpdate
 * passes the input of each step to MovePhysics. The arrival checks share auto_move, so lowering it
 * is what makes an arrival act once. Awake must run first: it registers the player and looks up
 * the parts that the queries test for null. OnDestroy takes the player out of the list again.
 */
#include "tillora/player/character/PlayerCharacter.h"

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"
#include "tillora/core/data/DataEnums.h"
#include "tillora/core/game/TheGame.h"
#include "tillora/core/save/InventoryData.h"
#include "tillora/core/save/PlayerCharacterData.h"
#include "tillora/core/save/PlayerData.h"
#include "tillora/core/seams/InterfaceServices.h"
#include "tillora/core/seams/PlayerAttributeServices.h"
#include "tillora/core/seams/PlayerCraftServices.h"
#include "tillora/core/seams/PlayerInventoryServices.h"
#include "tillora/player/character/PlayerCharacterJump.h"
#include "tillora/player/controls/PlayerControls.h"
#include "tillora/player/seams/PlayerAttributePart.h"
#include "tillora/player/seams/PlayerBuildPart.h"
#include "tillora/player/seams/PlayerClimbPart.h"
#include "tillora/player/seams/PlayerCombatPart.h"
#include "tillora/player/seams/PlayerRidePart.h"
#include "tillora/player/seams/PlayerSwimPart.h"
#include "tillora/player/seams/PlayerAnimPart.h"
#include "tillora/world/destruct/Destructible.h"
#include "tillora/world/selectable/Selectable.h"

namespace Tillora {

using platform::Vector3;

// Plain pointers that own nothing: Awake adds a player and OnDestroy must erase it, or the lookups
// below would read a destroyed object.
std::vector<PlayerCharacter*> PlayerCharacter::players_list;
platform::Ref<PlayerCharacter> PlayerCharacter::player_first;

// Declares the id, the tuning values and the orders that take no arguments. Run-time state such as
// move or auto_move is left out.
void PlayerCharacter::Declare(platform::Declaration<PlayerCharacter>& d) {
    d.Field("player_id", &PlayerCharacter::player_id)
        .Field("move_speed", &PlayerCharacter::move_speed)
        .Field("move_accel", &PlayerCharacter::move_accel)
        .Field("rotate_speed", &PlayerCharacter::rotate_speed)
        .Field("fall_speed", &PlayerCharacter::fall_speed)
        .Field("fall_gravity", &PlayerCharacter::fall_gravity)
        .Field("slope_angle_max", &PlayerCharacter::slope_angle_max)
        .Field("moving_threshold", &PlayerCharacter::moving_threshold)
        .Field("ground_detect_dist", &PlayerCharacter::ground_detect_dist)
        .Field("ground_layer", &PlayerCharacter::ground_layer)
        .Field("use_navmesh", &PlayerCharacter::use_navmesh)
        .Field("interact_type", &PlayerCharacter::interact_type)
        .Field("interact_range", &PlayerCharacter::interact_range)
        .Field("interact_offset", &PlayerCharacter::interact_offset)
        .Operation("StopMove", &PlayerCharacter::StopMove)
        .Operation("EnableControls", &PlayerCharacter::EnableControls)
        .Operation("DisableControls", &PlayerCharacter::DisableControls)
        .Operation("EnableMovement", &PlayerCharacter::EnableMovement)
        .Operation("DisableMovement", &PlayerCharacter::DisableMovement)
        .Operation("Kill", &PlayerCharacter::Kill);
}

// ---- registry

PlayerCharacter* PlayerCharacter::Get(int id) {
    // Two players with the same id can both be listed; the one registered earlier is returned.
    for (PlayerCharacter* p : players_list) {
        if (p->player_id == id) return p;
    }
    return nullptr;
}

PlayerCharacter* PlayerCharacter::GetFirst() { return player_first.get(); }

PlayerCharacter* PlayerCharacter::GetNearest(const Vector3& pos, float range) {
    PlayerCharacter* nearest = nullptr;
    // Starting from the range makes it an exclusive limit: with a range of 5, a player at exactly
    // 5 is not found. At equal distances the one registered earlier stays.
    float best = range;
    for (PlayerCharacter* p : players_list) {
        float dist = Vector3::Distance(p->transform().position(), pos);
        if (dist < best) {
            best = dist;
            nearest = p;
        }
    }
    return nearest;
}

// The lowest id of the live players, the first created on ties; none when no player is left.
void PlayerCharacter::ElectFirst() {
    PlayerCharacter* first = nullptr;
    for (PlayerCharacter* p : players_list) {
        if (!first || p->player_id < first->player_id) first = p;
    }
    player_first = first;
}

// ---- save records and parts

std::shared_ptr<PlayerCharacterData> PlayerCharacter::Data() const { return PlayerCharacterData::Get(player_id); }

std::shared_ptr<InventoryData> PlayerCharacter::GetInventoryData() const {
    PlayerData* data = PlayerData::Get();
    return data ? data->GetInventory(InventoryType::Inventory, player_id) : nullptr;
}

std::shared_ptr<InventoryData> PlayerCharacter::GetEquipData() const {
    PlayerData* data = PlayerData::Get();
    return data ? data->GetEquipInventory(InventoryType::Equipment, player_id) : nullptr;
}

PlayerAttributeServices* PlayerCharacter::Attributes() const { return PlayerAttributes().Get(player_id); }
PlayerCraftServices* PlayerCharacter::Crafting() const { return PlayerCrafts().Get(player_id); }
PlayerInventoryServices* PlayerCharacter::Inventory() const {
    // The component found on the object by Awake wins; the lookup by id serves a player without
    // one.
    return character_inventory ? character_inventory : PlayerInventories().Get(player_id);
}

// ---- geometry

Vector3 PlayerCharacter::GetPosition() const {
    if (character_ride && character_ride->IsRiding()) {
        // The animal's position is optional, so a rider without one falls through to the body's
        // own position.
        if (auto animal = character_ride->RiddenAnimalPosition()) return *animal;
    }
    return transform().position();
}

// While riding, the centre starts from the animal but the offset still follows the player's own
// forward direction.
Vector3 PlayerCharacter::GetInteractCenter() const { return GetPosition() + transform().forward() * interact_offset; }

Vector3 PlayerCharacter::GetColliderCenter() const {
    if (!collide) return transform().position();
    return collide->transform().position() + Vector3::Scale(collide->center, transform().lossyScale());
}

bool PlayerCharacter::IsGamePad() const {
    const PlayerControls* controls = PlayerControls::Get(player_id);
    return controls != nullptr && controls->IsGamePad();
}

// Half the scaled capsule height plus the detection margin: height 2 at scale 1 with the default
// margin gives 0.1 + 1 = 1.1. Without a capsule only the margin is left.
float PlayerCharacter::GetColliderHeightRadius() const {
    float height = collide ? collide->height : 0;
    return ground_detect_dist + transform().lossyScale().y * height * 0.5f;
}

float PlayerCharacter::GetColliderRadius() const {
    Vector3 scale = transform().lossyScale();
    float radius = collide ? collide->radius : 0;
    // Half the sum of the two scales is their average: scales 1 and 3 with radius 0.5 give 4 * 0.5
    // * 0.5 = 1.
    return (scale.x + scale.y) * radius * 0.5f;   // x and y, as the layouts of the scenes expect
}

Vector3 PlayerCharacter::GetMoveNormalized() const {
    float speed = GetMoveSpeed();
    // The length becomes the share of full speed, at most 1: a move of length 2 at speed 4 gives
    // 0.5. The test for a positive speed avoids dividing by zero.
    float k = speed > 0 ? std::clamp(move.magnitude() / speed, 0.0f, 1.0f) : 0.0f;
    return move.normalized() * k;
}

float PlayerCharacter::GetMoveSpeed() const {
    // IsSwimming is true only when the swim part exists, so the part needs no null check of its
    // own here.
    float base = IsSwimming() ? character_swim->SwimSpeed() : move_speed;
    PlayerAttributeServices* attributes = Attributes();
    float boost = attributes ? attributes->BonusEffectTotal(BonusType::SpeedBoost) : 0;
    // The floor of 0.01 keeps an attribute multiplier of zero or less from stopping or reversing
    // the body. Base 4, boost 0.5 and multiplier 0.5 give 1.5 * 4 * 0.5 = 3.
    float mult = character_attr ? std::max(character_attr->GetSpeedMult(), 0.01f) : 1;
    // A boost total of -1 or less would turn walks away from their target.
    return std::max(0.0f, (1 + boost) * base * mult);
}

// ---- state

bool PlayerCharacter::IsDead() const { return character_combat && character_combat->IsDead(); }

// Riding and climbing are answered by their parts, since move is not what carries the body then.
// Otherwise only horizontal speed counts, so a straight fall is not moving; at speed 4 and
// threshold 0.15 the limit is 0.6.
bool PlayerCharacter::IsMoving() const {
    if (IsRiding()) return character_ride->IsAnimalMoving();
    if (IsClimbing()) return character_climb->IsMoving();
    Vector3 flat(move.x, 0, move.z);
    return flat.magnitude() > GetMoveSpeed() * moving_threshold;
}

bool PlayerCharacter::IsMovementEnabled() const { return movement_enabled && !is_action && !IsRiding() && !IsClimbing(); }

bool PlayerCharacter::IsControlsEnabled() const {
    InterfaceServices* ui = Interface();
    // Without an interface service no panel counts as open, and the flag alone decides.
    return controls_enabled && !(ui && ui->IsFullPanelOpened());
}

bool PlayerCharacter::IsJumping() const { return character_jump && character_jump->IsJumping(); }
bool PlayerCharacter::IsRiding() const { return character_ride && character_ride->IsRiding(); }
bool PlayerCharacter::IsSwimming() const { return character_swim && character_swim->IsSwimming(); }
bool PlayerCharacter::IsClimbing() const { return character_climb && character_climb->IsClimbing(); }

bool PlayerCharacter::IsGamePaused() const {
    TheGame* game = TheGame::Get();
    return game && game->IsPaused();
}

// ---- movement orders

void PlayerCharacter::ClearTargets() {
    auto_move_select = nullptr;
    auto_move_attack = nullptr;
    auto_move_drop_inventory = nullptr;
}

// Order matters: UpdateMoveTo clears the route flags, so the path has to be requested after it.
void PlayerCharacter::MoveTo(const Vector3& pos) {
    UpdateMoveTo(pos);
    auto_move_timer = 0;
    CalculateNavmesh();
}

void PlayerCharacter::UpdateMoveTo(const Vector3& pos) {
    auto_move_target = pos;
    auto_move_target_next = pos;
    auto_move = true;
    // Every new destination forgets what the last walk was for. A caller that wants a use, an
    // attack or a drop on arrival must set it after this call.
    ClearTargets();
    auto_move_drop = -1;
    calculating_path = false;
    path_found = false;
}

void PlayerCharacter::StopMove() {
    // StopAutoMove alone leaves the velocity as it is, so the body would coast; clearing move and
    // the rigid body's velocity as well halts it at once.
    StopAutoMove();
    move = Vector3::zero;
    if (rigid) rigid->SetVelocity(Vector3::zero);
}

void PlayerCharacter::StopAutoMove() {
    auto_move = false;
    ClearTargets();
}

// Keeps the targets, unlike StopAutoMove, so that ResumeAutoMove can pick the walk up again.
void PlayerCharacter::PauseAutoMove() { auto_move = false; }

void PlayerCharacter::ResumeAutoMove() {
    // A walk to a bare point, with or without a drop, has neither target and stays paused.
    if (auto_move_select || auto_move_attack) auto_move = true;
}

void PlayerCharacter::FaceTorward(const Vector3& pos) {
    Vector3 dir = pos - transform().position();
    dir.y = 0;
    // Only the wanted direction changes here, not the transform. A point within 0.01 horizontally
    // gives no usable direction, so the old facing is kept.
    if (dir.magnitude() > 0.01f) facing = dir.normalized();
}

void PlayerCharacter::Kill() {
    if (character_combat) character_combat->Kill();
}

void PlayerCharacter::EnableControls() { controls_enabled = true; }
void PlayerCharacter::DisableControls() {
    controls_enabled = false;
    // The walk's targets are cleared too, so enabling the controls later does not continue it.
    StopAutoMove();
}
void PlayerCharacter::EnableMovement() { movement_enabled = true; }
void PlayerCharacter::DisableMovement() {
    movement_enabled = false;
    StopAutoMove();
}
void PlayerCharacter::EnableCollider() {
    if (collide) collide->SetEnabled(true);
}
void PlayerCharacter::DisableCollider() {
    if (collide) collide->SetEnabled(false);
}

void PlayerCharacter::SetDoingAction(bool action) {
    // Withdraws the permission left by an earlier progress action, so CancelAction does nothing to
    // an action set this way.
    can_cancel_action = false;
    is_action = action;
}

void PlayerCharacter::StopSleep() {
    // Leaving early for a player who is awake also keeps the game speed untouched by calls that
    // end no sleep.
    if (!is_sleep) return;
    sleep_target = nullptr;
    is_sleep = false;
    if (TheGame* game = TheGame::Get()) game->SetGameSpeedMultiplier(1);
}

// ---- core services

platform::Quaternion PlayerCharacter::Rotation() const { return transform().rotation(); }

void PlayerCharacter::Teleport(const Vector3& position, const platform::Quaternion& rotation) {
    transform().SetPositionAndRotation(position, rotation);
    // Both remembered values must follow the jump: prev_pos would still name the old place, and
    // the body would turn back toward its old facing. Forward is read after the transform is set,
    // so it is the new one.
    prev_pos = position;
    facing = transform().forward();
}

// ---- handlers

void PlayerCharacter::OnNewDay() {
    if (!character_attr) return;
    character_attr->ResetAttribute(AttributeType::Health);
    character_attr->ResetAttribute(AttributeType::Energy);
}

void PlayerCharacter::OnPause(bool paused) {
    // FixedUpdate returns early during a pause and so does not renew the velocity; without this
    // the body could keep drifting. The move field keeps its value.
    if (paused && rigid) rigid->SetVelocity(Vector3::zero);
}

// ---- lifecycle

void PlayerCharacter::Awake() {
    // The flag keeps a repeated call from listing the player twice.
    if (!registered) {
        registered = true;
        PlayerCharacter* first = player_first.get();
        // A lower id takes over as first; an equal one leaves the earlier player in place, the
        // same rule as in ElectFirst.
        if (!first || player_id < first->player_id) player_first = this;
        players_list.push_back(this);
        PlayerCharacters().Add(player_id, *this);
    }
    rigid = GetComponent<platform::Rigidbody>();
    collide = GetComponentInChildren<platform::CapsuleCollider>(true);
    character_attr = GetComponent<PlayerAttributePart>();
    character_combat = GetComponent<PlayerCombatPart>();
    character_craft = GetComponent<PlayerBuildPart>();
    character_inventory = GetComponent<PlayerInventoryServices>();
    character_jump = GetComponent<PlayerCharacterJump>();
    character_swim = GetComponent<PlayerSwimPart>();
    character_climb = GetComponent<PlayerClimbPart>();
    character_ride = GetComponent<PlayerRidePart>();
    character_anim = GetComponent<PlayerAnimPart>();

    facing = transform().forward();
    prev_pos = transform().position();
    // The fall vector starts at the largest falling speed, (0, -20, 0) by default, rather than at
    // rest.
    fall_vect = Vector3::down * fall_speed;

    // The game controller's events keep their listeners: each checks that this player still lives.
    if (TheGame* game = TheGame::Find()) {
        platform::Ref<PlayerCharacter> self(this);
        game->onNewDay.AddListener([self] {
            if (self) self->OnNewDay();
        });
    }
}

void PlayerCharacter::Start() {
    SubscribeMouseHandlers();
    if (TheGame* game = TheGame::Get()) {
        platform::Ref<PlayerCharacter> self(this);
        game->onPause.AddListener([self](bool paused) {
            if (self) self->OnPause(paused);
        });
    }
    // This only reports the id; the player stays registered under it.
    if (player_id < 0)
        platform::Log::Error("Player ID should be 0 or more: -1 is reserved to indicate neutral (no player)");
}

void PlayerCharacter::Update() {
    if (IsGamePaused() || IsDead()) return;

    // The saved position is the animal's while riding, because GetPosition answers for it.
    if (std::shared_ptr<PlayerCharacterData> data = Data()) data->position = GetPosition();

    // Measured once from the interaction centre, not the body, and shared by the three arrival
    // checks below.
    float d = Vector3::Distance(GetInteractCenter(), auto_move_target);

    // A target destroyed during the walk counts as none: the walk ends without a use.
    if (auto_move && !is_action && auto_move_select) {
        Selectable* select = auto_move_select.get();
        if (d < interact_range + select->use_range) {
            // Lowered before the call, so the build and drop checks below skip this arrival unless
            // Use itself orders a new walk.
            auto_move = false;
            select->Use(*this, auto_move_target);
            auto_move_select = nullptr;
        }
    }
    if (auto_move && !is_action && character_craft) {
        std::optional<float> range = character_craft->ClickedBuildRange();
        // An empty range means there is nothing to build on arrival, and the walk goes on to the
        // check below.
        if (range && d < *range) {
            auto_move = false;
            character_craft->StartCraftBuilding(auto_move_target);
        }
    }
    if (auto_move && !is_action && d < 2 * moving_threshold) {
        // Ends any walk that gets this close, 0.3 with the default threshold, even one with
        // nothing to drop.
        auto_move = false;
        PlayerInventoryServices* inventory = Inventory();
        if (inventory && auto_move_drop_inventory) inventory->DropItem(*auto_move_drop_inventory, auto_move_drop);
    }

    // Checked each frame, so a target that can no longer be attacked is dropped during the walk;
    // without a combat part none is kept.
    if (!character_combat || !character_combat->CanAttack(auto_move_attack.get())) auto_move_attack = nullptr;

    if (IsControlsEnabled()) UpdateKeyOrders();
}

void PlayerCharacter::FixedUpdate() {
    if (IsGamePaused() || IsDead()) return;
    // The step is a constant, not a measured time, so it has to match the engine's fixed step.
    MovePhysics(ReadInput(), kPhysicsStep);
}

void PlayerCharacter::OnDestroy() {
    UnsubscribeMouseHandlers();
    PlayerCharacters().Remove(*this);
    std::erase(players_list, this);
    // The election must come after the erase, or this player could be chosen again. It is skipped
    // for a player that Awake never registered.
    if (registered) ElectFirst();
    registered = false;
}

}  // namespace Tillora
