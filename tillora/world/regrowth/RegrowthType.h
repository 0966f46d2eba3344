#pragma once
#include "platform/core/EnumNames.h"

namespace Tillora {

// When a regrowing object writes its record.
enum class RegrowthType { OnDeath = 0, OnCreate = 10 };

inline platform::EnumNameTable<RegrowthType> EnumNames(RegrowthType) {
    return {{"OnDeath", RegrowthType::OnDeath}, {"OnCreate", RegrowthType::OnCreate}};
}

}  // namespace Tillora
