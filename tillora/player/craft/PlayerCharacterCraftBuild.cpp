// Placement (build mode) of PlayerCharacterCraft: entering it, choosing the place, the timed build
// and its end.
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "tillora/core/data/CharacterData.h"
#include "tillora/core/data/ConstructionData.h"
#include "tillora/core/data/PlantData.h"
#include "tillora/core/seams/AudioServices.h"
#include "tillora/player/character/PlayerCharacter.h"
#include "tillora/player/craft/PlayerCharacterCraft.h"
#include "tillora/world/build/Buildable.h"
#include "tillora/world/characters/Character.h"
#include "tillora/world/objects/Construction.h"
#include "tillora/world/plants/Plant.h"

namespace Tillora {

namespace {
constexpr float kBuildDelay = 0.5f;     // seconds before the key that opened placement may place
constexpr float kBuiltPause = 1.0f;     // the player starts nothing else right after a build
}  // namespace

// ---- queries

bool PlayerCharacterCraft::IsBuildMode() const {
    const Buildable* buildable = current_buildable.get();
    return buildable && buildable->IsBuilding();
}

bool PlayerCharacterCraft::CanBuild() const { return IsBuildMode() && build_timer > kBuildDelay; }

std::optional<float> PlayerCharacterCraft::ClickedBuildRange() const {
    const Buildable* buildable = current_buildable.get();
    if (!clicked_build || !buildable || !character) return std::nullopt;
    return buildable->GetBuildRange(*character);
}

bool PlayerCharacterCraft::IsInBuildRange() const {
    const Buildable* buildable = current_buildable.get();
    if (!buildable || !character) return false;
    const float d = platform::Vector3::Distance(character->GetInteractCenter(), buildable->transform().position());
    return d < buildable->GetBuildRange(*character);
}

// ---- entering placement

void PlayerCharacterCraft::EnterPlacement(Buildable* buildable, const CraftData& data, bool pay_craft_cost,
                                          BuildCallback callback) {
    current_buildable = buildable;
    if (buildable && character) buildable->StartBuild(*character);
    current_build_data = &data;
    build_callback = std::move(callback);
    build_pay_cost = pay_craft_cost;
    clicked_build = false;
    build_timer = 0;
}

void PlayerCharacterCraft::CraftConstructionBuildMode(const ConstructionData* item, bool pay_craft_cost,
                                                      BuildCallback callback) {
    if (!item || (pay_craft_cost && !CanCraft(item, false))) return;
    CancelCrafting();
    Construction* made = Construction::CreateBuildMode(*item, InFront(1));
    if (!made) return;
    EnterPlacement(made->GetBuildable(), *item, pay_craft_cost, std::move(callback));
}

void PlayerCharacterCraft::CraftPlantBuildMode(const PlantData* plant, int stage, bool pay_craft_cost,
                                               BuildCallback callback) {
    if (!plant || (pay_craft_cost && !CanCraft(plant, false))) return;
    CancelCrafting();
    Plant* made = Plant::CreateBuildMode(*plant, transform().position(), stage);
    if (!made) return;
    EnterPlacement(made->GetBuildable(), *plant, pay_craft_cost, std::move(callback));
}

void PlayerCharacterCraft::CraftCharacterBuildMode(const CharacterData* item, bool pay_craft_cost,
                                                   BuildCallback callback) {
    if (!item || (pay_craft_cost && !CanCraft(item, false))) return;
    CancelCrafting();
    Character* made = Character::CreateBuildMode(*item, InFront(1));
    if (!made) return;
    // Without a buildable it can be neither placed nor cancelled, and it has no record: it must
    // not stay in the scene.
    if (!made->GetBuildable()) {
        made->world().Destroy(made->gameObject());
        return;
    }
    EnterPlacement(made->GetBuildable(), *item, pay_craft_cost, std::move(callback));
}

// ---- choosing the place

bool PlayerCharacterCraft::CanPlaceAt(Buildable& buildable, const platform::Vector3& pos) {
    buildable.SetBuildPositionTemporary(pos);
    return buildable.CheckIfCanBuild();
}

void PlayerCharacterCraft::TryBuildAt(const platform::Vector3& pos) {
    Buildable* buildable = current_buildable.get();
    if (!buildable || clicked_build || !character) return;
    if (character->interact_type == PlayerInteractBehavior::InteractOnly && !IsInBuildRange()) return;
    if (!CanPlaceAt(*buildable, pos)) return;
    buildable->SetBuildPosition(pos);
    clicked_build = true;
    character->MoveTo(pos);
}

void PlayerCharacterCraft::StartCraftBuilding() {
    if (Buildable* buildable = current_buildable.get()) StartCraftBuilding(buildable->transform().position());
}

void PlayerCharacterCraft::StartCraftBuilding(const platform::Vector3& pos) {
    Buildable* buildable = current_buildable.get();
    if (!current_build_data || !buildable || current_crafting) return;
    // As at the build's end: a place that cannot be used now is given up, not kept as chosen.
    if ((build_pay_cost && !CanCraft(current_build_data, true)) || !CanPlaceAt(*buildable, pos)) {
        clicked_build = false;
        return;
    }
    buildable->SetBuildPosition(pos);
    StartCrafting(current_build_data);
    if (character) character->FaceTorward(pos);
}

// ---- the end of a build

void PlayerCharacterCraft::CompleteBuilding() {
    if (Buildable* buildable = current_buildable.get()) CompleteBuilding(buildable->transform().position());
}

void PlayerCharacterCraft::CompleteBuilding(const platform::Vector3& pos) {
    Buildable* buildable = current_buildable.get();
    if (!current_crafting || !buildable) return;
    // A build that can no longer be paid or stand there goes back to choosing a place, rather than
    // leaving a preview that refuses every new place.
    if ((build_pay_cost && !CanCraft(current_crafting, true)) || !CanPlaceAt(*buildable, pos)) {
        clicked_build = false;
        return;
    }
    buildable->SetBuildPosition(pos);
    if (character) character->FaceTorward(pos);
    if (build_pay_cost) PayCraftingCost(current_crafting, true);

    buildable->FinishBuild();
    AddCraftCount(*current_crafting);

    // Cleared before anything below: the selection's cancel must find no placement to destroy.
    platform::Ref<Buildable> built = buildable;
    BuildCallback callback = std::move(build_callback);
    current_buildable = nullptr;
    current_build_data = nullptr;
    build_callback = nullptr;
    clicked_build = false;

    if (character) character->StopAutoMove();
    CancelHudSelection();
    if (AudioServices* audio = Audio(); audio && built && built->build_audio) {
        audio->PlaySFX("craft", built->build_audio, 0.8f, true);
    }
    if (built) onBuild.Invoke(*built);
    if (built && callback) callback(*built);
    if (character) character->TriggerAction(kBuiltPause, nullptr);
}

void PlayerCharacterCraft::CancelBuilding() {
    Buildable* buildable = current_buildable.get();
    if (!buildable && !current_build_data) return;
    // During the timed build the build ends too: it must not complete later as a craft elsewhere.
    if (current_crafting && current_crafting == current_build_data) {
        current_crafting = nullptr;
        RemoveProgress();
    }
    if (buildable) buildable->world().Destroy(buildable->gameObject());
    current_buildable = nullptr;
    current_build_data = nullptr;
    build_callback = nullptr;
    clicked_build = false;
}

}  // namespace Tillora
