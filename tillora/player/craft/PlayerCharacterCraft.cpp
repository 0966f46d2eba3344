/*
 * Turns a recipe into an object, at once, after a timer or through a placement.
 * StartCraftingOrBuilding checks CanCraft, then sends constructions and plants to build mode and
 * the rest to StartCrafting. Update advances craft_timer until CompleteCrafting hands over to
 * CraftCraftable, or to the building step when the recipe is the one being placed. A timed direct
 * craft is checked again and paid only at completion, so cancelling it earlier costs no items or
 * energy. current_crafting marks the running craft and blocks a second one.
 */
#include "tillora/player/craft/PlayerCharacterCraft.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "tillora/core/data/CharacterData.h"
#include "tillora/core/data/ConstructionData.h"
#include "tillora/core/data/CraftData.h"
#include "tillora/core/data/ItemData.h"
#include "tillora/core/data/PlantData.h"
#include "tillora/core/game/TheGame.h"
#include "tillora/core/save/InventoryData.h"
#include "tillora/core/save/PlayerCharacterData.h"
#include "tillora/core/save/PlayerData.h"
#include "tillora/core/seams/ActionProgressDisplay.h"
#include "tillora/core/seams/AudioServices.h"
#include "tillora/core/seams/PlayerAttributeServices.h"
#include "tillora/core/seams/PlayerInterfaceServices.h"
#include "tillora/player/character/PlayerCharacter.h"
#include "tillora/player/controls/PlayerControls.h"
#include "tillora/player/inventory/PlayerCharacterInventory.h"
#include "tillora/world/build/Buildable.h"
#include "tillora/world/characters/Character.h"
#include "tillora/world/items/Item.h"
#include "tillora/world/objects/Construction.h"
#include "tillora/world/objects/CraftStation.h"
#include "tillora/world/plants/Plant.h"

