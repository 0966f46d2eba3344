#pragma once
#include <string>
#include <vector>

#include "platform/animation/AnimationEvent.h"

namespace platform {

// A state of an animator controller: the clip it plays (by its length) and the events on it.
struct AnimatorState {
    std::string name;
    std::string tag;
    float length = 1.0f;  // seconds of the clip; a state without a clip (0 or less) lasts 1 s
    bool loop = true;
    float speed = 1.0f;
    std::string speedParameter;  // a float parameter multiplying `speed`; empty for none
    std::vector<AnimationEvent> events;

    AnimatorState& AddEvent(float time, std::string functionName, OperationArg argument = {}) {
        events.push_back({time, std::move(functionName), std::move(argument)});
        return *this;
    }
    float clipLength() const { return length > 0 ? length : 1.0f; }
};

}  // namespace platform
