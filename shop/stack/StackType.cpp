/*
 * Turns an item type into its fixed text name; a number outside the listed ones, such as 9, passes
 * the switch and gives "Unknown".
 */
#include "shop/stack/StackType.h"

std::string_view StackTypeName(StackType type) {
    switch (type) {
        case StackType::Grass: return "Grass";
        case StackType::Pants: return "Pants";
        case StackType::TShirt: return "TShirt";
        case StackType::Dress: return "Dress";
        case StackType::Skirt: return "Skirt";
        case StackType::Sheep: return "Sheep";
        case StackType::WoolPack: return "WoolPack";
    }
    return "Unknown";
}
