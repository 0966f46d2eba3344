#pragma once
#include <string>
#include <vector>

#include "platform/animation/AnimatorCondition.h"

namespace platform {

// A move from one state (or from any state, when `from` is empty) to `to`, taken when all its
// conditions hold and, with an exit time, when the state's normalized time reaches `exitTime`.
// An exit time below 1 is reached again in every loop; one of 1 or more once. A transition with
// neither conditions nor an exit time is never taken.
//
// Headless the move is instant; `duration` is kept for a renderer's blend.
struct AnimatorStateTransition {
    std::string from;  // empty: any state
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 0.75f;      // normalized time of `from`
    float duration = 0.25f;      // seconds
    float offset = 0.0f;         // normalized time at which `to` starts
    bool canTransitionToSelf = true;  // any-state transitions only

    AnimatorStateTransition& AddCondition(AnimatorConditionMode mode, float threshold, std::string parameter) {
        conditions.push_back({mode, std::move(parameter), threshold});
        return *this;
    }
    AnimatorStateTransition& ExitTime(float normalizedTime) {
        hasExitTime = true;
        exitTime = normalizedTime;
        return *this;
    }
};

}  // namespace platform
