#pragma once
#include <optional>

#include "platform/math/Vector3.h"
#include "tillora/core/data/DataEnums.h"

namespace Tillora {

// The attack timing an equipped weapon's visual may impose instead of the combat part's own.
struct WeaponTiming {
    float attack_windup = 0;
    float attack_windout = 0;
};

// What combat asks of the equipment visuals and their wear, which live on the same object.
class PlayerEquipPart {
public:
    virtual ~PlayerEquipPart() = default;

    // The timing of the equipped weapon's visual when that visual overrides it; none otherwise.
    virtual std::optional<WeaponTiming> WeaponTimingOverride() const = 0;
    // Where the attach point of that slot and side is now; none for slot None or no match.
    virtual std::optional<platform::Vector3> EquipAttachPosition(EquipSlot slot, EquipSide side) const = 0;
    // Wears by `value` every equipped record worn by use whose weapon test equals `weapon`.
    virtual void UpdateAllEquippedItemsDurability(bool weapon, float value) = 0;
};

}  // namespace Tillora
