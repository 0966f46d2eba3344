/*
 * Runs a bird as a small state machine that goes round from perching to flying out of sight and
 * coming down again near home. Update advances a shared timer and calls FlyAway, StopFly or Land
 * when time is up or the character has arrived, and these change state, timer, models and
 * colliders together. A slower check looks for threats while the bird perches and starts the alert
 * that leads to FlyAway. Awake has to store the home position before Start, whose first descent
 * searches for ground around it.
 */
#include "tillora/world/birds/Bird.h"

#include "platform/animation/Animator.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/random/Random.h"
#include "tillora/core/game/TheGame.h"
#include "tillora/core/seams/PlayerCharacterServices.h"
#include "tillora/core/tools/PhysicsTool.h"
#include "tillora/world/characters/Character.h"
#include "tillora/world/destruct/Destructible.h"
#include "tillora/world/selectable/Selectable.h"

namespace Tillora {

using platform::Random;
using platform::Vector3;

namespace {
constexpr float kSlowUpdatePeriod = 0.5f;   // real seconds between threat checks
constexpr float kFlyHeight = 20;            // above home: out of sight
constexpr float kGroundProbe = 50;          // the landing ray starts this far above the candidate
}  // namespace

void Bird::Declare(platform::Declaration<Bird>& d) {
    d.Field("wander_radius", &Bird::wander_radius)
        .Field("fly_duration", &Bird::fly_duration)
        .Field("sit_duration", &Bird::sit_duration)
        .Field("detect_range", &Bird::detect_range)
        .Field("detect_angle", &Bird::detect_angle)
        .Field("detect_360_range", &Bird::detect_360_range)
        .Field("reaction_time", &Bird::reaction_time)
        .Field("sit_model", &Bird::sit_model)
        .Field("fly_model", &Bird::fly_model)
        .Operation("FlyAway", &Bird::FlyAway)
        .Operation("StopFly", &Bird::StopFly)
        .Operation("Land", &Bird::Land);
}

// ---- lifecycle

void Bird::Awake() {
    character = GetComponent<Character>();
    destruct = GetComponent<Destructible>();
    for (platform::Collider* c : GetComponentsInChildren<platform::Collider>()) colliders.emplace_back(c);
    start_pos = target_pos = transform().position();
    // Not a handle: handles read empty once destruction is asked, and a killing blow may come
    // in the same frame.
    listener_self = std::make_shared<Bird*>(this);
    if (Destructible* d = destruct.get()) {
        std::weak_ptr<Bird*> self = listener_self;
        d->onDeath.AddListener([self] {
            if (auto p = self.lock()) (*p)->OnDeath();
        });
    }
    state_timer = 99;
    // The random start spreads the first threat checks of birds created together: the first comes
    // after anything from no wait to about 1.5 seconds.
    update_timer = Random::Range(-1.0f, 1.0f);
    transform().SetRotation(platform::Quaternion::Euler(0, Random::Range(0.0f, 360.0f), 0));
}

// The bird enters by flying down to a random spot near home. If no ground is found it stays in Sit
// with its timer at 0, and takes off after sit_duration.
void Bird::Start() { StopFly(); }

// Dropping the sole shared owner makes the death listener's lock fail, so a later onDeath does not
// reach a destroyed bird.
void Bird::OnDestroy() { listener_self.reset(); }

// ---- each frame

void Bird::Update() {
    const TheGame* game = TheGame::Get();
    if (game && game->IsPaused()) return;
    const float dt = platform::Time::deltaTime();
    Character* c = character.get();
    state_timer += dt;

    if (state == BirdState::Sit && state_timer > sit_duration) FlyAway();
    if (state == BirdState::Alerted && state_timer > reaction_time) FlyAway();
    if (state == BirdState::Fly) {
        // The flying model is hidden on arrival at the high point; the bird then waits there
        // unseen until fly_duration has passed.
        if (IsFlyModelShown() && c && c->HasReachedMoveTarget(2 * c->moving_threshold)) ShowModels(false, false);
        if (state_timer > fly_duration) StopFly();
    }
    if (state == BirdState::FlyDown && c && c->HasReachedMoveTarget(2 * c->moving_threshold)) Land();

    update_timer += dt;
    if (update_timer > kSlowUpdatePeriod) {
        // Restarting slightly off zero keeps the gap between checks at about 0.4 to 0.6 seconds
        // and stops birds from falling into step.
        update_timer = Random::Range(-0.1f, 0.1f);
        SlowUpdate();
    }
}

void Bird::SlowUpdate() {
    // An alerted bird is not checked again, because DetectThreat restarts state_timer and could
    // put off the take-off for as long as the threat stays near.
    if (state == BirdState::Sit) DetectThreat();
}

// ---- orders

void Bird::FlyAway() {
    state_timer = 0;
    const Vector3 pos = transform().position();
    // The square is centred on the take-off point, but the height is counted from home, so
    // repeated flights do not climb: with home at y 3 the target is always y 23.
    target_pos = {pos.x + Random::Range(-wander_radius, wander_radius), start_pos.y + kFlyHeight,
                  pos.z + Random::Range(-wander_radius, wander_radius)};
    state = BirdState::Fly;
    ShowModels(false, true);
    if (Character* c = character.get()) c->MoveTo(target_pos);
    SetCollidersEnabled(false);
}

void Bird::StopFly() {
    state_timer = 0;
    Vector3 ground;
    // The timer is already back at 0 here, and the state is left as it was.
    if (!FindGroundPosition(start_pos, wander_radius, ground)) return;   // tries again after the next flight time
    state = BirdState::FlyDown;
    target_pos = ground;
    ShowModels(false, true);
    if (Character* c = character.get()) c->MoveTo(target_pos);
    SetCollidersEnabled(false);
}

void Bird::Land() {
    state = BirdState::Sit;
    // The random offset varies the perch: with sit_duration 20 the bird leaves by itself after 19
    // to 21 seconds.
    state_timer = Random::Range(-1.0f, 1.0f);
    ShowModels(true, false);
    SetCollidersEnabled(true);
}

void Bird::StopMoving() {
    target_pos = transform().position();
    state_timer = 0;
    if (Character* c = character.get()) c->Stop();
}

// No branch in Update matches Dead, so the timers no longer move the bird. The perched model is
// shown first because the Death trigger goes to its animator, and a bird killed in flight has that
// model hidden.
void Bird::OnDeath() {
    StopMoving();
    state = BirdState::Dead;
    ShowModels(true, false);
    if (platform::Animator* a = sit_model.get()) a->SetTrigger("Death");
}

bool Bird::FindFlyPosition(const Vector3& pos, float radius, Vector3& fly_pos) const {
    fly_pos = {pos.x + Random::Range(-radius, radius), start_pos.y + kFlyHeight, pos.z + Random::Range(-radius, radius)};
    return true;
}

bool Bird::FindGroundPosition(const Vector3& pos, float radius, Vector3& ground_pos) const {
    const Vector3 candidate(pos.x + Random::Range(-radius, radius), pos.y, pos.z + Random::Range(-radius, radius));
    const Character* c = character.get();
    // Without a Character there is no ground mask to use, so ~0 accepts all layers.
    return PhysicsTool::FindGroundPosition(candidate, kGroundProbe, c ? c->ground_layer : ~0, ground_pos);
}

// ---- threats

bool Bird::Sees(const Vector3& pos, const Vector3& forward, const Vector3& other) const {
    const float d = Vector3::Distance(pos, other);
    if (d >= detect_range) return false;
    if (d < detect_360_range) return true;
    // A full circle sees straight behind too, as the wild animals' sight does.
    if (detect_angle >= 360) return true;
    // The angle is measured to one side of forward, hence the half: a detect_angle of 90 sees up
    // to 45 degrees left or right.
    return Vector3::Angle(forward, other - pos) < detect_angle / 2;
}

void Bird::DetectThreat() {
    const Vector3 pos = transform().position();
    const Vector3 forward = transform().forward();
    bool threat = false;
    PlayerCharacters().ForEach([&](int, PlayerCharacterServices& player) {
        // ForEach cannot be left early, so once a threat is found the remaining players are
        // skipped by the flag.
        if (!threat && Sees(pos, forward, player.Position())) threat = true;
    });
    if (!threat) {
        const Destructible* own = destruct.get();
        // A missing group counts as a team of its own: two creatures without a group are not
        // hostile to each other, while one with a group and one without are. Creatures are judged
        // by distance and team alone, not by the cone of sight used for players.
        const GroupData* own_team = own ? own->team_group.get() : nullptr;
        for (Selectable* s : Selectable::GetAllActive()) {
            if (&s->gameObject() == &gameObject()) continue;
            if (Vector3::Distance(pos, s->transform().position()) >= detect_range) continue;
            const Character* sc = s->GetComponent<Character>();
            const Destructible* sd = sc ? sc->GetDestructible() : nullptr;
            if (sc && sc->attack_enabled && sd && sd->team_group.get() != own_team) {
                threat = true;
                break;
            }
        }
    }
    if (!threat) return;
    state = BirdState::Alerted;
    state_timer = 0;
    target_pos = pos;
    if (Character* c = character.get()) c->Stop();
}

// ---- looks and body

bool Bird::IsSitModelShown() const { return sit_model && sit_model->gameObject().activeSelf(); }

bool Bird::IsFlyModelShown() const { return fly_model && fly_model->gameObject().activeSelf(); }

void Bird::ShowModels(bool sit, bool fly) {
    if (sit_model) sit_model->gameObject().SetActive(sit);
    if (fly_model) fly_model->gameObject().SetActive(fly);
}

void Bird::SetCollidersEnabled(bool on) {
    for (auto& c : colliders) {
        if (c) c->SetEnabled(on);
    }
}

}  // namespace Tillora
