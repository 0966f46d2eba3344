#pragma once
#include "platform/core/EnumNames.h"

namespace Tillora {

// How a buildable snaps while it is placed (the values are stored in scenes).
enum class BuildableType {
    Default = 0,
    Grid = 10,   // position and rotation snap to the grid
};

inline platform::EnumNameTable<BuildableType> EnumNames(BuildableType) {
    return {{"Default", BuildableType::Default}, {"Grid", BuildableType::Grid}};
}

}  // namespace Tillora
