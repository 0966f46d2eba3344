#pragma once
#include "platform/math/Vector3.h"

namespace platform {
class Component;
}

namespace Tillora {

class PlayerCharacterServices;

// What a player's fishing asks of the spot it fishes at (a world item provider).
class ItemProviderServices {
public:
    virtual ~ItemProviderServices() = default;

    virtual int NbItem() const = 0;                // items held
    virtual platform::Vector3 Position() const = 0;
    virtual void RemoveItem() = 0;                 // one item less, never below 0, saved
    // Gives the player `quantity` of one item drawn from the provider's list.
    virtual void GainItem(PlayerCharacterServices& player, int quantity) = 0;
    // The component that is the provider, so that a fisher can hold it by a weak handle.
    virtual platform::Component& ProviderComponent() = 0;
};

}  // namespace Tillora