namespace Tillora {

void PlayerCharacterCraft::Declare(platform::Declaration<PlayerCharacterCraft>& d) {
    d.Field("craft_groups", &PlayerCharacterCraft::craft_groups)
        .Field("craft_energy", &PlayerCharacterCraft::craft_energy)
        .Field("build_energy", &PlayerCharacterCraft::build_energy)
        .Operation("CancelCrafting", &PlayerCharacterCraft::CancelCrafting)
        .Operation("CancelBuilding", &PlayerCharacterCraft::CancelBuilding);
}

// ---- lifecycle

void PlayerCharacterCraft::Awake() {
    character = GetComponent<PlayerCharacter>();
    // Without a character there is no player id to register under, so the component stays out of
    // the registry and OnDestroy has nothing to remove.
    if (!registered && character) {
        PlayerCrafts().Add(character->player_id, *this);
        registered = true;
    }
}

void PlayerCharacterCraft::Start() {
    // Cancelling the HUD's selection drops the placement with it.
    if (PlayerInterfaceServices* hud = PlayerInterfaces().Get(PlayerId())) {
        // The listener is not removed in OnDestroy, so it holds a reference it can test instead of
        // a bare this.
        platform::Ref<PlayerCharacterCraft> self(this);
        hud->onCancelSelection.AddListener([self] {
            if (self) self->CancelBuilding();
        });
    }
}

void PlayerCharacterCraft::OnDestroy() {
    if (registered) PlayerCrafts().Remove(*this);
    registered = false;
}

void PlayerCharacterCraft::Update() {
    // Both timers stand still while the game is paused or the character is dead, so a craft
    // resumes after a pause with the time it had left.
    if (IsGamePaused() || !character || character->IsDead()) return;
    const float dt = platform::Time::deltaTime();
    build_timer += dt;
    craft_timer += dt;

    if (const PlayerControls* controls = PlayerControls::Get(PlayerId())) {
        if (controls->IsPressUICancel() || controls->IsPressPause()) CancelBuilding();
    }
    // Walking away ends a timed craft, and a placement with it.
    if (current_crafting && character->IsMoving()) CancelCrafting();
    // Tested after the movement check: a craft whose time runs out in the very frame the character
    // moves is cancelled, not completed.
    if (current_crafting && craft_timer > current_crafting->craft_duration) CompleteCrafting();
}

// ---- helpers

PlayerCharacterCraft* PlayerCharacterCraft::Of(PlayerCharacterServices& character) {
    auto* player = dynamic_cast<PlayerCharacter*>(&character);
    return player ? player->GetComponent<PlayerCharacterCraft>() : nullptr;
}

// -1 stands for no character, and Data turns it into a null record.
int PlayerCharacterCraft::PlayerId() const { return character ? character->player_id : -1; }

std::shared_ptr<PlayerCharacterData> PlayerCharacterCraft::Data() const {
    const int id = PlayerId();
    return id < 0 ? nullptr : PlayerCharacterData::Get(id);
}

PlayerCharacterInventory* PlayerCharacterCraft::Inventory() const { return GetComponent<PlayerCharacterInventory>(); }

// Without an attribute service the energy reads as 0, so a recipe passes CanCraft only if
// craft_energy is not above 0.
float PlayerCharacterCraft::Energy() const {
    const PlayerAttributeServices* attributes = PlayerAttributes().Get(PlayerId());
    return attributes ? attributes->AttributeValue(AttributeType::Energy) : 0;
}

void PlayerCharacterCraft::AddCraftCount(const CraftData& data) {
    if (auto record = Data()) record->AddCraftCount(data.id, 1);
}

// Falls back on the object's own forward direction when there is no character. The direct crafts
// use it to place a construction at 1, a plant at 0.4 and a character at 0.8.
platform::Vector3 PlayerCharacterCraft::InFront(float distance) const {
    const platform::Vector3 facing = character ? character->Facing() : transform().forward();
    return transform().position() + facing * distance;
}

void PlayerCharacterCraft::CancelHudSelection() const {
    if (PlayerInterfaceServices* hud = PlayerInterfaces().Get(PlayerId())) hud->CancelSelection();
}

// A scene without a TheGame counts as running.
bool PlayerCharacterCraft::IsGamePaused() const {
    const TheGame* game = TheGame::Get();
    return game && game->IsPaused();
}

// ---- queries

bool PlayerCharacterCraft::CanCraft(const CraftData* item, bool skip_near) const {
    if (!item) return false;
    const PlayerCharacterInventory* inventory = Inventory();
    const CraftCostData cost = item->GetCraftCost();
    bool can = true;

    // A named item also belongs to its groups: it must not count again as a filler of them.
    GroupShares shares;
    // All shares are collected before any filler is tested, because several named items can belong
    // to one group.
    for (const auto& [data, quantity] : cost.craft_items) AddCraftCostItemsGroups(shares, data, quantity);
    for (const auto& [data, quantity] : cost.craft_items) {
        if (!inventory || inventory->CountItem(data) < quantity) can = false;
    }
    for (const auto& [group, quantity] : cost.craft_fillers) {
        // With 2 of a named item from a group and 3 fillers of that same group, the player needs 5
        // of the group. Holding 4, the 2 named ones included, is not enough.
        if (!inventory || inventory->CountItemInGroup(group) < quantity + CountCraftCostGroup(shares, group)) can = false;
    }
    for (const auto& [data, quantity] : cost.craft_requirements) {
        if (CountRequirements(data) < quantity) can = false;
    }
    // A tool of the group in hand stands in for the station.
    if (!skip_near && cost.craft_near && !(character && character->IsNearGroup(cost.craft_near))) {
        auto equip = inventory ? inventory->GetEquipData() : nullptr;
        if (!equip || !equip->HasItemInGroup(cost.craft_near, 1)) can = false;
    }
    if (Energy() < craft_energy) can = false;
    return can;
}

// An item requirement is looked up in the inventory, any other kind among the objects in the
// scene. Requirements only have to be present: PayCraftingCost does not use them up.
int PlayerCharacterCraft::CountRequirements(const CraftData* requirement) const {
    if (const ItemData* item = requirement ? requirement->GetItem() : nullptr) {
        const PlayerCharacterInventory* inventory = Inventory();
        return inventory ? inventory->CountItem(item) : 0;
    }
    return CraftData::CountSceneObjects(requirement);
}

// A craft lasting 4 s reads 0.75 after 3 s. Durations up to 0.01 report 0, which also avoids
// dividing by zero.
float PlayerCharacterCraft::GetCraftProgress() const {
    if (current_crafting && current_crafting->craft_duration > 0.01f) return craft_timer / current_crafting->craft_duration;
    return 0;
}

CraftStation* PlayerCharacterCraft::GetCraftStation() const {
    return CraftStation::GetNearestInRange(transform().position());
}

std::vector<const GroupData*> PlayerCharacterCraft::GetCraftGroups() const {
    const CraftStation* station = GetCraftStation();
    // A station in range replaces the player's own groups; the two lists are not merged.
    const auto& groups = station ? station->craft_groups : craft_groups;
    std::vector<const GroupData*> out;
    for (const auto& group : groups) out.push_back(group.get());
    return out;
}

int PlayerCharacterCraft::CountTotalCrafted(const CraftData* craftable) const {
    auto record = Data();
    return craftable && record ? record->GetCraftCount(craftable->id) : 0;
}

bool PlayerCharacterCraft::HasLearnt(const std::string& craft_id) const {
    auto record = Data();
    return record && record->IsIDUnlocked(craft_id);
}

// ---- counts and learnt recipes

void PlayerCharacterCraft::LearnCraft(const std::string& craft_id) {
    auto record = Data();
    // An empty id is ignored, so it cannot be unlocked by accident.
    if (record && !craft_id.empty()) record->UnlockID(craft_id);
}

void PlayerCharacterCraft::ResetCraftCount(const CraftData* craftable) {
    auto record = Data();
    if (craftable && record) record->ResetCraftCount(craftable->id);
}

void PlayerCharacterCraft::ResetCraftCount() {
    if (auto record = Data()) record->ResetCraftCount();
}

// ---- cost

void PlayerCharacterCraft::AddCraftCostItemsGroups(GroupShares& shares, const ItemData* item, int quantity) {
    if (!item) return;
    for (const auto& group : item->groups) {
        if (!group) continue;
        if (int* share = shares.Find(group.get())) {
            *share += quantity;
        } else {
            shares.Add(group.get(), quantity);
        }
    }
}

// A group that no named item belongs to has a share of 0, so its filler quantity stands alone.
int PlayerCharacterCraft::CountCraftCostGroup(const GroupShares& shares, const GroupData* group) {
    const int* share = shares.Find(group);
    return share ? *share : 0;
}

// Takes the cost without checking it, so the caller must have passed CanCraft first. If fillers
// were taken before named items, they could use up a named item of the same group and leave that
// part of the cost short. build chooses which energy amount is deducted.
void PlayerCharacterCraft::PayCraftingCost(const CraftData* item, bool build) {
    if (!item) return;
    const CraftCostData cost = item->GetCraftCost();
    if (PlayerCharacterInventory* inventory = Inventory()) {
        // The named items go first, so that fillers come from what remains.
        for (const auto& [data, quantity] : cost.craft_items) inventory->UseItem(data, quantity);
        for (const auto& [group, quantity] : cost.craft_fillers) inventory->UseItemInGroup(group, quantity);
    }
    if (PlayerAttributeServices* attributes = PlayerAttributes().Get(PlayerId())) {
        attributes->AddAttribute(AttributeType::Energy, build ? -build_energy : -craft_energy);
    }
}

// ---- timed crafting

void PlayerCharacterCraft::StartCraftingOrBuilding(const CraftData* data) {
    // Also rejects null, which is why data is used below without another test.
    if (!CanCraft(data, false)) return;
    if (const ConstructionData* construction = data->GetConstruction()) {
        CraftConstructionBuildMode(construction, true, nullptr);
    } else if (const PlantData* plant = data->GetPlant()) {
        CraftPlantBuildMode(plant, 0, true, nullptr);
    } else {
        StartCrafting(data);
    }
    if (AudioServices* audio = Audio(); audio && data->craft_sound) audio->PlaySFX("craft", data->craft_sound, 0.8f, true);
}

void PlayerCharacterCraft::StartCrafting(const CraftData* data) {
    // A second request while a craft is running is ignored and leaves the running timer alone.
    if (!data || current_crafting) return;
    current_crafting = data;
    craft_timer = 0;
    // Movement cancels a craft in Update, so a character still walking from an earlier order must
    // be stopped first.
    if (character) character->StopMove();
    // A duration of 2 s gets a progress display; 0.05 s gets none, yet still waits for Update to
    // complete it.
    if (data->craft_duration > 0.1f) {
        if (ActionProgressDisplay* display = CreateActionProgress(gameObject())) {
            display->SetDuration(data->craft_duration);
            craft_progress = &display->DisplayObject();
        }
    }
    // A craft with no duration is finished before this method returns.
    if (data->craft_duration < 0.01f) CompleteCrafting();
}

void PlayerCharacterCraft::CompleteCrafting() {
    const CraftData* crafting = current_crafting;
    if (!crafting) return;
    if (current_build_data && crafting == current_build_data) {
        // A placement whose preview is gone builds nothing: its object must not appear elsewhere.
        if (Buildable* buildable = current_buildable.get()) {
            CompleteBuilding(buildable->transform().position());
        } else {
            CancelBuilding();
        }
    } else {
        CraftCraftable(crafting);
    }
    // Cleared last, so a subscriber of onCraft that calls StartCrafting during a timed craft is
    // refused: the old craft still counts as running.
    current_crafting = nullptr;
}

// The display is found again through the stored object, and nothing is removed if that lookup
// fails. The handle is cleared either way, so a second call is harmless.
void PlayerCharacterCraft::RemoveProgress() {
    if (ActionProgressDisplay* display = FindActionProgress(craft_progress)) display->Remove();
    craft_progress = nullptr;
}

void PlayerCharacterCraft::CancelCrafting() {
    current_crafting = nullptr;
    RemoveProgress();
    CancelBuilding();
}

// ---- direct crafts

void PlayerCharacterCraft::CraftCraftable(const CraftData* data) {
    if (!data) return;
    if (const ItemData* item = data->GetItem()) {
        CraftItem(item, true);
    } else if (const ConstructionData* construction = data->GetConstruction()) {
        CraftConstruction(construction, true);
    } else if (const PlantData* plant = data->GetPlant()) {
        CraftPlant(plant, 0, true);
    } else if (const CharacterData* made = data->GetCharacter()) {
        CraftCharacter(made, true);
    }
}

// Without pay_craft_cost the craft is free and CanCraft is not asked either. Otherwise the
// conditions are tested again, since ingredients may have been used or energy lost while the timer
// ran; on false nothing has been taken.
bool PlayerCharacterCraft::PayForDirectCraft(const CraftData& data, bool pay_craft_cost) {
    if (!pay_craft_cost) return true;
    if (!CanCraft(&data, false)) return false;
    PayCraftingCost(&data, false);
    return true;
}

void PlayerCharacterCraft::Crafted(const CraftData& data) {
    // Counted before the event, so a subscriber asking CountTotalCrafted finds this craft included
    // if the player has a record.
    AddCraftCount(data);
    onCraft.Invoke(data);
}

void PlayerCharacterCraft::CraftItem(const ItemData* item, bool pay_craft_cost) {
    if (!item || !PayForDirectCraft(*item, pay_craft_cost)) return;
    PlayerCharacterInventory* inventory = Inventory();
    // Asked after payment, so the answer reflects the inventory once the ingredients are gone. The
    // whole craft_quantity must fit; otherwise all of it is placed in the world at the player's
    // position.
    if (inventory && inventory->CanTakeItem(item, item->craft_quantity)) {
        inventory->GainItem(item, item->craft_quantity, inventory->transform().position());
    } else {
        Item::Create(*item, transform().position(), item->craft_quantity);
    }
    Crafted(*item);
}

// Returns null when the data is null or the cost cannot be met; in both cases no count is added
// and no event is raised.
Construction* PlayerCharacterCraft::CraftConstruction(const ConstructionData* construct, bool pay_craft_cost) {
    if (!construct || !PayForDirectCraft(*construct, pay_craft_cost)) return nullptr;
    Construction* made = Construction::Create(*construct, InFront(1));
    Crafted(*construct);
    return made;
}

// stage is handed to the new plant; a plant made through CraftCraftable starts at 0.
Plant* PlayerCharacterCraft::CraftPlant(const PlantData* plant, int stage, bool pay_craft_cost) {
    if (!plant || !PayForDirectCraft(*plant, pay_craft_cost)) return nullptr;
    Plant* made = Plant::Create(*plant, InFront(0.4f), stage);
    Crafted(*plant);
    return made;
}

// Pays first, then creates, then counts and notifies, so onCraft is raised when the character has
// already been created.
Character* PlayerCharacterCraft::CraftCharacter(const CharacterData* data, bool pay_craft_cost) {
    if (!data || !PayForDirectCraft(*data, pay_craft_cost)) return nullptr;
    Character* made = Character::Create(*data, InFront(0.8f));
    Crafted(*data);
    return made;
}

}  // namespace Tillora
