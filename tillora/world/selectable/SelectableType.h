#pragma once
#include "platform/core/EnumNames.h"

namespace Tillora {

// How a world object is used and measured (the values are stored in scenes).
enum class SelectableType {
    Interact = 0,         // used and measured at the object's position
    InteractBound = 5,    // measured to the closest point of its colliders' boxes
    InteractSurface = 10, // as InteractBound; the player walks to the clicked point; queries add a handicap
    CantInteract = 20,    // can be clicked, not used
    CantSelect = 30,      // neither clicked nor used
};

inline platform::EnumNameTable<SelectableType> EnumNames(SelectableType) {
    return {{"Interact", SelectableType::Interact},
            {"InteractBound", SelectableType::InteractBound},
            {"InteractSurface", SelectableType::InteractSurface},
            {"CantInteract", SelectableType::CantInteract},
            {"CantSelect", SelectableType::CantSelect}};
}

}  // namespace Tillora
