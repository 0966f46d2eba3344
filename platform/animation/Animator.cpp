/*
 * Steps one state machine through time. Advance moves the clock of the current state, fires the
 * events passed, then looks for a transition, and each jump to a state goes through Enter. The
 * controller is shared read-only data, while parameter values live here in values_, one entry per
 * controller parameter at the same index, which Rebind refills on every controller change. Event
 * handlers can call back into the animator in the middle of a step, so Enter and Rebind bump
 * epoch_, and the step stops once it sees a changed number.
 */
#include "platform/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/AnimationSystem.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace platform {

namespace {

using Type = AnimatorControllerParameterType;

// Gives parameters() something lasting to return by reference when there is no controller.
const std::vector<AnimatorControllerParameter>& NoParameters() {
    static const std::vector<AnimatorControllerParameter> none;
    return none;
}

// A frame longer than this many loops of a clip fires the events of the last ones only.
constexpr double kMaxLoopsPerStep = 1000.0;

}  // namespace

void Animator::Awake() { world().GetSystem<AnimationSystem>().Add(*this); }

// Setting the same controller again also restarts it. Clearing warned_ lets names that were
// already reported warn once more against the new controller.
void Animator::SetRuntimeAnimatorController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    warned_.clear();
    Rebind();
}

const std::vector<AnimatorControllerParameter>& Animator::parameters() const {
    return controller_ ? controller_->parameters : NoParameters();
}

bool Animator::HasParameter(const std::string& name) const { return controller_ && controller_->HasParameter(name); }

// The returned index is valid for both the controller's parameters and values_. Without a
// controller the answer is -1 and nothing is logged.
int Animator::Slot(const std::string& name, std::initializer_list<Type> kinds) const {
    if (!controller_) return -1;
    int i = controller_->FindParameterIndex(name);
    if (i >= 0 && std::find(kinds.begin(), kinds.end(), controller_->parameters[static_cast<size_t>(i)].type) != kinds.end()) {
        return i;
    }
    // The prefix keeps parameter names apart from event names, which share this set. A missing
    // name and a wrong type use the same key, so only the first of the two is reported.
    if (warned_.insert("parameter:" + name).second) {
        std::string where = gameObject().name;
        Log::Warning(i < 0 ? "Animator of " + where + ": parameter \"" + name + "\" does not exist"
                           : "Animator of " + where + ": parameter \"" + name + "\" is of another type");
    }
    return -1;
}

void Animator::SetFloat(const std::string& name, float value) {
    if (int i = Slot(name, {Type::Float}); i >= 0) values_[static_cast<size_t>(i)].f = value;
}

float Animator::GetFloat(const std::string& name) const {
    int i = Slot(name, {Type::Float});
    return i < 0 ? 0.0f : values_[static_cast<size_t>(i)].f;
}

void Animator::SetInteger(const std::string& name, int value) {
    if (int i = Slot(name, {Type::Int}); i >= 0) values_[static_cast<size_t>(i)].i = value;
}

int Animator::GetInteger(const std::string& name) const {
    int i = Slot(name, {Type::Int});
    return i < 0 ? 0 : values_[static_cast<size_t>(i)].i;
}

void Animator::SetBool(const std::string& name, bool value) {
    if (int i = Slot(name, {Type::Bool}); i >= 0) values_[static_cast<size_t>(i)].b = value;
}

// A trigger reads true from SetTrigger until a transition uses it, ResetTrigger clears it or a
// rebind drops it.
bool Animator::GetBool(const std::string& name) const {
    int i = Slot(name, {Type::Bool, Type::Trigger});
    return i >= 0 && values_[static_cast<size_t>(i)].b;
}

void Animator::SetTrigger(const std::string& name) {
    if (int i = Slot(name, {Type::Trigger}); i >= 0) values_[static_cast<size_t>(i)].b = true;
}

void Animator::ResetTrigger(const std::string& name) {
    if (int i = Slot(name, {Type::Trigger}); i >= 0) values_[static_cast<size_t>(i)].b = false;
}

// The start is a fraction of the clip: 0.25 of a 2 s clip gives 0.5 s. Negative values start at 0,
// and values above 1 start in a later loop. An index of -1 is accepted and leaves no current
// state.
void Animator::Enter(int state, float normalizedTime) {
    state_ = state;
    const AnimatorState* s = currentState();
    time_ = s ? static_cast<double>(std::max(0.0f, normalizedTime)) * s->clipLength() : 0.0;
    fresh_ = true;
    ++epoch_;
}

