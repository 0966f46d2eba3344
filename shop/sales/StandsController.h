#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "shop/stack/StackType.h"

namespace platform {
template <class T>
class Declaration;
}  // namespace platform

class ClothesStand;

// The active stands, in the order they were restored, and the choice of a stand for a new
// customer.
class StandsController : public platform::Behaviour {
public:
    std::vector<platform::Ref<ClothesStand>> activeClothesStands;

    static void Declare(platform::Declaration<StandsController>& d);

    // Some stand is Available and holds a garment.
    bool CheckAvailableStands() const;
    // One of those stands, uniformly at random; nothing when there is none.
    ClothesStand* GetAvailableStands() const;
    // The garment type of any stand, uniformly at random, whatever its status; Grass without stands.
    StackType GetRandomClothesType() const;
};
