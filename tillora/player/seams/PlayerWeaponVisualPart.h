#pragma once
#include <string>

namespace Tillora {

// What the animation driver asks of the part that shows the equipped items: the attack trigger
// that the equipped weapon's visual names.
class PlayerWeaponVisualPart {
public:
    virtual ~PlayerWeaponVisualPart() = default;

    // "" without a weapon visual, or when the visual names none for that kind of attack.
    virtual std::string WeaponAttackAnim(bool ranged) const = 0;
};

}  // namespace Tillora