// Playing the state that is already current restarts it. An unknown name leaves the running state
// untouched.
void Animator::Play(const std::string& state, float normalizedTime) {
    int i = controller_ ? controller_->FindStateIndex(state) : -1;
    if (i < 0) {
        Log::Warning("Animator of " + gameObject().name + ": no state \"" + state + "\" to play");
        return;
    }
    Enter(i, normalizedTime);
}

void Animator::CrossFade(const std::string& state, float, float normalizedTime) { Play(state, normalizedTime); }

void Animator::Rebind() {
    values_.clear();
    if (!controller_) {
        state_ = -1;
        time_ = 0.0;
        fresh_ = false;
        // Bumped here too, since this path skips Enter: an event handler that removes the
        // controller must still end the step in progress.
        ++epoch_;
        return;
    }
    for (const auto& p : controller_->parameters) {
        // A trigger starts cleared even if its defaultBool is set.
        values_.push_back({p.defaultFloat, p.defaultInt, p.type == Type::Bool && p.defaultBool});
    }
    Enter(controller_->defaultStateIndex(), 0.0f);
}

const AnimatorState* Animator::currentState() const {
    if (!controller_ || state_ < 0 || state_ >= static_cast<int>(controller_->states.size())) return nullptr;
    return &controller_->states[static_cast<size_t>(state_)];
}

const std::string& Animator::GetCurrentStateName() const {
    static const std::string none;
    const AnimatorState* s = currentState();
    return s ? s->name : none;
}

