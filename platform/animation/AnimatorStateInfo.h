#pragma once
#include <string>

namespace platform {

// What an animator is playing, as read at one moment.
struct AnimatorStateInfo {
    std::string name;  // empty without a controller
    std::string tag;
    float normalizedTime = 0.0f;  // loops counted in the whole part: 2.25 is a quarter into the third
    float length = 0.0f;          // seconds of the clip
    float speed = 1.0f;           // the state's speed times the animator's
    bool loop = false;

    bool IsName(const std::string& state) const { return name == state; }
    bool IsTag(const std::string& value) const { return tag == value; }
};

}  // namespace platform
