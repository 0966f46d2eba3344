#pragma once
#include <string>

#include "platform/core/Operations.h"

namespace platform {

// At `time` seconds into a state's clip, the operation `functionName` is called with `argument`
// on every component of the animator's object that has it (through Operations).
struct AnimationEvent {
    float time = 0.0f;
    std::string functionName;
    OperationArg argument;
};

}  // namespace platform