// The whole part counts finished loops: 5 s into a 2 s clip gives 2.5. The division is sound
// because clipLength() is above zero.
float Animator::normalizedTime() const {
    const AnimatorState* s = currentState();
    return s ? static_cast<float>(time_ / s->clipLength()) : 0.0f;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo() const {
    AnimatorStateInfo info;
    const AnimatorState* s = currentState();
    if (!s) return info;
    info.name = s->name;
    info.tag = s->tag;
    info.normalizedTime = normalizedTime();
    info.length = s->clipLength();
    // Holds the two plain factors only; Advance also multiplies by the state's speed parameter.
    info.speed = s->speed * speed;
    info.loop = s->loop;
    return info;
}

void Animator::Advance(float deltaTime) {
    const AnimatorState* s = currentState();
    if (!s) return;
    double rate = static_cast<double>(speed) * s->speed;
    // The HasParameter test keeps a missing name from warning and leaves the rate as it was. With
    // speed 2, state speed 1.5 and a parameter of 0.5 the rate is 1.5, so a 0.1 s step moves 0.15
    // s.
    if (!s->speedParameter.empty() && HasParameter(s->speedParameter)) rate *= GetFloat(s->speedParameter);
    // Clips do not run backwards here: a negative speed holds the pose.
    double from = time_;
    double to = from + std::max(0.0, rate * deltaTime);
    // Time and the fresh flag are stored before events fire, so a handler reads the new time, and
    // a Play inside it can set both again without being overwritten.
    time_ = to;
    bool fresh = fresh_;
    fresh_ = false;
    unsigned long long epoch = epoch_;
    if (fireEvents) FireEvents(*s, from, to, fresh);
    // An event that played, rebound or swapped has already chosen the state.
    if (epoch != epoch_ || destroyed()) return;
    // Runs after the events, so a parameter set by a handler can trigger a transition in this same
    // step.
    TakeTransitions(from, to, fresh);
}

// Fires what lies in (from, to], adding `from` itself just after entering. With a 2 s loop, an
// event at 0.5 and a step from 1.8 to 2.6, cycles 0 and 1 give 0.5 and 2.5, and only 2.5 fires. A
// state that does not loop has cycle 0 alone, so its events fire once per entry.
void Animator::FireEvents(const AnimatorState& state, double from, double to, bool fresh) {
    if (state.events.empty()) return;
    double length = state.clipLength();
    struct Due {
        double at;
        size_t index;
    };
    // Due events are gathered before the first call, since a handler may change the animator's
    // time and state.
    std::vector<Due> due;
    double lastCycle = state.loop ? std::floor(to / length) : 0.0;
    double firstCycle = state.loop ? std::max(std::floor(from / length), lastCycle - kMaxLoopsPerStep) : 0.0;
    for (double cycle = firstCycle; cycle <= lastCycle; cycle += 1.0) {
        for (size_t i = 0; i < state.events.size(); ++i) {
            double at = cycle * length + std::clamp(static_cast<double>(state.events[i].time), 0.0, length);
            bool started = at > from || (fresh && at >= from);
            if (started && at <= to) due.push_back({at, i});
        }
    }
    // The stable sort keeps events at the same moment in the order the state lists them.
    std::stable_sort(due.begin(), due.end(), [](const Due& a, const Due& b) { return a.at < b.at; });

    unsigned long long epoch = epoch_;
    for (const Due& d : due) {
        // Checked before `state` is read again, because the previous handler may have replaced the
        // controller that owns it.
        if (epoch != epoch_ || destroyed()) return;
        const AnimationEvent& e = state.events[d.index];
        if (!Operations::Invoke(gameObject(), e.functionName, e.argument) &&
            warned_.insert("event:" + e.functionName).second) {
            Log::Warning("Animation event \"" + e.functionName + "\" of state \"" + state.name + "\" on " +
                         gameObject().name + " has no receiver");
        }
    }
}

// Needs a controller. Looks the parameter up directly rather than through Slot, so a missing one
// fails without a warning.
bool Animator::Holds(const AnimatorCondition& c) const {
    int i = controller_->FindParameterIndex(c.parameter);
    if (i < 0) return false;
    const Value& v = values_[static_cast<size_t>(i)];
    Type type = controller_->parameters[static_cast<size_t>(i)].type;
    float number = type == Type::Int ? static_cast<float>(v.i) : v.f;
    bool boolean = type == Type::Bool || type == Type::Trigger;
    switch (c.mode) {
        case AnimatorConditionMode::If: return boolean && v.b;
        case AnimatorConditionMode::IfNot: return boolean && !v.b;
        case AnimatorConditionMode::Greater: return !boolean && number > c.threshold;
        case AnimatorConditionMode::Less: return !boolean && number < c.threshold;
        // The comparison is exact, with ints converted to float first.
        case AnimatorConditionMode::Equals: return !boolean && number == c.threshold;
        case AnimatorConditionMode::NotEqual: return !boolean && number != c.threshold;
    }
    return false;
}

bool Animator::ExitReached(const AnimatorStateTransition& t, double from, double to, bool fresh) const {
    double length = currentState()->clipLength();
    double exit = t.exitTime;
    double nFrom = from / length;
    double nTo = to / length;
    // From 1 up, the exit time counts total loops and stays reached on later steps: 2.5 holds from
    // the middle of the third loop on.
    if (exit >= 1.0) return nTo >= exit;
    // The first loop whose exit point lies in (from, to] (or at `from` just after entering).
    double k = fresh ? std::ceil(nFrom - exit) : std::floor(nFrom - exit) + 1.0;
    // With exit 0.25 and a step from 0.2 to 0.3, k is 0 and 0.25 is reached. Starting at exactly
    // 0.25, k is 1 and the next chance is 1.25, unless the state is fresh, when k is 0.
    return std::max(k, 0.0) + exit <= nTo;
}

void Animator::TakeTransitions(double from, double to, bool fresh) {
    const AnimatorState* s = currentState();
    const AnimatorStateTransition* taken = nullptr;
    // Any-state transitions first, then the current state's, each in the order given.
    for (int pass = 0; pass < 2 && !taken; ++pass) {
        for (const auto& t : controller_->transitions) {
            bool anyState = t.from.empty();
            if (anyState != (pass == 0)) continue;
            if (!anyState && t.from != s->name) continue;
            if (anyState && !t.canTransitionToSelf && t.to == s->name) continue;
            if (t.conditions.empty() && !t.hasExitTime) continue;
            if (t.hasExitTime && !ExitReached(t, from, to, fresh)) continue;
            if (!std::all_of(t.conditions.begin(), t.conditions.end(), [this](const auto& c) { return Holds(c); })) continue;
            // A transition to an unknown state is passed over, so a later one can still be taken.
            if (controller_->FindStateIndex(t.to) < 0) continue;
            taken = &t;
            break;
        }
    }
    if (!taken) return;
    // Only the taken transition uses up its triggers; those of rejected ones stay set. The index
    // cannot be -1, as Holds fails on a missing parameter.
    for (const auto& c : taken->conditions) {
        int i = controller_->FindParameterIndex(c.parameter);
        if (controller_->parameters[static_cast<size_t>(i)].type == Type::Trigger) values_[static_cast<size_t>(i)].b = false;
    }
    Enter(controller_->FindStateIndex(taken->to), taken->offset);
}

void Animator::OnDisable() {
    // If the object is still active in the hierarchy, only the component was disabled and the
    // state is kept.
    if (!keepAnimatorStateOnDisable && !gameObject().activeInHierarchy()) Rebind();
}

}  // namespace platform
