#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/AnimatorControllerParameter.h"
#include "platform/animation/AnimatorState.h"
#include "platform/animation/AnimatorStateTransition.h"

namespace platform {

// An animator's state machine as data: parameters, states, transitions and a default state.
// Built once (in code or by the content loader) and shared, read-only, by std::shared_ptr
// between the animators that use it. References to states and parameters are by name.
class AnimatorController {
public:
    std::string name;
    std::vector<AnimatorControllerParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorStateTransition> transitions;
    std::string defaultState;  // empty: the first state

    AnimatorController& AddFloat(std::string parameter, float defaultValue = 0.0f);
    AnimatorController& AddInt(std::string parameter, int defaultValue = 0);
    AnimatorController& AddBool(std::string parameter, bool defaultValue = false);
    AnimatorController& AddTrigger(std::string parameter);
    // References stay valid until the next state or transition is added.
    AnimatorState& AddState(std::string state, float length = 1.0f, bool loop = true);
    AnimatorStateTransition& AddTransition(std::string from, std::string to);
    AnimatorStateTransition& AddAnyStateTransition(std::string to) { return AddTransition({}, std::move(to)); }

    int FindParameterIndex(const std::string& parameter) const;  // -1 when missing
    const AnimatorControllerParameter* FindParameter(const std::string& parameter) const;
    bool HasParameter(const std::string& parameter) const { return FindParameterIndex(parameter) >= 0; }
    int FindStateIndex(const std::string& state) const;  // -1 when missing
    const AnimatorState* FindState(const std::string& state) const;
    // The default state's index; -1 for a controller without states.
    int defaultStateIndex() const;

    // Faults a content author should hear of: duplicate names, a missing default state,
    // transitions or conditions naming what does not exist, conditions of the wrong kind for
    // their parameter, transitions that can never be taken. Empty when sound.
    std::vector<std::string> Validate() const;
};

}  // namespace platform
