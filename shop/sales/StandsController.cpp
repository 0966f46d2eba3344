/*
 * Chooses a stand for a new customer from the list that stands join in their own Restore. The
 * check and the pick share one test, so after a successful check the pick finds a stand as long as
 * none has changed in between.
 */
#include "shop/sales/StandsController.h"

#include "platform/content/Declaration.h"
#include "platform/random/Random.h"
#include "shop/sales/ClothesStand.h"

namespace {

// Status alone is not enough: a stand that was never stocked starts as Available with a count of
// 0.
bool Serves(const ClothesStand* stand) {
    return stand && stand->standStatus == StandStatus::Available && stand->CurrentProductCapacity() > 0;
}

}  // namespace

bool StandsController::CheckAvailableStands() const {
    for (const auto& stand : activeClothesStands) {
        if (Serves(stand.get())) return true;
    }
    return false;
}

ClothesStand* StandsController::GetAvailableStands() const {
    std::vector<ClothesStand*> open;
    for (const auto& stand : activeClothesStands) {
        if (Serves(stand.get())) open.push_back(stand.get());
    }
    if (open.empty()) return nullptr;
    return open[platform::Random::Index(open.size())];
}

StackType StandsController::GetRandomClothesType() const {
    std::vector<ClothesStand*> stands;
    for (const auto& stand : activeClothesStands) {
        if (stand) stands.push_back(stand.get());
    }
    // Random::Index needs at least one entry to choose from.
    if (stands.empty()) return StackType::Grass;
    return stands[platform::Random::Index(stands.size())]->clothesType;
}

void StandsController::Declare(platform::Declaration<StandsController>&) {}
