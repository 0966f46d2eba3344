/*
 * Builds an animator's state machine, looks its parts up by name and checks it for mistakes. The
 * Add methods append without checking, so states and transitions can be added in any order and may
 * name things that do not exist yet. Lookups are linear and the first match wins, which leaves a
 * later duplicate unreachable by name. Validate uses the same lookups to report such faults once
 * building is done, and changes nothing.
 */
#include "platform/animation/AnimatorController.h"

#include <set>

namespace platform {

namespace {

// The default value fields keep their zeros; each Add method then sets the one for its type.
AnimatorControllerParameter MakeParameter(std::string name, AnimatorControllerParameterType type) {
    AnimatorControllerParameter p;
    p.name = std::move(name);
    p.type = type;
    return p;
}

bool IsBoolean(AnimatorControllerParameterType type) {
    return type == AnimatorControllerParameterType::Bool || type == AnimatorControllerParameterType::Trigger;
}

}  // namespace

// Returns the controller so that parameter calls can be chained.
AnimatorController& AnimatorController::AddFloat(std::string parameter, float defaultValue) {
    parameters.push_back(MakeParameter(std::move(parameter), AnimatorControllerParameterType::Float));
    parameters.back().defaultFloat = defaultValue;
    return *this;
}

AnimatorController& AnimatorController::AddInt(std::string parameter, int defaultValue) {
    parameters.push_back(MakeParameter(std::move(parameter), AnimatorControllerParameterType::Int));
    parameters.back().defaultInt = defaultValue;
    return *this;
}

AnimatorController& AnimatorController::AddBool(std::string parameter, bool defaultValue) {
    parameters.push_back(MakeParameter(std::move(parameter), AnimatorControllerParameterType::Bool));
    parameters.back().defaultBool = defaultValue;
    return *this;
}

AnimatorController& AnimatorController::AddTrigger(std::string parameter) {
    parameters.push_back(MakeParameter(std::move(parameter), AnimatorControllerParameterType::Trigger));
    return *this;
}

// The length is stored as given; a value of 0 or less is read as 1 s through clipLength().
AnimatorState& AnimatorController::AddState(std::string state, float length, bool loop) {
    AnimatorState s;
    s.name = std::move(state);
    s.length = length;
    s.loop = loop;
    states.push_back(std::move(s));
    return states.back();
}

// An empty `from` makes the transition apply in any state.
AnimatorStateTransition& AnimatorController::AddTransition(std::string from, std::string to) {
    AnimatorStateTransition t;
    t.from = std::move(from);
    t.to = std::move(to);
    transitions.push_back(std::move(t));
    return transitions.back();
}

// Animator uses this index for its own value list as well, so the order of parameters must not
// change while an animator is using the controller.
int AnimatorController::FindParameterIndex(const std::string& parameter) const {
    for (size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name == parameter) return static_cast<int>(i);
    }
    return -1;
}

const AnimatorControllerParameter* AnimatorController::FindParameter(const std::string& parameter) const {
    int i = FindParameterIndex(parameter);
    return i < 0 ? nullptr : &parameters[static_cast<size_t>(i)];
}

int AnimatorController::FindStateIndex(const std::string& state) const {
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == state) return static_cast<int>(i);
    }
    return -1;
}

const AnimatorState* AnimatorController::FindState(const std::string& state) const {
    int i = FindStateIndex(state);
    return i < 0 ? nullptr : &states[static_cast<size_t>(i)];
}

// A default name that matches no state falls back to the first state, so a controller with states
// still starts; Validate reports the bad name.
int AnimatorController::defaultStateIndex() const {
    if (states.empty()) return -1;
    if (defaultState.empty()) return 0;
    int i = FindStateIndex(defaultState);
    return i < 0 ? 0 : i;
}

// Collects every fault it finds instead of stopping at the first.
std::vector<std::string> AnimatorController::Validate() const {
    std::vector<std::string> faults;
    std::set<std::string> seen;
    for (const auto& p : parameters) {
        if (!seen.insert(p.name).second) faults.push_back("duplicate parameter \"" + p.name + "\"");
    }
    // Emptied between the two loops, so a parameter and a state may share a name.
    seen.clear();
    for (const auto& s : states) {
        if (!seen.insert(s.name).second) faults.push_back("duplicate state \"" + s.name + "\"");
        if (!s.speedParameter.empty()) {
            const auto* p = FindParameter(s.speedParameter);
            if (!p || p->type != AnimatorControllerParameterType::Float) {
                faults.push_back("state \"" + s.name + "\": speed parameter \"" + s.speedParameter + "\" is no float");
            }
        }
    }
    if (!defaultState.empty() && FindStateIndex(defaultState) < 0) {
        faults.push_back("default state \"" + defaultState + "\" does not exist");
    }
    for (const auto& t : transitions) {
        std::string where = "transition \"" + (t.from.empty() ? std::string("any state") : t.from) + "\" -> \"" + t.to + "\"";
        if (!t.from.empty() && FindStateIndex(t.from) < 0) faults.push_back(where + ": no state \"" + t.from + "\"");
        if (FindStateIndex(t.to) < 0) faults.push_back(where + ": no state \"" + t.to + "\"");
        // Animator skips such a transition at every step.
        if (t.conditions.empty() && !t.hasExitTime) faults.push_back(where + ": has neither conditions nor exit time");
        for (const auto& c : t.conditions) {
            const auto* p = FindParameter(c.parameter);
            if (!p) {
                faults.push_back(where + ": no parameter \"" + c.parameter + "\"");
                // The kind check below reads p->type, so a missing parameter has to end here.
                continue;
            }
            bool boolean = c.mode == AnimatorConditionMode::If || c.mode == AnimatorConditionMode::IfNot;
            // The test and the parameter must both be boolean or both numeric: If on a Float is a
            // fault, Greater on an Int is not. In Animator a mismatched condition never holds.
            if (boolean != IsBoolean(p->type)) {
                faults.push_back(where + ": condition of the wrong kind for \"" + c.parameter + "\"");
            }
        }
    }
    return faults;
}

}  // namespace platform
