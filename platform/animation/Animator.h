#pragma once
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/animation/AnimatorController.h"
#include "platform/animation/AnimatorStateInfo.h"
#include "platform/core/Component.h"

namespace platform {

// Runs an AnimatorController for its object: holds the parameter values, plays one state at a
// time, takes transitions and fires the states' animation events. The AnimationSystem advances
// it once per frame, after the routines; a disabled animator stands still.
//
// Setting a parameter the controller lacks, or one of another kind, changes nothing and warns
// once per name. Reading one answers the kind's zero.
class Animator : public Component {
public:
    float speed = 1.0f;
    // When false, deactivating the object rebinds the animator (state and parameters back to their
    // defaults); disabling only the component never does.
    bool keepAnimatorStateOnDisable = false;
    bool fireEvents = true;

    // The fields a scene file sets, by name and member; the content loader reads them.
    template <class D>
    static void Declare(D& d) {
        d.Field("speed", &Animator::speed).Field("fireEvents", &Animator::fireEvents);
        d.Setter("controller", &Animator::SetRuntimeAnimatorController);
    }

    const std::shared_ptr<const AnimatorController>& runtimeAnimatorController() const { return controller_; }
    // Swapping the controller starts over: the new one's defaults and its default state.
    void SetRuntimeAnimatorController(std::shared_ptr<const AnimatorController> controller);
    bool hasController() const { return controller_ != nullptr; }

    // The controller's parameters with their defaults; empty without a controller.
    const std::vector<AnimatorControllerParameter>& parameters() const;
    int parameterCount() const { return static_cast<int>(parameters().size()); }
    bool HasParameter(const std::string& name) const;

    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;  // also reads a trigger
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);

    // Jumps to a state (its time-0 events fire at the next advance); unknown names warn.
    void Play(const std::string& state, float normalizedTime = 0.0f);
    // Instant headless, as Play.
    void CrossFade(const std::string& state, float duration, float normalizedTime = 0.0f);
    // Parameters back to their defaults, triggers cleared, the default state from its start.
    void Rebind();

    AnimatorStateInfo GetCurrentAnimatorStateInfo() const;
    const std::string& GetCurrentStateName() const;
    bool IsInState(const std::string& state) const { return hasController() && GetCurrentStateName() == state; }
    float normalizedTime() const;
    bool IsInTransition() const { return false; }

    // One step of `deltaTime` seconds: the state's time moves, the events it passes fire, then at
    // most one transition is taken (the new state starts at the next step).
    void Advance(float deltaTime);

    void Awake() override;
    void OnDisable() override;

private:
    struct Value {
        float f = 0.0f;
        int i = 0;
        bool b = false;
    };

    const AnimatorState* currentState() const;
    // The parameter's index when it exists and is one of the kinds; warns once otherwise.
    int Slot(const std::string& name, std::initializer_list<AnimatorControllerParameterType> kinds) const;
    void Enter(int state, float normalizedTime);
    void FireEvents(const AnimatorState& state, double from, double to, bool fresh);
    bool Holds(const AnimatorCondition& condition) const;
    bool ExitReached(const AnimatorStateTransition& t, double from, double to, bool fresh) const;
    void TakeTransitions(double from, double to, bool fresh);

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<Value> values_;
    int state_ = -1;
    double time_ = 0.0;  // seconds in the state, loops included
    bool fresh_ = false;  // entered since the last advance: events and exit times at the start count
    unsigned long long epoch_ = 0;  // bumped whenever the state is set from outside a step
    mutable std::set<std::string> warned_;
};

}  // namespace platform
