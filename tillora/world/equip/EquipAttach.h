#pragma once
#include "platform/content/Declaration.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "tillora/core/data/DataEnums.h"

namespace Tillora {

class PlayerCharacterServices;

// A point on the player character's model (a hand, the head, the back...) where the visual of an
// item equipped in `slot` is pinned. One per equip slot and side.
class EquipAttach : public platform::Behaviour {
public:
    EquipSlot slot = EquipSlot::None;
    EquipSide side = EquipSide::Default;   // Default serves either side
    float scale = 1;                       // multiplies the visual's own scale while pinned here

    // The player character among the point's parents, found at creation; null without one or
    // once it is gone.
    PlayerCharacterServices* GetCharacter() const;

    static void Declare(platform::Declaration<EquipAttach>& d);

    void Awake() override;

private:
    platform::Ref<platform::Component> character;
};

}  // namespace Tillora
