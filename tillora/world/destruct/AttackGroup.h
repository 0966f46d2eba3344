#pragma once
#include "platform/core/EnumNames.h"

namespace Tillora {

// Who may attack a destructible (values stored in scenes).
enum class AttackGroup { Neutral = 0, Ally = 10, Enemy = 20, CantAttack = 50 };

inline platform::EnumNameTable<AttackGroup> EnumNames(AttackGroup) {
    return {{"Neutral", AttackGroup::Neutral}, {"Ally", AttackGroup::Ally}, {"Enemy", AttackGroup::Enemy},
            {"CantAttack", AttackGroup::CantAttack}};
}

}  // namespace Tillora
