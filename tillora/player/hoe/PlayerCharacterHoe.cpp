/*
 * Hoes one ground point in a timed action: bare soil found there is taken away, otherwise new soil
 * is placed. Update watches the player's automatic walk and, near its target, calls HoeGroundAuto,
 * which hands tool wear to HoeGround as the done callback. HoeGround starts a progress wait, and
 * at its end FinishHoe either removes the soil or calls PlaceSoil. Energy and then the callback
 * follow only when one of these succeeded.
 */
#include "tillora/player/hoe/PlayerCharacterHoe.h"

#include <utility>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "tillora/core/actions/ActionRules.h"
#include "tillora/core/data/DataEnums.h"
#include "tillora/core/data/ItemData.h"
#include "tillora/core/save/InventoryData.h"
#include "tillora/player/actions/PlayerAnimNames.h"
#include "tillora/player/character/PlayerCharacter.h"
#include "tillora/player/seams/PlayerBuildPart.h"
#include "tillora/world/build/Buildable.h"
#include "tillora/world/objects/Construction.h"
#include "tillora/world/plants/Plant.h"

namespace Tillora {

namespace {
constexpr float kHoeTime = 0.8f;   // seconds of the progress wait
constexpr int kHand = static_cast<int>(EquipSlot::Hand);
}  // namespace

void PlayerCharacterHoe::Awake() { character = GetComponent<PlayerCharacter>(); }

bool PlayerCharacterHoe::CanHoe() const {
    const PlayerCharacter* player = character.get();
    if (!player || !ActionRules::HasEnergy(*player, static_cast<float>(hoe_energy))) return false;
    auto equipment = player->GetEquipData();
    const ItemData* hand = equipment ? equipment->GetEquippedItemData(EquipSlot::Hand) : nullptr;
    return hand && hand->HasGroup(hoe_item.get());
}

void PlayerCharacterHoe::HoeGround(const platform::Vector3& position, std::function<void()> done) {
    PlayerCharacter* player = character.get();
    if (!player || !CanHoe()) return;
    player->StopMove();
    player->TriggerAnim(PlayerAnimNames::Hoe(*player), position, 0);
    // The wait ends after this call has returned, so the callback holds a Ref and tests it instead
    // of a bare this.
    platform::Ref<PlayerCharacterHoe> self(this);
    player->TriggerProgressAction(kHoeTime, [self, position, done = std::move(done)] {
        PlayerCharacterHoe* hoe = self.get();
        if (!hoe || !hoe->character) return;
        // Paid only for ground that changed: a cancelled wait or a place where no soil fits is free.
        if (!hoe->FinishHoe(position)) return;
        ActionRules::PayEnergy(*hoe->character, static_cast<float>(hoe->hoe_energy));
        if (done) done();
    });
}

void PlayerCharacterHoe::HoeGroundAuto(const platform::Vector3& position) {
    PlayerCharacter* player = character.get();
    auto equipment = player ? player->GetEquipData() : nullptr;
    if (!equipment || !equipment->HasEquippedItem(EquipSlot::Hand) || !CanHoe()) return;
    // The number is copied so that the wear callback needs neither this component nor the player
    // object.
    const int player_id = player->player_id;
    HoeGround(position, [player_id] { ActionRules::UseEquippedTool(player_id, kHand); });
}

bool PlayerCharacterHoe::FinishHoe(const platform::Vector3& position) {
    Construction* built = Construction::GetNearest(position, hoe_build_radius);
    Plant* plant = Plant::GetNearest(position, hoe_build_radius);
    // Soil goes only when the nearest construction is soil and no plant is within
    // hoe_build_radius. In every other case PlaceSoil lets the build test decide.
    if (built && !plant && built->data.get() == hoe_soil.get()) {
        // Taking soil away is no death: nothing is counted as killed and nothing drops.
        built->Remove();
        return true;
    }
    return PlaceSoil(position);
}

bool PlayerCharacterHoe::PlaceSoil(const platform::Vector3& position) {
    const ConstructionData* soil = hoe_soil.get();
    PlayerCharacter* player = character.get();
    Construction* made = soil && player ? Construction::CreateBuildMode(*soil, position) : nullptr;
    if (!made) return false;
    Buildable* buildable = made->GetBuildable();
    if (buildable) {
        buildable->StartBuild(*player);
        // CheckIfCanBuild judges the preview, so the preview must stand at the hoed point first.
        buildable->SetBuildPositionTemporary(position);
    }
    if (!buildable || !buildable->CheckIfCanBuild()) {
        // A refused preview is destroyed here, or each failed attempt would leave an object
        // behind.
        made->world().Destroy(made->gameObject());
        return false;
    }
    buildable->FinishBuild();
    return true;
}

void PlayerCharacterHoe::Update() {
    const PlayerCharacter* player = character.get();
    if (!player || !player->auto_move || player->is_action) return;
    // TryBuildAt also walks the player to a chosen place; hoeing there would spoil the pending
    // build.
    if (const PlayerBuildPart* build = player->Building(); build && build->IsClickedBuild()) return;
    // A walk to a selected object or to drop an item is no request to hoe.
    if (player->auto_move_select || player->auto_move_drop_inventory) return;
    const platform::Vector3 target = player->auto_move_target;
    if (platform::Vector3::Distance(player->transform().position(), target) < hoe_range) HoeGroundAuto(target);
}

}  // namespace Tillora
