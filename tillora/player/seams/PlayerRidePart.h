#pragma once
#include <optional>

#include "platform/math/Vector3.h"

namespace Tillora {

// What the character asks of its optional riding part.
class PlayerRidePart {
public:
    virtual ~PlayerRidePart() = default;

    virtual bool IsRiding() const = 0;
    // The ridden animal's position while riding one, else none.
    virtual std::optional<platform::Vector3> RiddenAnimalPosition() const = 0;
    virtual bool IsAnimalMoving() const = 0;
};

}  // namespace Tillora
