/*
 * Runs a wild animal as a small state machine that gives orders to its sibling character.
 * FixedUpdate decides whether the animal is near enough to be simulated, Update advances the
 * timers and the current state, and a slower tick scans for threats. Damage, attacks and death
 * arrive through listeners attached in Start, so a hit can change the state between two updates.
 * The methods share the state, its timer and a pair of targets, and apart from death a new state
 * is entered through ChangeState, which restarts the timer.
 */
#include "tillora/world/animals/AnimalWild.h"

#include <cmath>
#include <numbers>

#include "platform/animation/Animator.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/random/Random.h"
#include "tillora/core/game/TheGame.h"
#include "tillora/core/seams/CameraServices.h"
#include "tillora/core/seams/PlayerCharacterServices.h"
#include "tillora/world/animals/Lure.h"
#include "tillora/world/characters/Character.h"
#include "tillora/world/destruct/Destructible.h"
#include "tillora/world/selectable/Selectable.h"

namespace Tillora {

using platform::Vector3;

namespace {
constexpr float kSlowUpdatePeriod = 0.5f;   // real seconds between ticks
constexpr float kLureInterest = 8;          // a lure's pull after any change of state
constexpr float kHurtDelay = 2;             // a burst of hits within this makes one reaction
constexpr float kStuckRetarget = 1;         // a stuck attacker looks again after this long
constexpr float kTiny = 0.00001f;

// Drops the height, so that distances and speeds are measured along the ground and a fall alone
// does not count as moving.
Vector3 Flat(Vector3 v) {
    v.y = 0;
    return v;
}

// A unit vector on the ground, turning from +x toward +z: 0 gives (1, 0, 0) and 90 gives about (0,
// 0, 1).
Vector3 AtAngle(float degrees) {
    const float a = degrees * std::numbers::pi_v<float> / 180;
    return {std::cos(a), 0, std::sin(a)};
}

// A player's scene object when the player is a component; players of tests may have none.
platform::SceneObject* ObjectOf(PlayerCharacterServices& player) {
    auto* component = dynamic_cast<platform::Component*>(&player);
    return component ? &component->gameObject() : nullptr;
}
}  // namespace

// Settings, events and StopAction are reachable by name; run-time fields such as the state and the
// timers are left out.
void AnimalWild::Declare(platform::Declaration<AnimalWild>& d) {
    d.Field("wander", &AnimalWild::wander)
        .Field("behavior", &AnimalWild::behavior)
        .Field("wander_speed", &AnimalWild::wander_speed)
        .Field("run_speed", &AnimalWild::run_speed)
        .Field("wander_range", &AnimalWild::wander_range)
        .Field("wander_interval", &AnimalWild::wander_interval)
        .Field("detect_range", &AnimalWild::detect_range)
        .Field("detect_angle", &AnimalWild::detect_angle)
        .Field("detect_360_range", &AnimalWild::detect_360_range)
        .Field("reaction_time", &AnimalWild::reaction_time)
        .Field("action_duration", &AnimalWild::action_duration)
        .Field("onAttack", &AnimalWild::onAttack)
        .Field("onDamaged", &AnimalWild::onDamaged)
        .Field("onDeath", &AnimalWild::onDeath)
        .Operation("StopAction", &AnimalWild::StopAction);
}

// ---- lifecycle

void AnimalWild::Awake() {
    character = GetComponent<Character>();
    destruct = GetComponent<Destructible>();
    selectable = GetComponent<Selectable>();
    animator = GetComponentInChildren<platform::Animator>();
    // Home. All wandering but WanderFar is centred here, and an attacker that has strayed more
    // than detect_range from it may give up.
    start_pos = transform().position();
    state_timer = 99;   // the first wander target comes at once, the first hurt reaction is not delayed
    // Spreads the first slow ticks of animals that wake together: from -1 the tick takes about 1.5
    // s of active updates, from above 0.5 it comes on the first one.
    update_timer = platform::Random::Range(-1.0f, 1.0f);
    if (wander != WanderBehavior::None)
        transform().SetRotation(platform::Quaternion::Euler(0, platform::Random::Range(0.0f, 360.0f), 0));
}

void AnimalWild::Start() {
    // Not a handle: handles read empty once the object's destruction is asked, and the siblings
    // may still call their listeners after that.
    listener_self = std::make_shared<AnimalWild*>(this);
    // The listeners hold a weak reference, so they do not keep the shared one alive. Once
    // OnDestroy drops that, lock() fails and a late event does nothing.
    std::weak_ptr<AnimalWild*> self = listener_self;
    auto alive = [self]() -> AnimalWild* {
        auto p = self.lock();
        return p ? *p : nullptr;
    };
    if (Character* c = character.get())
        c->onAttack.AddListener([alive] {
            if (AnimalWild* a = alive()) a->OnAttack();
        });
    if (Destructible* d = destruct.get()) {
        // onDamaged drives the event and the animation; the two events below that name an attacker
        // pick the target and the reaction.
        d->onDamaged.AddListener([alive] {
            if (AnimalWild* a = alive()) a->OnDamaged();
        });
        d->onDamagedByCharacter.AddListener([alive](Character& by) {
            if (AnimalWild* a = alive()) a->OnDamagedCharacter(by);
        });
        d->onDamagedByPlayer.AddListener([alive](PlayerCharacterServices& by) {
            if (AnimalWild* a = alive()) a->OnDamagedPlayer(by);
        });
        d->onDeath.AddListener([alive] {
            if (AnimalWild* a = alive()) a->OnDeath();
        });
    }
}

void AnimalWild::OnDestroy() { listener_self.reset(); }

// Without a game the animal counts as running, not paused.
bool AnimalWild::IsPaused() const {
    const TheGame* game = TheGame::Get();
    return game && game->IsPaused();
}

// ---- each step

void AnimalWild::FixedUpdate() {
    if (IsPaused()) return;
    // An animal that is alerted, fleeing, attacking or moving on order stays active however far
    // the camera is, so its action is not frozen halfway.
    if (state != AnimalState::Wander && state != AnimalState::Dead) {
        is_active = true;
        return;
    }
    // Covers at least twice the distance at which the animal notices things: detect_range 5 and
    // active_range 40 give max(10, 32) = 32.
    const float reach = std::max(2 * detect_range, 0.8f * (selectable ? selectable->active_range : 0.0f));
    // Without a camera rig there is no point to measure from: every animal thinks.
    const CameraServices* camera = GameCamera();
    const float dist = camera ? Vector3::Distance(camera->GetTargetPosOffsetFace(0), transform().position()) : 0;
    // A wanderer already walking stays active beyond the reach until it stops.
    is_active = IsMoving() || dist < reach;
}

void AnimalWild::Update() {
    const bool paused = IsPaused();
    // Comes before the early return, so the pose freezes in a pause and the animator is switched
    // on again afterwards even for a dead or inactive animal.
    if (platform::Animator* a = animator.get()) a->SetEnabled(!paused);
    if (paused || state == AnimalState::Dead || behavior == AnimalBehavior::None || !is_active) return;
    Character* c = character.get();
    if (!c) return;

    const float dt = platform::Time::deltaTime();
    state_timer += dt;
    // MoveTo keeps the run flag that MoveToTarget was given. The other states derive it afresh, so
    // fleeing and attacking run and the rest walk.
    if (state != AnimalState::MoveTo) is_running = state == AnimalState::Escape || state == AnimalState::Attack;
    c->move_speed = is_running ? run_speed : wander_speed;

    UpdateState(dt);
}

// Advances the current state, then the slow tick and the animator. A state that has lost its
// target returns early, which skips both for this frame.
void AnimalWild::UpdateState(float dt) {
    Character* c = character.get();
    const Vector3 pos = transform().position();
    platform::SceneObject* target = GetTarget();

    if (state == AnimalState::Wander) {
        if (state_timer > wander_interval && wander != WanderBehavior::None) {
            // Restarting up to a second either side of zero varies the rhythm: with
            // wander_interval 10 the next target comes 9 to 11 s later.
            state_timer = platform::Random::Range(-1.0f, 1.0f);
            FindWanderTarget();
            c->MoveTo(wander_target);
        }
        // Gives up a blocked walk. The timer is left alone, so the next target comes at its usual
        // time.
        if (c->is_stuck) c->Stop();
    } else if (state == AnimalState::Alerted) {
        if (!target) {
            c->Stop();
            ChangeState(AnimalState::Wander);
            return;
        }
        // Keeps turning toward the threat for reaction_time before ReactToThreat picks flight or
        // attack.
        c->FaceTorward(target->transform().position());
        if (state_timer > reaction_time) ReactToThreat();
    } else if (state == AnimalState::Escape) {
        if (!target) {
            StopAction();
            return;
        }
        const float flat = Flat(target->transform().position() - pos).magnitude();
        // Both conditions must hold: with the defaults, a flight that has lasted 8 s goes on even
        // at distance 20, and one of 12 s goes on while the threat is within 5. An ordered escape
        // does not end this way.
        if (!force_action && state_timer > action_duration && flat > detect_range) StopAction();
    } else if (state == AnimalState::Attack) {
        if (!target) {
            StopAction();
            return;
        }
        // After action_duration either distance is enough to give up: the target has got away, or
        // the animal has been drawn too far from home. Ordered attacks and VeryAggressive animals
        // skip this check and go on while the target exists.
        if (!force_action && behavior != AnimalBehavior::VeryAggressive && state_timer > action_duration) {
            const bool far_target = Vector3::Distance(target->transform().position(), pos) > detect_range;
            const bool far_home = Vector3::Distance(start_pos, pos) > detect_range;
            if (far_target || far_home) StopAction();
        }
    } else if (state == AnimalState::MoveTo) {
        // Arrival goes through StopAction, which also clears the force_action and run flags that
        // MoveToTarget set.
        if (c->HasReachedMoveTarget(2 * c->moving_threshold)) StopAction();
    }

    update_timer += dt;
    if (update_timer > kSlowUpdatePeriod) {
        // Jitter puts the ticks 0.4 to 0.6 s apart, so the scans of many animals do not fall into
        // step.
        update_timer = platform::Random::Range(-0.1f, 0.1f);
        SlowUpdate();
    }
    UpdateAnimator();
}

void AnimalWild::SlowUpdate() {
    Character* c = character.get();
    if (!c) return;
    // The two passive temperaments are absent here: they do not look for threats, but being hurt
    // makes them react.
    const bool notices = behavior == AnimalBehavior::Escape || behavior == AnimalBehavior::Aggressive ||
                         behavior == AnimalBehavior::VeryAggressive;
    if (state == AnimalState::Wander && notices) {
        DetectThreat(detect_range);
        if (GetTarget()) {
            c->Stop();
            ChangeState(AnimalState::Alerted);
        }
    } else if (state == AnimalState::Attack && c->is_stuck && !c->IsAttacking() && state_timer > kStuckRetarget) {
        // The scan may find a nearer target; if it sees nothing the old one stays. For an
        // attacking temperament ReactToThreat then repeats the attack order and restarts the
        // timer, so a stuck animal retries after more than a second, not on each tick.
        DetectThreat(detect_range);
        ReactToThreat();
    }
}

void AnimalWild::UpdateAnimator() {
    platform::Animator* a = animator.get();
    if (!a || !a->enabled()) return;
    const bool moving = IsMoving() && is_active;
    a->SetBool("Move", moving);
    // Run is set together with Move, because is_running can stay true while the animal stands
    // still.
    a->SetBool("Run", moving && is_running);
}

// ---- orders

void AnimalWild::SetTargets(PlayerCharacterServices* player, Destructible* target) {
    // Both are written on each call, and callers pass null for at least one, so a player and a
    // destructible are not targets at the same time.
    player_target = player;
    attack_target = target;
}

// A null target leaves the current action running. force_action switches off the time and distance
// check in UpdateState, so an ordered attack does not tire.
void AnimalWild::AttackTarget(PlayerCharacterServices* target) {
    if (!target) return;
    ChangeState(AnimalState::Attack);
    SetTargets(target, nullptr);
    force_action = true;
    if (Character* c = character.get()) c->Attack(target);
}

// The destructible is kept in a handle that reads empty once its destruction is asked; UpdateState
// then finds no target and ends the attack.
void AnimalWild::AttackTarget(Destructible* target) {
    if (!target) return;
    ChangeState(AnimalState::Attack);
    SetTargets(nullptr, target);
    force_action = true;
    if (Character* c = character.get()) c->Attack(target);
}

// As with an ordered attack, force_action keeps the flight from ending by time and distance; it
// ends when the target is gone or another order comes.
void AnimalWild::EscapeTarget(PlayerCharacterServices* target) {
    if (!target) return;
    ChangeState(AnimalState::Escape);
    SetTargets(target, nullptr);
    force_action = true;
    if (Character* c = character.get()) c->Escape(ObjectOf(*target));
}

void AnimalWild::EscapeTarget(Destructible* target) {
    if (!target) return;
    ChangeState(AnimalState::Escape);
    SetTargets(nullptr, target);
    force_action = true;
    if (Character* c = character.get()) c->Escape(&target->gameObject());
}

// Targets from an earlier action stay in place, as MoveTo does not act on them; StopAction clears
// them on arrival.
void AnimalWild::MoveToTarget(const Vector3& pos, bool run) {
    force_action = true;
    is_running = run;
    ChangeState(AnimalState::MoveTo);
    if (Character* c = character.get()) c->MoveTo(pos);
}

// The common way back to wandering, used both by UpdateState and as an order. The timer restarts
// at 0, so the next wander target comes a full wander_interval later.
void AnimalWild::StopAction() {
    if (Character* c = character.get()) c->Stop();
    force_action = false;
    is_running = false;
    SetTargets(nullptr, nullptr);
    ChangeState(AnimalState::Wander);
}

// Entering the state the animal is already in restarts the timer too. reaction_time,
// action_duration and the hurt delay are all measured from here.
void AnimalWild::ChangeState(AnimalState next) {
    lure_interest = kLureInterest;
    state_timer = 0;
    state = next;
}

// ---- threats

bool AnimalWild::Sees(const Vector3& pos, const Vector3& forward, const Vector3& other, float bound, float& dist) const {
    // dist is written even when the answer is false. The bound is exclusive and tested first, so
    // detect_360_range cannot extend sight beyond it.
    dist = Vector3::Distance(pos, other);
    if (dist >= bound) return false;
    if (dist < detect_360_range) return true;
    // A full circle sees straight behind too: the angle never reaches more than 180.
    if (detect_angle >= 360) return true;
    // Half the width lies on either side: a detect_angle of 90 sees up to 45 degrees left or right
    // of forward.
    return Vector3::Angle(forward, other - pos) < detect_angle / 2;
}

// Finds the nearest visible threat in two passes that share one bound. A hit shrinks the bound to
// its own distance, so a later candidate must be strictly nearer: after a player at 4, a creature
// at 3 takes over and one at 4 does not. If nothing is seen, the targets stay as they were.
void AnimalWild::DetectThreat(float range) {
    const Vector3 pos = transform().position();
    const Vector3 forward = transform().forward();
    float bound = range;
    // Players count as threats whatever the temperament; creatures have to pass the tests further
    // down.
    PlayerCharacters().ForEach([&](int, PlayerCharacterServices& player) {
        float d = 0;
        if (Sees(pos, forward, player.Position(), bound, d)) {
            bound = d;
            SetTargets(&player, nullptr);
        }
    });

    const Destructible* own = destruct.get();
    // An animal with no destructible has no team to compare, so whatever has a team_group counts
    // as another team.
    const auto other_team = [own](const Destructible& d) { return own ? d.IsOtherTeam(*own) : d.team_group != nullptr; };
    const bool attacks = HasAttackBehavior();
    const bool flees = HasEscapeBehavior();
    for (Selectable* s : Selectable::GetAllActive()) {
        if (&s->gameObject() == &gameObject()) continue;
        float d = 0;
        if (!Sees(pos, forward, s->transform().position(), bound, d)) continue;
        Destructible* taken = nullptr;
        if (attacks) {
            Destructible* sd = s->GetDestructible();
            // Attackers go by attack group: an Ally is taken in any case, an Enemy if it belongs
            // to another team.
            if (sd && (sd->attack_group == AttackGroup::Ally || (sd->attack_group == AttackGroup::Enemy && other_team(*sd))))
                taken = sd;
        } else if (flees) {
            const Character* sc = s->GetComponent<Character>();
            Destructible* sd = sc ? sc->GetDestructible() : nullptr;
            // Fleeing animals fear characters that are able to attack and belong to another team;
            // a destructible without a character does not scare them.
            if (sc && sc->attack_enabled && sd && other_team(*sd)) taken = sd;
        }
        if (!taken) continue;
        bound = d;
        SetTargets(nullptr, taken);
    }
}

// Turns the current target into an action by temperament. Without a target or a character, or when
// dead, the state and its timer stay untouched.
void AnimalWild::ReactToThreat() {
    platform::SceneObject* target = GetTarget();
    Character* c = character.get();
    if (!target || !c || IsDead()) return;
    if (HasAttackBehavior()) {
        ChangeState(AnimalState::Attack);
        // Keeps the same preference as GetTarget, player first. In the else branch attack_target
        // is set, because a target was found and it was not a player.
        if (PlayerCharacterServices* p = LivePlayer())
            c->Attack(p);
        else
            c->Attack(attack_target.get());
    } else if (HasEscapeBehavior()) {
        ChangeState(AnimalState::Escape);
        c->Escape(target);
    }
}

PlayerCharacterServices* AnimalWild::LivePlayer() const {
    // player_target is a bare pointer that does not clear itself, so registration is checked on
    // each use; a negative id means the player is gone.
    return player_target && PlayerCharacters().IdOf(*player_target) >= 0 ? player_target : nullptr;
}

// Also null for a registered player that is not a component, since ObjectOf has no object to give.
platform::SceneObject* AnimalWild::GetTarget() const {
    if (PlayerCharacterServices* p = LivePlayer()) return ObjectOf(*p);
    if (Destructible* d = attack_target.get()) return &d->gameObject();
    return nullptr;
}

// ---- wander and lures

void AnimalWild::FindWanderTarget() {
    // The radius is drawn evenly, not the area, so targets crowd toward the centre.
    const float r = platform::Random::Range(0.0f, wander_range);
    const Vector3 dir = AtAngle(platform::Random::Range(0.0f, 360.0f));
    const Vector3 pos = transform().position();
    // WanderFar starts from where the animal stands and can drift away over time; otherwise the
    // targets stay within wander_range of home unless a lure steps in.
    const Vector3 centre = wander == WanderBehavior::WanderFar ? pos : start_pos;
    wander_target = centre + dir * r;

    const Lure* lure = Lure::GetNearestInRange(pos);
    if (!lure) return;
    const float i = lure_interest;
    const Vector3 to_lure = Flat(lure->transform().position() - pos);
    const float d = to_lure.magnitude();
    // Standing right on the lure gives no direction, and dividing by a length near zero would blow
    // up, so the step becomes zero.
    const Vector3 u = d > kTiny ? to_lure / d : Vector3::zero;
    // Interest halves with each pick, which draws the animal in: at 8 and 4 it aims halfway to the
    // lure, from 2 down at the lure itself.
    const Vector3 base = i < 4 ? lure->transform().position() : pos + u * (d * 0.5f);
    // Not std::clamp: an editor may set wander_range below 1, and then the range wins.
    const float spread = i < 1 ? 1 : (i > wander_range ? wander_range : i);
    wander_target = base + dir * spread;
    // With wander_range 10 the interest runs 8, 4, 2, 1, 0.5, 0.25 and the target lies 8, 4, 2, 1,
    // 1, 1 from its base. The next half, 0.125, is under 0.2, so the cycle starts over at 8.
    lure_interest = i * 0.5f <= 0.2f ? kLureInterest : i * 0.5f;
}

// ---- queries

bool AnimalWild::HasAttackBehavior() const {
    return behavior == AnimalBehavior::PassiveDefense || behavior == AnimalBehavior::Aggressive ||
           behavior == AnimalBehavior::VeryAggressive;
}

bool AnimalWild::HasEscapeBehavior() const {
    return behavior == AnimalBehavior::Escape || behavior == AnimalBehavior::PassiveEscape;
}

bool AnimalWild::IsMoving() const {
    const Character* c = character.get();
    return c && c->is_moving && Flat(c->moving).magnitude() > c->moving_threshold;
}

// Goes by the character, not by the state; an animal without a character counts as alive.
bool AnimalWild::IsDead() const {
    const Character* c = character.get();
    return c && c->IsDead();
}

std::string AnimalWild::GetUID() const {
    const Character* c = character.get();
    return c ? c->GetUID() : std::string();
}

// ---- handlers

void AnimalWild::OnDamagedPlayer(PlayerCharacterServices& player) {
    // A reaction restarts the timer, so further hits within 2 s do not switch the target. Other
    // restarts count too: an animal alerted a second ago does not react to a hit yet.
    if (IsDead() || state_timer < kHurtDelay) return;
    SetTargets(&player, nullptr);
    ReactToThreat();
}

void AnimalWild::OnDamagedCharacter(Character& attacker) {
    if (IsDead() || state_timer < kHurtDelay) return;
    // If the attacker has no destructible, both targets end up empty and ReactToThreat does
    // nothing.
    SetTargets(nullptr, attacker.GetDestructible());
    ReactToThreat();
}

// Plays for hits inside the hurt delay as well, since that delay limits reactions and not
// feedback.
void AnimalWild::OnDamaged() {
    if (IsDead()) return;
    onDamaged.Invoke();
    if (platform::Animator* a = animator.get()) a->SetTrigger("Damaged");
}

void AnimalWild::OnDeath() {
    // Set before the event, so that onDeath listeners already see Dead. From here Update returns
    // before the state logic.
    state = AnimalState::Dead;
    onDeath.Invoke();
    if (platform::Animator* a = animator.get()) a->SetTrigger("Death");
}

// Follows the character's own attack event, so the animation goes with an actual attack and not
// with entering the Attack state.
void AnimalWild::OnAttack() {
    onAttack.Invoke();
    if (platform::Animator* a = animator.get()) a->SetTrigger("Attack");
}

}  // namespace Tillora
