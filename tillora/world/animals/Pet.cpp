/*
 * Drives a pet as a state machine over its sibling character: idling, following its master,
 * attacking, digging, moving on order and being petted. Update advances the state timer and
 * UpdateState gives the orders; while the pet follows, DetectAction looks for something to attack
 * or dig. The master is a player id stored in the save under a key built from the pet's unique id,
 * and Start restores it. The follow flag tells an idle pet whether to go back to its master, and
 * force_action marks ordered actions that do not time out.
 */
#include "tillora/world/animals/Pet.h"

#include <cmath>
#include <numbers>

#include "platform/animation/Animator.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/random/Random.h"
#include "tillora/core/game/SceneNav.h"
#include "tillora/core/game/TheGame.h"
#include "tillora/core/ids/UniqueID.h"
#include "tillora/core/save/PlayerCharacterData.h"
#include "tillora/core/save/PlayerData.h"
#include "tillora/core/seams/PlayerCharacterServices.h"
#include "tillora/world/characters/Character.h"
#include "tillora/world/destruct/Destructible.h"
#include "tillora/world/selectable/Selectable.h"
#include "tillora/world/traps/DigSpot.h"

namespace Tillora {

using platform::Vector3;

namespace {
constexpr float kReturnDelay = 2;     // seconds idle, or petted, before following again
constexpr float kWanderDelay = 5;     // seconds idle before a wander, give or take one
constexpr float kDigReach = 1;        // a dig begins this close to the spot
constexpr float kDigGiveUp = 10;      // seconds to reach a spot
constexpr float kDigTime = 1;         // seconds of digging
constexpr float kTooHigh = 10;        // a target this far above is out of reach
// A wander_range at or below this keeps an idle pet where it is.
constexpr float kNoWander = 0.1f;
// Absorbs rounding left by subtracting frame times, so a tiny remainder does not cost one more
// frame.
constexpr float kWaitEpsilon = 0.00001f;
constexpr const char* kMasterTag = "master";

bool IsPaused() {
    const TheGame* game = TheGame::Get();
    return game && game->IsPaused();
}

// Seconds that pass only while the game runs: a pause holds a dig where it is.
auto WaitPlaying(float seconds) {
    // The remaining time is shared with the condition so that it outlives this function. One frame
    // time is taken off per check, which relies on one check per frame.
    auto left = std::make_shared<float>(seconds);
    return platform::WaitUntil([left] {
        if (!IsPaused()) *left -= platform::Time::deltaTime();
        return *left <= kWaitEpsilon;
    });
}

// A player's scene object when the player is a component; players of tests may have none.
platform::SceneObject* ObjectOf(PlayerCharacterServices& player) {
    auto* component = dynamic_cast<platform::Component*>(&player);
    return component ? &component->gameObject() : nullptr;
}
}  // namespace

void Pet::Declare(platform::Declaration<Pet>& d) {
    d.Field("follow_range", &Pet::follow_range)
        .Field("detect_range", &Pet::detect_range)
        .Field("wander_range", &Pet::wander_range)
        .Field("action_duration", &Pet::action_duration)
        .Field("can_attack", &Pet::can_attack)
        .Field("can_dig", &Pet::can_dig)
        .Field("onAttack", &Pet::onAttack)
        .Field("onDamaged", &Pet::onDamaged)
        .Field("onDeath", &Pet::onDeath)
        .Field("onPet", &Pet::onPet)
        .Operation("PetPet", &Pet::PetPet)
        .Operation("Follow", &Pet::Follow)
        .Operation("StopFollow", &Pet::StopFollow)
        .Operation("StopAction", &Pet::StopAction)
        .Operation("UntamePet", &Pet::UntamePet);
}

// ---- lifecycle

void Pet::Awake() {
    character = GetComponent<Character>();
    destruct = GetComponent<Destructible>();
    unique_id = GetComponent<UniqueID>();
    animator = GetComponentInChildren<platform::Animator>();
    start_pos = wander_target = transform().position();

    // Not a handle: handles read empty once destruction is asked, and a death may come then.
    listener_self = std::make_shared<Pet*>(this);
    // The sibling listeners hold this weak reference; when OnDestroy drops the shared one, their
    // late calls do nothing.
    std::weak_ptr<Pet*> self = listener_self;
    auto alive = [self]() -> Pet* {
        auto p = self.lock();
        return p ? *p : nullptr;
    };
    if (Character* c = character.get())
        c->onAttack.AddListener([alive] {
            if (Pet* p = alive()) p->OnAttack();
        });
    if (Destructible* d = destruct.get()) {
        d->onDamaged.AddListener([alive] {
            if (Pet* p = alive()) p->OnTakeDamage();
        });
        d->onDeath.AddListener([alive] {
            if (Pet* p = alive()) p->OnKill();
        });
    }
    transform().SetRotation(platform::Quaternion::Euler(0, platform::Random::Range(0.0f, 360.0f), 0));
}

void Pet::Start() {
    PlayerData* save = PlayerData::Get();
    if (!save) return;
    const std::string uid = GetUID();
    // TamePet marks a placed pet's old uid as removed, so the copy in the scene has to go here
    // when the scene loads again.
    if (!uid.empty() && save->IsObjectRemoved(uid)) {
        world().Destroy(gameObject());
        return;
    }
    const std::string key = MasterKey();
    // No key or no saved value means the pet was not tamed under this id, and it stays idle.
    if (key.empty() || !save->HasCustomInt(key)) return;
    master_player = save->GetCustomInt(key);
    // UntamePet saves -1, so a negative value is a pet that was set free.
    if (master_player >= 0) {
        if (Character* c = character.get()) c->Stop();
        ClearTargets();
        follow = true;
        force_action = false;
        ChangeState(PetState::Follow);
    }
}

void Pet::OnDestroy() { listener_self.reset(); }

// ---- orders

void Pet::TamePet(PlayerCharacterServices* player) {
    Character* c = character.get();
    UniqueID* id = unique_id.get();
    PlayerData* save = PlayerData::Get();
    // Checked before anything changes, because the steps below need the character's data, the id
    // and the save together. A pet that already has a master is refused.
    if (!player || !c || !c->data || HasMaster() || !id || !id->HasUID() || !save) return;

    PetPet();
    // Has to come after PetPet, which clears the flag. When the petting ends, UpdateState sees the
    // master set below and moves on to Follow.
    follow = true;

    const std::string data_id = c->data->id;
    if (!save->GetCharacter(id->unique_id)) {
        // Placed in the scene: it becomes a created character, so the placed one never comes back.
        const std::string old_uid = id->unique_id;
        // The old uid was copied first because SetUID replaces it, and RemoveObject still needs it
        // to retire the placed pet.
        auto record = save->AddCharacter(data_id, SceneNav::GetCurrentScene(), transform().position(), transform().rotation());
        id->SetUID(record->uid);
        c->was_spawned = true;
        save->RemoveObject(old_uid);
    }

    master_player = PlayerCharacters().IdOf(*player);
    // Comes after the uid change: the pet list and MasterKey both use the id, and entries under
    // the old one would not match the created character.
    if (auto record = PlayerCharacterData::Get(master_player)) record->AddPet(id->unique_id, data_id);
    save->SetCustomInt(MasterKey(), master_player);
}

void Pet::UntamePet() {
    if (!HasMaster() || GetUID().empty()) return;
    StopFollow();
    // Uses master_player to find the owner's record, so the id may be cleared only afterwards.
    if (auto record = PlayerCharacterData::Get(master_player)) record->RemovePet(GetUID());
    master_player = -1;
    // Overwrites the saved master with -1, which Start reads as untamed.
    if (PlayerData* save = PlayerData::Get()) save->SetCustomInt(MasterKey(), -1);
}

// Interrupts whatever the pet is doing, ordered actions included. TamePet uses it as its first
// step.
void Pet::PetPet() {
    if (Character* c = character.get()) c->Stop();
    ClearTargets();
    follow = false;
    force_action = false;
    ChangeState(PetState::Pet);
    Trigger("Pet");
}

// Ignored without a master. It also cancels an ordered action, since force_action is cleared.
void Pet::Follow() {
    if (!HasMaster()) return;
    if (Character* c = character.get()) c->Stop();
    ClearTargets();
    follow = true;
    force_action = false;
    ChangeState(PetState::Follow);
}

void Pet::StopFollow() {
    if (Character* c = character.get()) c->Stop();
    ClearTargets();
    ChangeState(PetState::Idle);
    follow = false;
    force_action = false;
}

// Leaves the follow flag alone, so a pet with a master returns to it after 2 s of Idle. StopFollow
// clears the flag, and the pet stays idle.
void Pet::StopAction() {
    if (Character* c = character.get()) c->Stop();
    ClearTargets();
    force_action = false;
    ChangeState(PetState::Idle);
}

// With force_action set, neither time nor distance ends the attack; it still ends when the target
// is dead, gone or too high above.
void Pet::AttackTarget(Destructible* target) {
    if (!target) return;
    attack_target = target;
    action_target = nullptr;
    force_action = true;
    if (Character* c = character.get()) c->Attack(target);
    ChangeState(PetState::Attack);
}

// The order lasts until UpdateState sees the target reached, where StopAction clears force_action
// again.
void Pet::MoveToTarget(const Vector3& pos) {
    force_action = true;
    ClearTargets();
    ChangeState(PetState::MoveTo);
    if (Character* c = character.get()) c->MoveTo(pos);
}

// The timer counts from entry into the state, also when the same state is entered again; the
// give-up and return delays depend on that.
void Pet::ChangeState(PetState next) {
    state_timer = 0;
    state = next;
}

void Pet::ClearTargets() {
    attack_target = nullptr;
    action_target = nullptr;
}

void Pet::FindWanderTarget() {
    const float r = platform::Random::Range(0.0f, wander_range);
    const float a = platform::Random::Range(0.0f, 360.0f) * std::numbers::pi_v<float> / 180;
    // Centred on where the pet stands now and not on start_pos, so repeated wanders can carry it
    // away.
    wander_target = transform().position() + Vector3(std::cos(a) * r, 0, std::sin(a) * r);
}

// Takes the first match in the order of the active list, which need not be the nearest.
// UpdateState calls it while following, and a match leaves the Follow state.
void Pet::DetectAction() {
    // A pet that lags behind its master by more than detect_range catches up first. Without a
    // master this check does not hold it back.
    if (PlayerIsFar(detect_range)) return;
    const Vector3 pos = transform().position();
    for (Selectable* select : Selectable::GetAllActive()) {
        if (&select->gameObject() == &gameObject()) continue;
        if (Vector3::Distance(select->transform().position(), pos) >= detect_range) continue;

        Destructible* target = select->GetComponent<Destructible>();
        // Tested before digging, so an object that is both an enemy and a dig spot is attacked.
        // Enemies with required_item set are passed over.
        if (can_attack && target && target->attack_group == AttackGroup::Enemy && !target->required_item) {
            attack_target = target;
            action_target = nullptr;
            if (Character* c = character.get()) c->Attack(target);
            ChangeState(PetState::Attack);
            return;
        }
        if (can_dig && select->GetComponent<DigSpot>()) {
            attack_target = nullptr;
            action_target = &select->gameObject();
            // Must be cleared for the new spot: left true from an earlier dig, it would keep this
            // one from starting.
            dig_started = false;
            ChangeState(PetState::Dig);
            if (Character* c = character.get()) c->MoveTo(select->transform().position());
            return;
        }
    }
}

// ---- queries

bool Pet::PlayerIsFar(float distance) const {
    const PlayerCharacterServices* master = GetMaster();
    // False without a master, so distance checks do not restrict an untamed pet.
    return master && Vector3::Distance(master->Position(), transform().position()) > distance;
}

// Callers test the result, since the id may come from the save and a pet may have no master.
PlayerCharacterServices* Pet::GetMaster() const { return HasMaster() ? PlayerCharacters().Get(master_player) : nullptr; }

bool Pet::IsDead() const {
    const Character* c = character.get();
    return c && c->IsDead();
}

bool Pet::IsMoving() const {
    const Character* c = character.get();
    return c && c->IsMoving();
}

std::string Pet::GetUID() const {
    const Character* c = character.get();
    return c ? c->GetUID() : std::string();
}

std::string Pet::MasterKey() const {
    UniqueID* id = unique_id.get();
    // Empty without a unique id; Start tests for that before it reads the save.
    return id ? id->GetSubUID(kMasterTag) : std::string();
}

Pet* Pet::Of(SelectableServices* select) {
    // A null select gives null as well, because dynamic_cast passes a null pointer through.
    auto* selectable = dynamic_cast<Selectable*>(select);
    return selectable ? selectable->GetComponent<Pet>() : nullptr;
}

// ---- handlers

void Pet::OnAttack() {
    Trigger("Attack");
    onAttack.Invoke();
}

void Pet::OnTakeDamage() {
    // A hit that finds the character already dead raises no onDamaged; death has its own event.
    if (!IsDead()) onDamaged.Invoke();
}

void Pet::OnKill() {
    // The state changes before the event, so onDeath listeners already see Dead.
    ChangeState(PetState::Dead);
    Trigger("Death");
    onDeath.Invoke();
}

void Pet::Trigger(const char* name) {
    if (platform::Animator* a = animator.get()) a->SetTrigger(name);
}

// ---- each frame

void Pet::Update() {
    // The timer stands still in a pause, so paused time does not use up any delay or duration.
    if (IsPaused() || state == PetState::Dead) return;
    state_timer += platform::Time::deltaTime();
    UpdateState();
    if (platform::Animator* a = animator.get()) a->SetBool("Move", IsMoving());
}

// The blocks are separate ifs in a deliberate order: a state set in one can be handled by a later
// one in the same frame. A pet going from Idle to Follow gets its follow order at once, and a dig
// spot found while following can start its dig right away.
void Pet::UpdateState() {
    Character* c = character.get();
    if (!c) return;
    const Vector3 pos = transform().position();

    if (state == PetState::Idle) {
        // Comes before the wander check and has the shorter delay, 2 s against 5, so a following
        // pet returns to its master instead of wandering.
        if (state_timer > kReturnDelay && follow && HasMaster()) {
            ChangeState(PetState::Follow);
        } else if (state_timer > kWanderDelay && wander_range > kNoWander) {
            // The random restart puts the next wander 4 to 6 s later.
            state_timer = platform::Random::Range(-1.0f, 1.0f);
            FindWanderTarget();
            c->MoveTo(wander_target);
        }
        if (c->IsStuck()) c->Stop();
    }

    if (state == PetState::Follow) {
        // The order is given while the pet stands still and the master is beyond follow_range, so
        // a pet already on its way is not ordered again in each frame.
        if (PlayerCharacterServices* master = GetMaster(); master && !IsMoving() && PlayerIsFar(follow_range))
            c->Follow(ObjectOf(*master));
        if (!follow) ChangeState(PetState::Idle);
        DetectAction();
    }

    if (state == PetState::Dig) {
        platform::SceneObject* target = action_target.get();
        if (!target) {
            StopAction();
            return;
        }
        // dig_started lets this run once per spot; without it a new routine would start in each
        // frame spent near the target.
        if (!dig_started && Vector3::Distance(target->transform().position(), pos) < kDigReach) {
            dig_started = true;
            c->Stop();
            c->FaceTorward(target->transform().position());
            Trigger("Dig");
            dig_routine = StartRoutine(DigRoutine());
        }
        // Counts from the moment the spot was chosen, digging time included.
        if (state_timer > kDigGiveUp) StopAction();
    }

    if (state == PetState::Attack) {
        const Destructible* target = attack_target.get();
        // A dead target can still exist as an object, so both cases end the attack, even an
        // ordered one.
        if (!target || target->IsDead()) {
            StopAction();
            return;
        }
        const Vector3 at = target->transform().position();
        // Time alone is not enough. With detect_range 5 the pet gives up after action_duration
        // once the target is more than 5 away or its master more than 10.
        if (!force_action && state_timer > action_duration &&
            (Vector3::Distance(at, pos) > detect_range || PlayerIsFar(2 * detect_range)))
            StopAction();
        // Holds for ordered attacks too, and looks upward only: from height 1, a target at 12 is
        // 11 above and is dropped, while one far below is not.
        if (at.y - pos.y > kTooHigh) StopAction();
    }

    if (state == PetState::MoveTo) {
        if (c->HasReachedMoveTarget()) StopAction();
    }

    if (state == PetState::Pet) {
        // The petted pose lasts 2 s; a newly tamed pet then starts to follow.
        if (state_timer > kReturnDelay) ChangeState(HasMaster() ? PetState::Follow : PetState::Idle);
    }
}

platform::Routine Pet::DigRoutine() {
    co_await WaitPlaying(kDigTime);
    // Looked up after the wait, because the spot may have been destroyed or the target cleared in
    // the meantime.
    if (platform::SceneObject* target = action_target.get()) {
        if (DigSpot* spot = target->GetComponent<DigSpot>()) spot->Dig();
    }
    StopAction();
}

}  // namespace Tillora
