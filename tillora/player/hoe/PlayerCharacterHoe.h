#pragma once
#include <functional>

#include "platform/content/Declaration.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "tillora/core/data/AssetTypes.h"
#include "tillora/core/data/ConstructionData.h"
#include "tillora/core/data/GroupData.h"

namespace Tillora {

class PlayerCharacter;

// Turns ground into soil with a hoe in hand: a walk to a floor point hoes on arrival, and the hoe
// action hoes in front of the player. Soil that is already there, with nothing growing on it, is
// taken away instead. Energy and the tool's wear are paid only when the ground really changed.
class PlayerCharacterHoe : public platform::Behaviour {
public:
    AssetRef<GroupData> hoe_item;           // items that can hoe
    AssetRef<ConstructionData> hoe_soil;    // what hoeing makes
    float hoe_range = 1;                    // to the walk target, below which automatic hoeing starts
    float hoe_build_radius = 0.5f;          // where soil and plants count as on the hoed point
    int hoe_energy = 1;

    platform::Ref<PlayerCharacter> character;

    // Enough Energy and a hoe in the hand slot.
    bool CanHoe() const;
    // Hoes the point after a short progress wait; `done` runs once the ground was changed.
    void HoeGround(const platform::Vector3& position, std::function<void()> done = {});
    // Hoes with the hand tool, which wears by one when the hoeing is done.
    void HoeGroundAuto(const platform::Vector3& position);

    static void Declare(platform::Declaration<PlayerCharacterHoe>& d) {
        d.Field("hoe_item", &PlayerCharacterHoe::hoe_item)
            .Field("hoe_soil", &PlayerCharacterHoe::hoe_soil)
            .Field("hoe_range", &PlayerCharacterHoe::hoe_range)
            .Field("hoe_build_radius", &PlayerCharacterHoe::hoe_build_radius)
            .Field("hoe_energy", &PlayerCharacterHoe::hoe_energy);
    }

    void Awake() override;
    void Update() override;

private:
    // Takes empty soil away or places new soil; answers whether the ground changed.
    bool FinishHoe(const platform::Vector3& position);
    bool PlaceSoil(const platform::Vector3& position);
};

}  // namespace Tillora
