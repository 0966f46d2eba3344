/*
 * Runs a farm animal as a small state machine on top of its Character. FixedUpdate decides whether
 * the animal is awake, Update advances the current state, and about twice a second SlowUpdate lets
 * a wandering animal start a food search, grow or produce. A search leads through FindFood and Eat
 * back to Wander, and FinishEat adds the meal that growth and products wait for. Two kinds of time
 * are in play: the float timers count frame time while the animal is awake, whereas hunger, growth
 * and production compare stamps in the save with the game's clock.
 */
#include "tillora/world/animals/AnimalLivestock.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/random/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "tillora/core/actions/ActionRules.h"
#include "tillora/core/game/TheGame.h"
#include "tillora/core/save/PlayerData.h"
#include "tillora/core/seams/CameraServices.h"
#include "tillora/core/seams/PlayerCharacterServices.h"
#include "tillora/core/seams/PlayerInventoryServices.h"
#include "tillora/world/animals/AnimalFood.h"
#include "tillora/world/characters/Character.h"
#include "tillora/world/destruct/Destructible.h"
#include "tillora/world/objects/Craftable.h"
#include "tillora/world/selectable/Selectable.h"

namespace Tillora {

namespace {

constexpr float kSlowUpdatePeriod = 0.5f;   // real seconds between slow ticks
constexpr float kEatDuration = 2;           // real seconds a meal takes
constexpr float kStuckGiveUp = 2;           // real seconds before a stuck search is abandoned
constexpr float kSearchGiveUp = 10;         // real seconds before any search is abandoned
constexpr float kSearchPause = -5;          // no new search for this long after giving up

// Without a game object the animal counts as not paused and keeps running.
bool IsPaused() {
    const TheGame* game = TheGame::Get();
    return game && game->IsPaused();
}

float Stamp(TimeType type, const PlayerData& save) {
    return type == TimeType::GameDays ? static_cast<float>(save.day) : save.GetTotalTime();
}

}  // namespace

void AnimalLivestock::Declare(platform::Declaration<AnimalLivestock>& d) {
    d.Field("wander", &AnimalLivestock::wander)
        .Field("wander_range", &AnimalLivestock::wander_range)
        .Field("wander_interval", &AnimalLivestock::wander_interval)
        .Field("detect_range", &AnimalLivestock::detect_range)
        .Field("time_type", &AnimalLivestock::time_type)
        .Field("eat", &AnimalLivestock::eat)
        .Field("eat_food_group", &AnimalLivestock::eat_food_group)
        .Field("eat_range", &AnimalLivestock::eat_range)
        .Field("eat_interval_time", &AnimalLivestock::eat_interval_time)
        .Field("item_produce", &AnimalLivestock::item_produce)
        .Field("item_collect_type", &AnimalLivestock::item_collect_type)
        .Field("item_eat_count", &AnimalLivestock::item_eat_count)
        .Field("item_produce_time", &AnimalLivestock::item_produce_time)
        .Field("item_max", &AnimalLivestock::item_max)
        .Field("item_max_range", &AnimalLivestock::item_max_range)
        .Field("grow_to", &AnimalLivestock::grow_to)
        .Field("grow_eat_count", &AnimalLivestock::grow_eat_count)
        .Field("grow_time", &AnimalLivestock::grow_time)
        .Field("onAttack", &AnimalLivestock::onAttack)
        .Field("onDamaged", &AnimalLivestock::onDamaged)
        .Field("onDeath", &AnimalLivestock::onDeath)
        .Operation("StopAction", &AnimalLivestock::StopAction)
        .Operation("Grow", &AnimalLivestock::Grow)
        .Operation("ProduceItem", &AnimalLivestock::ProduceItem);
}

// ---- lifecycle

void AnimalLivestock::Awake() {
    character = GetComponent<Character>();
    destruct = GetComponent<Destructible>();
    selectable = GetComponent<Selectable>();
    animator = GetComponentInChildren<platform::Animator>(true);
    start_pos = transform().position();
    // Far above the default interval of 10, so the first awake Update picks a wander target at
    // once instead of standing idle for a whole interval.
    state_timer = 99;
    // Spreads the slow ticks of animals that wake together: the first comes after up to about 1.5
    // seconds, so they don't all search for food in the same frame.
    update_timer = platform::Random::Range(-1.f, 1.f);
    if (wander != WanderBehavior::None)
        transform().SetRotation(platform::Quaternion::Euler(0, platform::Random::Range(0.f, 360.f), 0));
}

void AnimalLivestock::Start() {
    // The listeners hold a raw this, and the events may outlive it. Resetting hooked, in OnDestroy
    // or Grow, expires this weak pointer and turns them into no-ops.
    std::weak_ptr<bool> alive = hooked;
    if (Character* c = character.get()) c->onAttack.AddListener([this, alive] {
            if (!alive.expired()) OnAttack();
        });
    if (Destructible* d = destruct.get()) {
        d->onDamaged.AddListener([this, alive] {
            if (!alive.expired()) OnDamaged();
        });
        d->onDeath.AddListener([this, alive] {
            if (!alive.expired()) OnDeath();
        });
    }
    const PlayerData* save = PlayerData::Get();
    if (!save || !HasUID()) return;
    last_eat_time = save->GetCustomFloat(GetSubUID("eat_time"));
    last_grow_time = save->GetCustomFloat(GetSubUID("grow_time"));
    // No stamp yet: a new animal waits a full interval before its first meal, growth and product.
    if (last_eat_time < 0.01f) ResetEatTime();
    if (last_grow_time < 0.01f) ResetGrowTime();
}

void AnimalLivestock::OnDestroy() { hooked.reset(); }

void AnimalLivestock::FixedUpdate() {
    if (IsPaused()) return;
    // An order, a search or a meal keeps the animal awake however far the camera is, so that it
    // can finish.
    if (state != LivestockState::Wander && state != LivestockState::Dead) {
        is_active = true;
        return;
    }
    // With a detect range of 5 and an active range of 20 this is max(10, 16), so the animal wakes
    // within 16 of the camera's target.
    const float near = std::max(2 * detect_range, 0.8f * (selectable ? selectable->active_range : 0.f));
    // Without a camera rig there is no far side: every animal thinks.
    const CameraServices* camera = GameCamera();
    const bool in_view = !camera || platform::Vector3::Distance(camera->GetTargetPos(), transform().position()) < near;
    // A wanderer that is under way stays awake out of view until it stops walking.
    is_active = IsMoving() || in_view;
}

void AnimalLivestock::Update() {
    platform::Animator* anim = animator.get();
    const bool paused = IsPaused();
    // Set before the early return, so a pause freezes the animation, while a dead or sleeping
    // animal keeps its animator running.
    if (anim) anim->SetEnabled(!paused);
    // A sleeping animal's timers stand still here, but the save's clocks run on, so a hungry one
    // can look for food soon after it wakes.
    if (paused || state == LivestockState::Dead || !is_active) return;
    Character* c = character.get();
    if (!c) return;

    const float dt = platform::Time::deltaTime();
    state_timer += dt;
    find_timer += dt;
    bool frame_ends = false;

    if (state == LivestockState::Wander) {
        if (state_timer > wander_interval && wander != WanderBehavior::None) {
            // The random restart keeps animals out of step: with an interval of 10 the next target
            // comes 9 to 11 seconds later.
            state_timer = platform::Random::Range(-1.f, 1.f);
            FindWanderTarget();
            c->MoveTo(wander_target);
        }
        if (c->is_stuck) c->Stop();
    } else if (state == LivestockState::MoveTo) {
        if (c->HasReachedMoveTarget(2 * c->moving_threshold)) StopAction();
    } else if (state == LivestockState::FindFood) {
        // Looked up again each frame, so food that has been eaten or removed drops out and the
        // search either turns to another or ends.
        target_food = AnimalFood::GetNearest(eat_food_group.get(), transform().position(), detect_range);
        AnimalFood* food = target_food.get();
        if (!food) {
            ChangeState(LivestockState::Wander);
            frame_ends = true;
        } else {
            const platform::Vector3 food_pos = food->transform().position();
            // Sent only while standing, which also starts the walk after SlowUpdate has stopped
            // the character.
            if (!IsMoving()) c->MoveTo(food_pos);
            if (platform::Vector3::Distance(food_pos, transform().position()) < eat_range) {
                StartEat();
                frame_ends = true;
            } else {
                // StopFindFood zeroes state_timer, so the second test can't fire in the same frame
                // as the first.
                if (state_timer > kStuckGiveUp && c->is_stuck) StopFindFood();
                if (state_timer > kSearchGiveUp) StopFindFood();
            }
        }
    } else if (state == LivestockState::Eat) {
        // The food went away during the meal: the animal returns to wandering, no meal is counted
        // and the eat clock isn't restarted, so it is still hungry.
        if (!target_food) {
            ChangeState(LivestockState::Wander);
            frame_ends = true;
        } else if (state_timer > kEatDuration) {
            FinishEat(target_food.get());
        }
    }
    if (frame_ends) return;

    update_timer += dt;
    if (update_timer > kSlowUpdatePeriod) {
        // Restarting within 0.1 of zero puts the next tick 0.4 to 0.6 seconds ahead, plus the rest
        // of a frame.
        update_timer = platform::Random::Range(-0.1f, 0.1f);
        SlowUpdate();
        if (!hooked) return;   // grown: this object is gone
    }

    if (anim && anim->enabled()) {
        anim->SetBool("Move", IsMoving() && is_active);
        anim->SetBool("Run", IsMoving() && is_running && is_active);
    }
}

void AnimalLivestock::SlowUpdate() {
    if (state != LivestockState::Wander) return;
    // find_timer is below zero for a while after an abandoned search, which holds back a new one.
    if (eat && EatTimeFinished() && find_timer > 0) {
        target_food = AnimalFood::GetNearest(eat_food_group.get(), transform().position(), detect_range);
        if (target_food) {
            ChangeState(LivestockState::FindFood);
            if (Character* c = character.get()) c->Stop();
        }
    }
    // Growth is tested before production because it destroys this object; the return keeps
    // ProduceItem from running on an animal that has been replaced.
    if (grow_to && GrowTimeFinished() && GetEatCount() >= grow_eat_count) {
        Grow();
        return;
    }
    if (item_produce && ProduceTimeFinished() && GetEatCount() >= item_eat_count) ProduceItem();
}

// ---- orders

void AnimalLivestock::MoveToTarget(const platform::Vector3& pos, bool run) {
    // Replaces whatever the animal was doing, including a search or a meal. Update returns it to
    // wandering once the character is within twice its moving threshold of the goal.
    ChangeState(LivestockState::MoveTo);
    is_running = run;
    if (Character* c = character.get()) c->MoveTo(pos);
}

void AnimalLivestock::StopAction() {
    if (Character* c = character.get()) c->Stop();
    target_food = nullptr;
    is_running = false;
    ChangeState(LivestockState::Wander);
}

void AnimalLivestock::ChangeState(LivestockState value) {
    // Restarts the timer even when the state stays the same, so the limits in Update count from
    // the latest call.
    state_timer = 0;
    state = value;
}

void AnimalLivestock::FindWanderTarget() {
    // Radius and angle are drawn evenly, so targets crowd towards the centre: with a range of 10,
    // half of them fall within 5, a quarter of the area.
    const float r = platform::Random::Range(0.f, wander_range);
    const float a = platform::Random::Range(0.f, 2 * std::numbers::pi_v<float>);
    // WanderFar measures from where the animal stands now, so it can drift away without limit;
    // otherwise the circle stays round the place where it woke.
    const platform::Vector3 centre = wander == WanderBehavior::WanderFar ? transform().position() : start_pos;
    wander_target = centre + platform::Vector3(std::cos(a), 0, std::sin(a)) * r;
}

// ---- eating

void AnimalLivestock::StartEat() {
    Character* c = character.get();
    AnimalFood* food = target_food.get();
    if (c) {
        c->Stop();
        if (food) c->FaceTorward(food->transform().position());
    }
    ChangeState(LivestockState::Eat);
    Trigger("Eat");
}

void AnimalLivestock::FinishEat(AnimalFood* food) {
    if (!food) return;
    // The food may be gone after this call, so nothing below touches it. The meal is counted only
    // with a save and a uid.
    food->EatFood();
    ResetEatTime();
    if (PlayerData* save = PlayerData::Get(); save && HasUID()) save->SetCustomInt(GetSubUID("eat"), GetEatCount() + 1);
    ChangeState(LivestockState::Wander);
}

void AnimalLivestock::StopFindFood() {
    ChangeState(LivestockState::Wander);
    // SlowUpdate wants a value above zero, so the next search waits about five seconds. Meanwhile
    // the walk to a wander target takes the animal away from where it gave up.
    find_timer = kSearchPause;
    FindWanderTarget();
    if (Character* c = character.get()) c->MoveTo(wander_target);
}

// ---- growing and producing

void AnimalLivestock::Grow() {
    if (!grow_to) return;
    // Copied while the character still exists, since the uid is read through it.
    const std::string uid = GetUID();
    if (PlayerData* save = PlayerData::Get()) {
        save->RemoveCharacter(uid);
        save->RemoveObject(uid);
        // Written under the uid that is going away; the grown animal starts its own clocks.
        if (!uid.empty()) save->SetCustomInt(GetSubUID("eat"), 0);
    }
    ResetGrowTime();
    // Place, rotation and next character are copied to locals because the members can't be relied
    // on after Destroy.
    const platform::Vector3 pos = transform().position();
    const platform::Quaternion rot = transform().rotation();
    const AssetRef<CharacterData> next = grow_to;
    // Tells Update to leave at once and silences the listeners, without depending on when the
    // destruction takes effect.
    hooked.reset();
    world().Destroy(gameObject());
    Character::Create(*next, pos, rot);
}

void AnimalLivestock::ProduceItem() {
    if (!item_produce) return;
    // Growth reads this same stamp and the same meal count, so each product sets growth back too.
    // Both are reset before the limits below are tested: a cycle that ends at the limit is spent
    // without a product.
    ResetGrowTime();
    PlayerData* save = HasUID() ? PlayerData::Get() : nullptr;
    if (save) save->SetCustomInt(GetSubUID("eat"), 0);
    const platform::Vector3 pos = transform().position();
    if (item_collect_type == LivestockProduceType::DropFloor) {
        const Character* c = character.get();
        const int animals = Craftable::CountSceneObjects(c ? c->data.get() : nullptr, pos, item_max_range);
        const int products = Craftable::CountSceneObjects(item_produce.get(), pos, item_max_range);
        // The limit is shared by the neighbourhood: if 3 animals of this kind are counted and
        // item_max is 2, a product is dropped only while fewer than 6 lie in range.
        if (products < animals * item_max) Craftable::Create(item_produce.get(), pos);
    } else if (save && GetProductCount() < item_max) {
        save->SetCustomInt(GetSubUID("product"), GetProductCount() + 1);
    }
}

void AnimalLivestock::CollectProduct(PlayerCharacterServices& player) {
    PlayerData* save = PlayerData::Get();
    // HasProduct also covers a missing uid, because the count is then 0; the count can't fall
    // below zero here.
    if (!save || !item_produce || !HasProduct()) return;
    save->SetCustomInt(GetSubUID("product"), GetProductCount() - 1);
    if (PlayerInventoryServices* inventory = PlayerInventories().Get(ActionRules::PlayerIdOf(player)))
        inventory->GainItem(*item_produce, 1, transform().position());
}

int AnimalLivestock::GetProductCount() const {
    const PlayerData* save = PlayerData::Get();
    return save && HasUID() ? save->GetCustomInt(GetSubUID("product")) : 0;
}

int AnimalLivestock::GetEatCount() const {
    const PlayerData* save = PlayerData::Get();
    return save && HasUID() ? save->GetCustomInt(GetSubUID("eat")) : 0;
}

// ---- clocks

void AnimalLivestock::ResetEatTime() {
    PlayerData* save = PlayerData::Get();
    if (!save || !HasUID()) return;
    last_eat_time = Stamp(time_type, *save);
    save->SetCustomFloat(GetSubUID("eat_time"), last_eat_time);
}

void AnimalLivestock::ResetGrowTime() {
    PlayerData* save = PlayerData::Get();
    // Halves to the even hour means that 10.5 becomes 10 and 11.5 becomes 12 in the default
    // rounding mode.
    if (!save || !HasUID()) return;
    // Whole hours, halves to the even hour: growth and products line up on the clock's hours.
    last_grow_time = std::nearbyint(Stamp(time_type, *save));
    save->SetCustomFloat(GetSubUID("grow_time"), last_grow_time);
}

// Reads the stamp from the save, not from last_eat_time or last_grow_time. Without a save or uid
// no clock finishes, so such an animal doesn't eat, grow or produce on its own.
bool AnimalLivestock::ClockFinished(const std::string& tag, float duration) const {
    const PlayerData* save = PlayerData::Get();
    if (!save || !HasUID()) return false;
    const float stamp = save->GetCustomFloat(GetSubUID(tag));
    // Days count as soon as they are reached: stamp 3 and duration 2 finish on day 5. Total time
    // must be passed: a stamp of 30.5 and 12 hours finish just after 42.5.
    if (time_type == TimeType::GameDays) return static_cast<float>(save->day) >= std::nearbyint(stamp + duration);
    return save->GetTotalTime() > stamp + duration;
}

bool AnimalLivestock::EatTimeFinished() const { return ClockFinished("eat_time", eat_interval_time); }
bool AnimalLivestock::GrowTimeFinished() const { return ClockFinished("grow_time", grow_time); }
// Deliberately the same tag as growth; production has no stamp of its own, only its own duration.
bool AnimalLivestock::ProduceTimeFinished() const { return ClockFinished("grow_time", item_produce_time); }

// ---- queries

bool AnimalLivestock::IsMoving() const {
    const Character* c = character.get();
    if (!c || !c->is_moving) return false;
    // Height is left out, so an animal that is merely falling doesn't count as moving.
    const platform::Vector3 flat(c->moving.x, 0, c->moving.z);
    return flat.magnitude() > c->moving_threshold;
}

bool AnimalLivestock::IsDead() const {
    const Destructible* d = destruct.get();
    return d && d->IsDead();
}

std::string AnimalLivestock::GetUID() const {
    const Character* c = character.get();
    return c ? c->GetUID() : std::string();
}

std::string AnimalLivestock::GetSubUID(const std::string& tag) const {
    const Character* c = character.get();
    return c ? c->GetSubUID(tag) : std::string();
}

AnimalLivestock* AnimalLivestock::Of(SelectableServices* select) {
    // The cast yields null for a null argument as well as for an object that isn't a Selectable,
    // so callers may pass either.
    auto* selectable = dynamic_cast<Selectable*>(select);
    return selectable ? selectable->GetComponent<AnimalLivestock>() : nullptr;
}

// ---- handlers

void AnimalLivestock::OnDamaged() {
    // If the destructible already reports death, the hit is passed over, so the Damaged trigger
    // doesn't compete with Death.
    if (IsDead()) return;
    onDamaged.Invoke();
    Trigger("Damaged");
}

void AnimalLivestock::OnDeath() {
    // Set before the event, so its listeners already see a dead animal; from the next Update on,
    // the state machine stands still.
    state = LivestockState::Dead;
    onDeath.Invoke();
    Trigger("Death");
}

void AnimalLivestock::OnAttack() { Trigger("Attack"); }

void AnimalLivestock::Trigger(const std::string& name) {
    if (platform::Animator* anim = animator.get()) anim->SetTrigger(name);
}

}  // namespace Tillora
