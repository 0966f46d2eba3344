#pragma once
#include "platform/core/EnumNames.h"

namespace Tillora {

// Where an animal picks its wander targets (values stored in scenes).
enum class WanderBehavior { None = 0, WanderNear = 10, WanderFar = 20 };

inline platform::EnumNameTable<WanderBehavior> EnumNames(WanderBehavior) {
    return {{"None", WanderBehavior::None}, {"WanderNear", WanderBehavior::WanderNear}, {"WanderFar", WanderBehavior::WanderFar}};
}

}  // namespace Tillora
