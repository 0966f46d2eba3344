#pragma once
#include <string>

namespace platform {

// Numbered as content files store them.
enum class AnimatorConditionMode { If = 1, IfNot = 2, Greater = 3, Less = 4, Equals = 6, NotEqual = 7 };

// One test of a transition. If and IfNot read a bool or trigger; the others compare a float or
// int with `threshold`. A condition on a parameter the controller lacks never holds.
struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0.0f;
};

}  // namespace platform
