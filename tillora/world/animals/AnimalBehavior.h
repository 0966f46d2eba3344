/*
 * Gives each temperament a fixed number and a text name.
 */
#pragma once
#include "platform/core/EnumNames.h"

namespace Tillora {

// A wild animal's temperament (values stored in scenes).
enum class AnimalBehavior { None = 0, Escape = 5, PassiveEscape = 10, PassiveDefense = 15, Aggressive = 20, VeryAggressive = 25 };

// The unnamed argument only selects this overload by its type. The table is written by hand, so a
// new enumerator needs its own row.
inline platform::EnumNameTable<AnimalBehavior> EnumNames(AnimalBehavior) {
    return {{"None", AnimalBehavior::None},
            {"Escape", AnimalBehavior::Escape},
            {"PassiveEscape", AnimalBehavior::PassiveEscape},
            {"PassiveDefense", AnimalBehavior::PassiveDefense},
            {"Aggressive", AnimalBehavior::Aggressive},
            {"VeryAggressive", AnimalBehavior::VeryAggressive}};
}

}  // namespace Tillora
