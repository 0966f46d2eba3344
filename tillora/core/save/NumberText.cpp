/*
 * Formats through std::to_chars, which ignores the locale, so the decimal sign stays a point.
 */
#include "tillora/core/save/NumberText.h"

#include <charconv>

namespace Tillora {

std::string NumberText(float value) {
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace Tillora
