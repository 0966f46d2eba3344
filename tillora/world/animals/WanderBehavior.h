#pragma once
#include "platform/core/EnumNames.h"

namespace Tillora {

// Where an animal picks its wander targets.
enum class WanderBehavior {
    None = 0,         // it does not wander
    WanderNear = 10,  // around the spot where it was created
    WanderFar = 20,   // around wherever it stands
};

inline platform::EnumNameTable<WanderBehavior> EnumNames(WanderBehavior) {
    return {{"None", WanderBehavior::None}, {"WanderNear", WanderBehavior::WanderNear}, {"WanderFar", WanderBehavior::WanderFar}};
}

}  // namespace Tillora
