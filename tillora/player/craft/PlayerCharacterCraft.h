#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/content/Declaration.h"
#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "tillora/core/data/AssetTypes.h"
#include "tillora/core/data/GroupData.h"
#include "tillora/core/save/KeyedTable.h"
#include "tillora/core/seams/PlayerCraftServices.h"
#include "tillora/player/seams/PlayerBuildPart.h"
#include "tillora/player/seams/PlayerCraftEvents.h"

namespace platform {
class SceneObject;
}

namespace Tillora {

class Buildable;
class Character;
class CharacterData;
class Construction;
class ConstructionData;
class CraftData;
class CraftStation;
class ItemData;
class Plant;
class PlantData;
class PlayerCharacter;
class PlayerCharacterData;
class PlayerCharacterInventory;
class PlayerCharacterServices;

// The player's crafting and building: whether a recipe can be paid, timed crafts, one object at a
// time in placement until its build completes, payment from the inventories and Energy, the
// crafted objects, and the craft counts and learnt recipes of the save record. A craft or build
// that cannot be paid or placed does nothing.
class PlayerCharacterCraft : public platform::Behaviour, public PlayerBuildPart, public PlayerCraftServices,
                             public PlayerCraftEvents {
public:
    using BuildCallback = std::function<void(Buildable&)>;
    using GroupShares = KeyedTable<const GroupData*, int>;

    std::vector<AssetRef<GroupData>> craft_groups;   // what the player crafts away from a station
    float craft_energy = 1;   // needed by every craft; spent by a craft that is not a build
    float build_energy = 2;   // spent by a paid build in placement

    // ---- run-time state
    PlayerCharacter* character = nullptr;
    platform::Ref<Buildable> current_buildable;
    const CraftData* current_build_data = nullptr;   // data assets outlive the scene
    const CraftData* current_crafting = nullptr;
    platform::Ref<platform::SceneObject> craft_progress;
    float build_timer = 0;
    float craft_timer = 0;
    bool clicked_build = false;
    bool build_pay_cost = false;
    BuildCallback build_callback;

    // The crafting part of a player's character, or null.
    static PlayerCharacterCraft* Of(PlayerCharacterServices& character);

    // ---- queries
    bool CanCraft(const CraftData* item, bool skip_near) const;
    int CountRequirements(const CraftData* requirement) const;
    bool IsCrafting() const override { return current_crafting != nullptr; }
    float GetCraftProgress() const;
    bool IsBuildMode() const override;
    bool CanBuild() const override;
    bool ClickedBuild() const { return clicked_build; }
    bool IsClickedBuild() const override { return clicked_build; }
    std::optional<float> ClickedBuildRange() const override;
    bool IsInBuildRange() const override;
    Buildable* GetCurrentBuildable() const { return current_buildable.get(); }
    const CraftData* GetCurrentCrafting() const { return current_crafting; }
    PlayerCharacter* GetCharacter() const { return character; }
    CraftStation* GetCraftStation() const;
    std::vector<const GroupData*> GetCraftGroups() const;
    int CountTotalCrafted(const CraftData* craftable) const;
    bool HasLearnt(const std::string& craft_id) const override;

    // ---- crafting and placement
    void StartCraftingOrBuilding(const CraftData* data);
    void CraftConstructionBuildMode(const ConstructionData* item, bool pay_craft_cost, BuildCallback callback);
    void CraftPlantBuildMode(const PlantData* plant, int stage, bool pay_craft_cost, BuildCallback callback);
    void CraftCharacterBuildMode(const CharacterData* item, bool pay_craft_cost, BuildCallback callback);
    void StartCrafting(const CraftData* data);
    void CompleteCrafting();
    void CancelCrafting() override;

    void TryBuildAt(const platform::Vector3& pos) override;
    void StartCraftBuilding() override;
    void StartCraftBuilding(const platform::Vector3& pos) override;
    void CompleteBuilding();
    void CompleteBuilding(const platform::Vector3& pos);
    void CancelBuilding();

    // ---- direct crafts; the object forms answer null when the cost was to be paid and cannot be
    void CraftCraftable(const CraftData* data);
    void CraftItem(const ItemData* item, bool pay_craft_cost);
    Construction* CraftConstruction(const ConstructionData* construct, bool pay_craft_cost);
    Plant* CraftPlant(const PlantData* plant, int stage, bool pay_craft_cost);
    Character* CraftCharacter(const CharacterData* data, bool pay_craft_cost);

    void PayCraftingCost(const CraftData* item, bool build);
    static void AddCraftCostItemsGroups(GroupShares& shares, const ItemData* item, int quantity);
    static int CountCraftCostGroup(const GroupShares& shares, const GroupData* group);

    // ---- counts and learnt recipes in the save record
    void LearnCraft(const std::string& craft_id) override;
    void ResetCraftCount(const CraftData* craftable);
    void ResetCraftCount();

    static void Declare(platform::Declaration<PlayerCharacterCraft>& d);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    int PlayerId() const;
    std::shared_ptr<PlayerCharacterData> Data() const;
    PlayerCharacterInventory* Inventory() const;
    float Energy() const;
    void AddCraftCount(const CraftData& data);
    // Tests and pays a direct craft's cost when it is to be paid; false when it cannot be.
    bool PayForDirectCraft(const CraftData& data, bool pay_craft_cost);
    void Crafted(const CraftData& data);   // counted, and onCraft raised
    platform::Vector3 InFront(float distance) const;
    // Placement of an object just made in build mode; `data` is its definition.
    void EnterPlacement(Buildable* buildable, const CraftData& data, bool pay_craft_cost, BuildCallback callback);
    // Moves the preview there (snapped) and answers whether it may be built there.
    static bool CanPlaceAt(Buildable& buildable, const platform::Vector3& pos);
    void RemoveProgress();
    void CancelHudSelection() const;
    bool IsGamePaused() const;

    bool registered = false;
};

}  // namespace Tillora
