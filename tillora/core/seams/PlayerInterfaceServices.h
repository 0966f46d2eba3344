#pragma once
#include <optional>
#include <string>

#include "platform/core/EventList.h"
#include "platform/math/Vector3.h"
#include "tillora/core/seams/PerPlayer.h"

namespace Tillora {

class InventoryData;
class ItemData;
class PlayerCharacterServices;

// What core and world may ask of one player's interface (slot panels, gold counter); the interface
// layer implements it.
class PlayerInterfaceServices {
public:
    // An item slot as the callers see it.
    struct Slot {
        InventoryData* inventory = nullptr;   // what the slot's panel shows
        int index = 0;                        // the slot's index in that inventory
        int quantity = 0;
        const ItemData* item = nullptr;       // null when the slot shows no item
        bool equipment = false;               // a slot of the equipment panel
    };

    virtual ~PlayerInterfaceServices() = default;

    virtual std::optional<Slot> SelectedSlot() const = 0;   // the player's selected slot in any panel
    virtual void CancelSelection() = 0;                       // slots, craft panels and action selectors
    // Raised by CancelSelection once the selection is cleared; the player's build mode listens.
    platform::EventList<> onCancelSelection;
    virtual bool IsBuildMode() const = 0;
    virtual std::optional<platform::Vector3> GoldCounterWorldPosition() const = 0;   // where coin effects end
    // Opens the storage panel on the inventory owned by `uid`, showing `size` slots; answers whether
    // a panel was shown. An interface without storage panel shows none.
    virtual bool ShowStorage(PlayerCharacterServices& player, const std::string& uid, int size);
};

// The players' interfaces, by player id; each registers itself at creation.
PerPlayer<PlayerInterfaceServices>& PlayerInterfaces();

}  // namespace Tillora
