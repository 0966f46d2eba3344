#pragma once
#include <string>

namespace platform {

// Numbered as content files store them.
enum class AnimatorControllerParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

// A named value of an animator controller with its starting value. A trigger is a bool that a
// transition using it resets when it fires.
struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

}  // namespace platform
