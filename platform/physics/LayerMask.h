#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

namespace platform {

// A 32-bit set of layers (bit n for layer n), and the project's table of layer names. The
// engine names layers 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water" and 5 "UI";
// the game's content names the others.
struct LayerMask {
    int value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(int mask) : value(mask) {}
    constexpr operator int() const { return value; }

    // The mask of the named layers; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
    // -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    // Empty for an unnamed or out-of-range layer.
    static std::string LayerToName(int layer);
    static void SetLayerName(int layer, std::string name);
};

}  // namespace platform
