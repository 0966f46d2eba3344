#pragma once
#include "platform/core/EnumNames.h"

namespace platform {

// Axes a rigid body may not move along or turn about (world axes). Flags; combine with |.
enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};

// The single flags and the usual sets by name; other combinations are written as their number.
inline EnumNameTable<RigidbodyConstraints> EnumNames(RigidbodyConstraints) {
    using C = RigidbodyConstraints;
    return {{"None", C::None},
            {"FreezePositionX", C::FreezePositionX},
            {"FreezePositionY", C::FreezePositionY},
            {"FreezePositionZ", C::FreezePositionZ},
            {"FreezeRotationX", C::FreezeRotationX},
            {"FreezeRotationY", C::FreezeRotationY},
            {"FreezeRotationZ", C::FreezeRotationZ},
            {"FreezePosition", C::FreezePosition},
            {"FreezeRotation", C::FreezeRotation},
            {"FreezeAll", C::FreezeAll}};
}

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr bool HasConstraint(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<int>(set) & static_cast<int>(flag)) != 0;
}

}  // namespace platform
