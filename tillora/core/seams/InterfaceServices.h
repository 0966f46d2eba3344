#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "tillora/core/data/DataEnums.h"

namespace platform {
class SceneObject;
}

namespace Tillora {

class GroupData;
class ItemData;
class PlayerCharacterServices;

// What core and world may ask of the scene's interface manager; the interface layer implements it.
class InterfaceServices {
public:
    virtual ~InterfaceServices() = default;

    virtual bool IsBlockingPanelOpened() const = 0;   // a panel that stops selecting in the world is shown
    virtual bool IsFullPanelOpened() const = 0;       // a panel that also stops the player's controls is shown
    virtual bool IsPointerOverInterface(const platform::Vector2& screen_point) const = 0;
    // The world point of a slot of the panel showing that inventory kind (where take effects end), or none.
    virtual std::optional<platform::Vector3> SlotWorldPosition(InventoryType type, int slot) const = 0;

    // Whether the item-slot panel bound to the inventory owned by `inventory_uid` is shown.
    virtual bool IsSlotPanelShown(const std::string& /*inventory_uid*/) const { return false; }

    // Panels that world fixtures open. Each answers false when the interface has no such panel.
    virtual bool ShowShop(PlayerCharacterServices& /*player*/, const std::string& /*title*/,
                          const std::vector<const ItemData*>& /*items*/, const GroupData* /*sell_group*/) {
        return false;
    }
    // The pot's content is the Storage inventory owned by `uid`; `pot` carries its recipes.
    virtual bool ShowMixing(PlayerCharacterServices& /*player*/, platform::SceneObject& /*pot*/,
                            const std::string& /*uid*/) {
        return false;
    }
};

// Null until the interface layer registers its manager.
InterfaceServices* Interface();
void SetInterface(InterfaceServices* services);

}  // namespace Tillora
