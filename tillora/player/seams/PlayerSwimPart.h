#pragma once

namespace Tillora {

// What the character asks of its optional swimming part.
class PlayerSwimPart {
public:
    virtual ~PlayerSwimPart() = default;

    virtual bool IsSwimming() const = 0;
    virtual float SwimSpeed() const = 0;   // units per second while swimming
};

}  // namespace Tillora
