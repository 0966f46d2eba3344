#pragma once
#include "tillora/core/data/DataEnums.h"

namespace Tillora {

// What the character asks of its attribute part beyond the core's PlayerAttributeServices.
class PlayerAttributePart {
public:
    virtual ~PlayerAttributePart() = default;

    virtual float GetSpeedMult() const = 0;                 // at least 0.01
    // The product of the attack multipliers of the depleted attributes; 1 when none is depleted.
    virtual float GetAttackMult() const = 0;
    virtual void ResetAttribute(AttributeType type) = 0;    // back to its start value
};

}  // namespace Tillora
