/*
 * Lets a player's input drive an animal's Character for the length of a ride. Awake saves the
 * Character's own speed, avoidance and navmesh settings, SetRider replaces them and switches off
 * the wild or livestock behaviour, and StopRide puts all of it back. In between, orders come from
 * two sources: the mouse events subscribed in Start and the steering read in each Update. A
 * dismount that starts here goes through RemoveRider to the player's riding part, which then calls
 * StopRide on the animal.
 */
#include "tillora/player/ride/AnimalRide.h"

#include <algorithm>

#include "platform/animation/Animator.h"
#include "platform/core/SceneObject.h"
#include "tillora/core/game/TheGame.h"
#include "tillora/player/camera/TheCamera.h"
#include "tillora/player/character/PlayerCharacter.h"
#include "tillora/player/controls/PlayerControls.h"
#include "tillora/player/controls/PlayerControlsMouse.h"
#include "tillora/player/ride/PlayerCharacterRide.h"
#include "tillora/world/animals/AnimalLivestock.h"
#include "tillora/world/animals/AnimalWild.h"
#include "tillora/world/characters/Character.h"
#include "tillora/world/selectable/Selectable.h"

namespace Tillora {

using platform::Vector3;

namespace {
constexpr float kMinSteer = 0.1f;          // steering shorter than this gives no order
constexpr float kDismountRange = 2;        // a long click this close drops the rider
}  // namespace

std::vector<AnimalRide*> AnimalRide::animal_list;

void AnimalRide::Declare(platform::Declaration<AnimalRide>& d) {
    d.Field("ride_speed", &AnimalRide::ride_speed)
        .Field("ride_root", &AnimalRide::ride_root)
        .Field("use_navmesh", &AnimalRide::use_navmesh)
        .Operation("RemoveRider", &AnimalRide::RemoveRider);
}

// ---- lifecycle

void AnimalRide::Awake() {
    // The list holds raw pointers that GetNearest dereferences, so OnDestroy has to take this one
    // out again.
    animal_list.push_back(this);
    listed = true;
    character = GetComponent<Character>();
    select = GetComponent<Selectable>();
    animator = GetComponentInChildren<platform::Animator>();
    wild = GetComponent<AnimalWild>();
    livestock = GetComponent<AnimalLivestock>();
    if (const Character* c = character.get()) {
        // StopRide restores these saved values, so a change made to the Character's settings after
        // Awake is lost at the end of the next ride.
        regular_speed = c->move_speed;
        default_avoid = c->avoid_obstacles;
        default_navmesh = c->use_navmesh;
    }
}

void AnimalRide::Start() {
    // The mouse_events test keeps a second Start from subscribing twice, which would give each
    // order twice.
    if (PlayerControlsMouse* mouse = PlayerControlsMouse::Get(); mouse && !mouse_events) {
        mouse_events = mouse;
        platform::Ref<AnimalRide> self(this);
        // Unsubscribe removes the tokens by index, so the order here and there must match.
        mouse_tokens = {
            mouse->onClickFloor.Add([self](Vector3 pos) { if (self) self->OnClickFloor(pos); }),
            mouse->onClickObject.Add([self](Selectable& s, Vector3 pos) { if (self) self->OnClickObject(s, pos); }),
            mouse->onHold.Add([self](Vector3 pos) { if (self) self->OnMouseHold(pos); }),
            mouse->onLongClick.Add([self](Vector3 pos) { if (self) self->OnLongClick(pos); }),
            mouse->onRightClick.Add([self](Vector3 pos) { if (self) self->OnRightClick(pos); }),
        };
    }
    // Not a handle: handles read empty once destruction is asked, and the death may come then.
    listener_self = std::make_shared<AnimalRide*>(this);
    // The death listener is not removed. It holds only a weak pointer, so once OnDestroy resets
    // listener_self the lock fails and the call does nothing.
    std::weak_ptr<AnimalRide*> weak = listener_self;
    if (Character* c = character.get())
        c->onDeath.AddListener([weak] {
            if (auto p = weak.lock()) (*p)->OnDeath();
        });
}

void AnimalRide::OnDestroy() {
    if (listed) std::erase(animal_list, this);
    listed = false;
    Unsubscribe();
    listener_self.reset();
}

void AnimalRide::Unsubscribe() {
    // Five is the number of subscriptions made in Start; a new one must raise it, or nothing gets
    // removed.
    if (PlayerControlsMouse* mouse = mouse_events.get(); mouse && mouse_tokens.size() == 5) {
        mouse->onClickFloor.Remove(mouse_tokens[0]);
        mouse->onClickObject.Remove(mouse_tokens[1]);
        mouse->onHold.Remove(mouse_tokens[2]);
        mouse->onLongClick.Remove(mouse_tokens[3]);
        mouse->onRightClick.Remove(mouse_tokens[4]);
    }
    // Cleared so that a repeated call finds nothing left to remove.
    mouse_events = nullptr;
    mouse_tokens.clear();
}

// ---- riding

void AnimalRide::SetRider(PlayerCharacter& player) {
    Character* c = character.get();
    if (rider || !c) return;
    rider = &player;
    c->move_speed = ride_speed;
    c->avoid_obstacles = false;
    c->use_navmesh = use_navmesh;
    // Drops whatever walk the animal's own behaviour had ordered, before that behaviour is
    // disabled below.
    c->Stop();
    if (AnimalWild* w = wild.get()) w->SetEnabled(false);
    if (AnimalLivestock* l = livestock.get()) l->SetEnabled(false);
}

void AnimalRide::StopRide() {
    if (!rider) return;
    rider = nullptr;
    if (Character* c = character.get()) {
        c->move_speed = regular_speed;
        c->avoid_obstacles = default_avoid;
        c->use_navmesh = default_navmesh;
    }
    // Ends the rider's last order before the animal's own behaviour is enabled again and may give
    // new ones.
    StopMove();
    if (AnimalWild* w = wild.get()) w->SetEnabled(true);
    if (AnimalLivestock* l = livestock.get()) l->SetEnabled(true);
}

void AnimalRide::StopMove() {
    if (Character* c = character.get()) c->Stop();
    if (platform::Animator* a = animator.get()) {
        a->SetBool("Move", false);
        a->SetBool("Run", false);
    }
}

void AnimalRide::RemoveRider() {
    PlayerCharacter* player = rider.get();
    // Leaves the rider field alone. The riding part must end the ride, because it also gives the
    // player back its movement and collider.
    if (!player) return;
    if (auto* part = player->GetComponent<PlayerCharacterRide>()) part->StopRide();
}

// ---- queries

// A character already on its way out (a dead one is removed) counts as dead: it cannot be ridden.
bool AnimalRide::IsDead() const {
    const Character* c = character.get();
    return !c || c->IsDead();
}

bool AnimalRide::IsMoving() const {
    const Character* c = character.get();
    return c && c->IsMoving();
}

Vector3 AnimalRide::GetMove() const {
    const Character* c = character.get();
    return c ? c->GetMove() : Vector3::zero;
}

Vector3 AnimalRide::GetFacing() const {
    const Character* c = character.get();
    return c ? c->GetFacing() : transform().forward();
}

Vector3 AnimalRide::GetRideRoot() const {
    if (const platform::SceneObject* root = ride_root.get()) return root->transform().position();
    return transform().position();
}

AnimalRide* AnimalRide::GetNearest(const Vector3& pos, float range) {
    AnimalRide* nearest = nullptr;
    // Starting from range makes one comparison serve as both the limit and the search: with range
    // 2, distances 2, 1.5 and 1.2 give the last one.
    float best = range;
    for (AnimalRide* animal : animal_list) {
        const float d = Vector3::Distance(animal->transform().position(), pos);
        if (d < best) {
            best = d;
            nearest = animal;
        }
    }
    return nearest;
}

// ---- pointer handlers

bool AnimalRide::RiderClicksToMove() const {
    const PlayerCharacter* player = rider.get();
    // The click handlers use character without a test of their own, so the check here must stay.
    // Riders with another interact type do not steer by clicks.
    return player && character && player->interact_type == PlayerInteractBehavior::MoveAndInteract;
}

void AnimalRide::OnClickFloor(const Vector3& pos) {
    if (RiderClicksToMove()) character->MoveTo(pos);
}

void AnimalRide::OnClickObject(Selectable& selectable, const Vector3&) {
    if (RiderClicksToMove()) character->MoveTo(selectable.transform().position());
}

void AnimalRide::OnMouseHold(const Vector3& pos) {
    if (TheGame::IsMobile()) return;
    if (RiderClicksToMove()) character->DirectMoveTo(pos);
}

void AnimalRide::OnLongClick(const Vector3& pos) {
    if (!rider) return;
    // Measured from the animal's own position, not from the seat: a click 1.9 away dismounts, one
    // at 2 does not.
    if (Vector3::Distance(pos, transform().position()) < kDismountRange) RemoveRider();
}

void AnimalRide::OnRightClick(const Vector3&) {}

void AnimalRide::OnDeath() {
    if (platform::Animator* a = animator.get()) a->SetTrigger("Death");
}

// ---- each frame

void AnimalRide::Update() {
    const TheGame* game = TheGame::Get();
    // Returning for a dead animal also keeps the Move and Run flags from being written after the
    // Death trigger.
    if ((game && game->IsPaused()) || IsDead()) return;
    if (rider) UpdateRiding();

    if (platform::Animator* a = animator.get(); a && a->enabled()) {
        // Runs with or without a rider, so the animation follows the Character whoever moves it.
        const bool moving = IsMoving();
        a->SetBool("Move", moving);
        a->SetBool("Run", moving);
    }
}

void AnimalRide::UpdateRiding() {
    Character* c = character.get();
    PlayerCharacter* player = rider.get();
    if (!c || !player) return;
    const TheCamera* camera = TheCamera::Get();
    // Without a camera the input axes are taken as world axes.
    const platform::Quaternion yaw = camera ? camera->GetRotation() : platform::Quaternion::identity;

    Vector3 dir;
    if (const PlayerControls* controls = PlayerControls::Get(player->player_id)) dir = yaw * controls->GetMove();
    if (const PlayerControlsMouse* mouse = PlayerControlsMouse::Get(); mouse && mouse->IsJoystickActive()) {
        const platform::Vector2 j = mouse->GetJoystickDir();
        // An active joystick replaces the key input instead of adding to it. Its y becomes z,
        // forward on the ground plane.
        dir = yaw * Vector3(j.x, 0, j.y);
    }
    dir = dir * ride_speed;

    const float length = dir.magnitude();
    // The length already includes ride_speed, so at speed 5 an input of about 0.02 reaches the
    // limit.
    if (length > kMinSteer) c->DirectMoveToward(dir);
    // With no steering, a walk ordered by a click goes on; it is stopped only when the Character
    // is stuck.
    if (length < kMinSteer && c->IsStuck()) c->Stop();
}

}  // namespace Tillora
