#pragma once
#include <cstdint>
#include <string_view>

#include "platform/content/EnumNames.h"

// What an item is; the numbers are stored in the carried-stack file.
enum class StackType : std::int32_t { Grass = 0, Pants = 1, TShirt = 2, Dress = 3, Skirt = 4, Sheep = 5, WoolPack = 6 };

std::string_view StackTypeName(StackType type);

inline platform::EnumNameTable<StackType> EnumNames(StackType) {
    return {{"Grass", StackType::Grass}, {"Pants", StackType::Pants},   {"TShirt", StackType::TShirt},
            {"Dress", StackType::Dress}, {"Skirt", StackType::Skirt},   {"Sheep", StackType::Sheep},
            {"WoolPack", StackType::WoolPack}};
}
