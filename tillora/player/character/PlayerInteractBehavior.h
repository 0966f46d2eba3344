#pragma once
#include "platform/core/EnumNames.h"

namespace Tillora {

// What a click on a world object makes the player do (the values are stored in scenes).
enum class PlayerInteractBehavior {
    MoveAndInteract = 0,   // walk to it, use it on arrival
    InteractOnly = 10,     // use it only when already in range
};

inline platform::EnumNameTable<PlayerInteractBehavior> EnumNames(PlayerInteractBehavior) {
    return {{"MoveAndInteract", PlayerInteractBehavior::MoveAndInteract},
            {"InteractOnly", PlayerInteractBehavior::InteractOnly}};
}

}  // namespace Tillora
