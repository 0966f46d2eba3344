#pragma once

namespace Tillora {

// What the character asks of its optional climbing part.
class PlayerClimbPart {
public:
    virtual ~PlayerClimbPart() = default;

    virtual bool IsClimbing() const = 0;
    virtual bool IsMoving() const = 0;
};

}  // namespace Tillora
