#pragma once
#include "tillora/core/data/DataEnums.h"

namespace Tillora {

// What the character asks of its attribute part beyond the core's PlayerAttributeServices.
class PlayerAttributePart {
public:
    virtual ~PlayerAttributePart() = default;

    virtual float GetSpeedMult() const = 0;                 // at least 0.01
    virtual float GetAttackMult() const = 0;                // at least 0.01; combat scales its timing by it
    virtual bool IsDepletingHP() const = 0;                 // some run-out attribute is taking health
    virtual void ResetAttribute(AttributeType type) = 0;    // back to its start value
};

}  // namespace Tillora
