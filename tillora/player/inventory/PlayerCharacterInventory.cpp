/*
 * Moves items between the main inventory, the equipment, the best equipped bag and the world,
 * working on the records of the save. Pick-ups and gains without a given inventory choose one
 * through TakeInventory; a pick-up that does not fit is left lying, while a gain that does not fit
 * goes to DropIntoWorld. Spending searches main inventory, equipment and bag in that order and
 * gives containers back. The overloads without an inventory or slot owner choose one and pass on
 * to the fuller form, and the reference forms at the end forward to the pointer forms.
 */
#include "tillora/player/inventory/PlayerCharacterInventory.h"

#include <algorithm>
#include <utility>

#include "platform/core/Ref.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/math/Quaternion.h"
#include "tillora/core/data/BonusEffectData.h"
#include "tillora/core/data/CharacterData.h"
#include "tillora/core/data/ConstructionData.h"
#include "tillora/core/data/GroupData.h"
#include "tillora/core/data/ItemData.h"
#include "tillora/core/data/PlantData.h"
#include "tillora/core/game/SceneNav.h"
#include "tillora/core/ids/UniqueID.h"
#include "tillora/core/save/InventoryData.h"
#include "tillora/core/save/PlayerCharacterData.h"
#include "tillora/core/save/PlayerData.h"
#include "tillora/core/seams/ItemEffectServices.h"
#include "tillora/core/seams/PlayerAttributeServices.h"
#include "tillora/core/seams/PlayerCharacterServices.h"
#include "tillora/core/seams/PlayerInterfaceServices.h"
#include "tillora/player/character/PlayerCharacter.h"
#include "tillora/player/inventory/InventoryRules.h"
#include "tillora/core/seams/WorldItem.h"
#include "tillora/world/equip/EquipAttach.h"
#include "tillora/core/seams/AudioServices.h"
#include "tillora/player/craft/PlayerCharacterCraft.h"
#include "tillora/world/build/Buildable.h"
#include "tillora/world/characters/Character.h"
#include "tillora/world/objects/Construction.h"
#include "tillora/world/objects/CraftedKinds.h"
#include "tillora/world/plants/Plant.h"

namespace Tillora {

namespace {

std::string NewUID() { return InventoryRules::NewUID(); }

bool RefusesBag(const InventoryData& inventory, const ItemData& item) {
    return InventoryRules::RefusesBag(inventory, item);
}

}  // namespace

void PlayerCharacterInventory::Declare(platform::Declaration<PlayerCharacterInventory>& d) {
    d.Field("inventory_size", &PlayerCharacterInventory::inventory_size)
        .Field("starting_items", &PlayerCharacterInventory::starting_items);
}

// ---- lifecycle

void PlayerCharacterInventory::Awake() {
    // Tried here and again in Start, because the player's number may not be known yet; Register
    // then does nothing and can be repeated.
    Register();
    equip_attachments.clear();
    for (EquipAttach* attach : GetComponentsInChildren<EquipAttach>(true)) equip_attachments.emplace_back(attach);
}

void PlayerCharacterInventory::Start() {
    Register();
    PlayerData* data = PlayerData::Get();
    const int player_id = GetPlayerID();
    if (!data || player_id < 0) return;
    // Asked before the getters below, which may create the record; asked after them, a new player
    // could look like an old one and get no starting items.
    const bool existed = data->HasInventory(player_id);
    auto inventory = GetInventoryData();
    auto equip = GetEquipData();
    // Sizes are written on every start, also over a loaded record, so a changed setting reaches
    // existing saves. The starting items below are given only to a player who had no inventory.
    inventory->size = inventory_size;
    equip->size = equip_size;
    if (existed) return;
    for (const auto& item : starting_items) {
        // One unit for each entry, so an item listed twice is given twice. Empty entries are
        // skipped.
        if (item) inventory->AddItem(item->id, 1, item->durability, NewUID());
    }
}

void PlayerCharacterInventory::Update() { UpdateEquippedVisuals(); }

void PlayerCharacterInventory::OnDestroy() {
    // Leaves the registry first, so that a lookup by player number no longer finds a part that is
    // going away.
    PlayerInventories().Remove(*this);
    registered = false;
    // A visual without attach point to follow would stay behind the character.
    for (const auto& [id, visual] : equipped_items) {
        if (visual.object) world().Destroy(*visual.object);
    }
    equipped_items.clear();
}

// Can be called repeatedly: the flag stops a second entry, and an unknown player number leaves the
// flag unset for a later try.
void PlayerCharacterInventory::Register() {
    if (registered) return;
    const int player_id = GetPlayerID();
    if (player_id < 0) return;
    PlayerInventories().Add(player_id, *this);
    registered = true;
}

// ---- accessors

PlayerCharacterServices* PlayerCharacterInventory::GetCharacter() const {
    return GetComponent<PlayerCharacterServices>();
}

// A PlayerCharacter carries its own number; any other character is looked up in the registry.
// Without a character the answer is -1, which makes the data getters answer null and Register
// wait.
int PlayerCharacterInventory::GetPlayerID() const {
    PlayerCharacterServices* character = GetCharacter();
    if (auto* player = dynamic_cast<PlayerCharacter*>(character)) return player->player_id;
    return character ? PlayerCharacters().IdOf(*character) : -1;
}

// Fetched anew on each call. A load replaces the records, so a caller must not keep the answer
// across one.
std::shared_ptr<InventoryData> PlayerCharacterInventory::GetInventoryData() const {
    const int player_id = GetPlayerID();
    return player_id < 0 ? nullptr : InventoryData::Get(InventoryType::Inventory, player_id);
}

std::shared_ptr<InventoryData> PlayerCharacterInventory::GetEquipData() const {
    const int player_id = GetPlayerID();
    return player_id < 0 ? nullptr : InventoryData::GetEquip(InventoryType::Equipment, player_id);
}

std::shared_ptr<InventoryData> PlayerCharacterInventory::GetBagData() const {
    auto bag = GetBestEquippedBag();
    if (!bag) return nullptr;
    // The contents lie in a separate inventory under the bag's uid, which is why a bag's uid must
    // survive equipping, dropping and picking up. GetItem cannot be null below, since
    // GetBestEquippedBag passes over records without a definition.
    auto inventory = InventoryData::Get(InventoryType::Bag, bag->uid);
    // The bag holds what its definition says, whether or not a bag panel shows it.
    if (inventory) inventory->size = bag->GetItem()->bag_size;
    return inventory;
}

platform::Vector3 PlayerCharacterInventory::CharacterPosition() const {
    PlayerCharacterServices* character = GetCharacter();
    // A rider drops at the animal's position.
    if (auto* player = dynamic_cast<PlayerCharacter*>(character)) return player->GetPosition();
    return character ? character->Position() : transform().position();
}

void PlayerCharacterInventory::CancelSelection() const {
    // A player without a registered interface has no selection to cancel, and the call does
    // nothing.
    if (PlayerInterfaceServices* ui = PlayerInterfaces().Get(GetPlayerID())) ui->CancelSelection();
}

// ---- queries

std::shared_ptr<InventoryItemData> PlayerCharacterInventory::GetBestEquippedBag() const {
    auto equip = GetEquipData();
    if (!equip) return nullptr;
    std::shared_ptr<InventoryItemData> best;
    int best_size = 0;
    for (const auto& [slot, record] : equip->items) {
        // A record without uid has no key to find contents under, so it cannot serve as the bag.
        if (!record || record->uid.empty()) continue;
        const ItemData* item = record->GetItem();
        // Starting from 0 with a strict comparison leaves out items that hold nothing, and among
        // equals the first one met stays. Sizes 10, 20 and 20 give the second record.
        if (item && item->bag_size > best_size) {
            best = record;
            best_size = item->bag_size;
        }
    }
    return best;
}

std::vector<std::shared_ptr<InventoryItemData>> PlayerCharacterInventory::GetAllEquippedBags() const {
    std::vector<std::shared_ptr<InventoryItemData>> bags;
    auto equip = GetEquipData();
    if (!equip) return bags;
    for (const auto& [slot, record] : equip->items) {
        if (!record || record->uid.empty()) continue;
        const ItemData* item = record->GetItem();
        if (item && item->IsBag()) bags.push_back(record);
    }
    return bags;
}

// Adds up the three places that UseItem spends from, so 3 in the main inventory, 1 equipped and 2
// in the bag make 6. Only the best bag is read; contents of a second equipped bag do not count.
int PlayerCharacterInventory::CountItem(const ItemData* item) const {
    if (!item) return 0;
    int count = 0;
    if (auto inventory = GetInventoryData()) count += inventory->CountItem(item->id);
    if (auto equip = GetEquipData()) count += equip->CountItem(item->id);
    if (auto bag = GetBagData()) count += bag->CountItem(item->id);
    return count;
}

// A quantity of zero is met even by a null item, which counts as 0.
bool PlayerCharacterInventory::HasItem(const ItemData* item, int quantity) const {
    return CountItem(item) >= quantity;
}

int PlayerCharacterInventory::CountItemInGroup(const GroupData* group) const {
    int count = 0;
    if (auto inventory = GetInventoryData()) count += inventory->CountItemInGroup(group);
    if (auto equip = GetEquipData()) count += equip->CountItemInGroup(group);
    if (auto bag = GetBagData()) count += bag->CountItemInGroup(group);
    return count;
}

bool PlayerCharacterInventory::HasItemInGroup(const GroupData* group, int quantity) const {
    return CountItemInGroup(group) >= quantity;
}

std::shared_ptr<InventoryItemData> PlayerCharacterInventory::GetFirstItemInGroup(const GroupData* group) const {
    // The order decides which record is found when several places hold the group: main inventory,
    // then equipment, then bag.
    for (const auto& inventory : {GetInventoryData(), GetEquipData(), GetBagData()}) {
        if (!inventory) continue;
        if (auto record = inventory->GetFirstItemInGroup(group)) return record;
    }
    return nullptr;
}

// Free equipment slots are no answer here, since they take only items made for them.
bool PlayerCharacterInventory::HasEmptySlot() const {
    auto inventory = GetInventoryData();
    if (inventory && inventory->HasEmptySlot()) return true;
    auto bag = GetBagData();
    return bag && bag->HasEmptySlot();
}

bool PlayerCharacterInventory::CanTakeItem(const ItemData* item, int quantity) const {
    return GetValidInventory(item, quantity) != nullptr;
}

// Answers the first inventory that can hold the whole quantity, which is not split. If the main
// inventory has room for 5 and the bag for 5, a request for 8 answers null.
std::shared_ptr<InventoryData> PlayerCharacterInventory::GetValidInventory(const ItemData* item, int quantity) const {
    if (!item) return nullptr;
    auto inventory = GetInventoryData();
    if (inventory && inventory->CanTakeItem(item->id, quantity)) return inventory;
    auto bag = GetBagData();
    if (bag && bag->CanTakeItem(item->id, quantity)) return bag;
    return nullptr;
}

// Unlike GetValidInventory, this may answer an inventory without room, so the caller must still
// test CanTakeItem. A bag item stays with the main inventory even when that is full, because it
// may not go into a bag.
std::shared_ptr<InventoryData> PlayerCharacterInventory::TakeInventory(const ItemData* item, int quantity) const {
    auto inventory = GetInventoryData();
    if (!item || !inventory || inventory->CanTakeItem(item->id, quantity) || item->IsBag()) return inventory;
    auto bag = GetBagData();
    return bag ? bag : inventory;
}

// ---- picking up

void PlayerCharacterInventory::TakeItem(std::shared_ptr<WorldItem> item) {
    if (!item || !item->Exists()) return;
    auto inventory = TakeInventory(item->Data(), item->Quantity());
    // The local shared pointer keeps the record alive while the call works with the bare one.
    TakeItem(inventory.get(), std::move(item));
}

void PlayerCharacterInventory::TakeItem(InventoryData* inventory, std::shared_ptr<WorldItem> item) {
    PlayerCharacterServices* character = GetCharacter();
    if (!inventory || !item || !item->Exists() || !character || character->IsInAction()) return;
    const ItemData* data = item->Data();
    // Tested before the action so that the player does not reach for something that cannot be
    // taken. CompleteTake tests again when the action ends.
    if (!data || RefusesBag(*inventory, *data) || !inventory->CanTakeItem(data->id, item->Quantity())) return;
    character->FaceToward(item->Position());
    // Raised when the reach begins: listeners cannot rely on the item being in the inventory yet,
    // and the take may still come to nothing.
    onTakeItem.Invoke(*item);
    // The inventory is found again by its uid when the action ends: a load meanwhile replaces it.
    const InventoryType type = inventory->type;
    const std::string uid = inventory->uid;
    platform::Ref<PlayerCharacterInventory> self(this);
    character->TriggerAction(take_duration, [self, item, type, uid] {
        PlayerData* save = PlayerData::Get();
        // The existence of the uid is asked first, so that a save which does not know this
        // inventory ends the take instead of being asked to supply one.
        if (!self || !save || !save->HasInventory(uid)) return;
        self->CompleteTake(*save->GetInventory(type, uid), *item);
    });
}

void PlayerCharacterInventory::AutoTakeItem(std::shared_ptr<WorldItem> item) {
    if (!item || !item->Exists()) return;
    auto inventory = TakeInventory(item->Data(), item->Quantity());
    AutoTakeItem(inventory.get(), std::move(item));
}

// Takes at once, without turning the player, starting an action or raising onTakeItem. It is still
// refused while another action runs.
void PlayerCharacterInventory::AutoTakeItem(InventoryData* inventory, std::shared_ptr<WorldItem> item) {
    PlayerCharacterServices* character = GetCharacter();
    if (!inventory || !item || !item->Exists() || !character || character->IsInAction()) return;
    const ItemData* data = item->Data();
    if (!data || RefusesBag(*inventory, *data) || !inventory->CanTakeItem(data->id, item->Quantity())) return;
    CompleteTake(*inventory, *item);
}

void PlayerCharacterInventory::CompleteTake(InventoryData& inventory, WorldItem& item) {
    // Tested again: an automatic pick-up or another player may have taken it meanwhile.
    if (!item.Exists()) return;
    const ItemData* data = item.Data();
    const int quantity = item.Quantity();
    if (!data || RefusesBag(inventory, *data) || !inventory.CanTakeItem(data->id, quantity)) return;
    PlayerData* save = PlayerData::Get();
    std::string uid = item.UID();
    auto dropped = save && !uid.empty() ? save->GetDroppedItem(uid) : nullptr;
    // The dropped record remembers wear: a tool dropped with 40 of 100 durability comes back with
    // 40. An item that has no such record starts with the value of its definition.
    const float durability = dropped ? dropped->durability : data->durability;
    // A stack needs its own uid: a bag keeps its contents under it.
    if (uid.empty()) uid = NewUID();
    const int slot = inventory.AddItem(data->id, quantity, durability, uid);
    // With no slot found, the object and its dropped record both stay in the world, so nothing is
    // lost.
    if (slot < 0) return;
    if (ItemEffectServices* effects = ItemEffects()) effects->TakeItem(item.Position(), *data, inventory, slot);
    // The world object goes only after the stack has its slot.
    item.Take();
    // The record must go along with the object, or the item would appear again on the next load
    // although it was taken.
    if (save && dropped) save->RemoveDroppedItem(dropped->uid);
}

// ---- gaining

void PlayerCharacterInventory::GainItem(const ItemData* item, int quantity) {
    GainItem(item, quantity, transform().position());
}

// The source position only serves the take effect. An item that does not fit is dropped at the
// character's position, not there.
void PlayerCharacterInventory::GainItem(const ItemData* item, int quantity, const platform::Vector3& source_pos) {
    if (!item) return;
    auto inventory = TakeInventory(item, quantity);
    GainItem(inventory.get(), item, quantity, source_pos);
}

void PlayerCharacterInventory::GainItem(InventoryData* inventory, const ItemData* item, int quantity) {
    GainItem(inventory, item, quantity, transform().position());
}

void PlayerCharacterInventory::GainItem(InventoryData* inventory, const ItemData* item, int quantity,
                                        const platform::Vector3& source_pos) {
    if (!item || !inventory || quantity <= 0) return;
    // The quantity is kept together: with room for 3 of 5 units, all 5 go into the world.
    if (RefusesBag(*inventory, *item) || !inventory->CanTakeItem(item->id, quantity)) {
        DropIntoWorld(*item, quantity, item->durability, NewUID());
        return;
    }
    if (inventory->type == InventoryType::Equipment) {
        auto equip = GetEquipData();
        // The call below chooses its inventory through TakeInventory, which answers the main
        // inventory or the bag and not the equipment, so it does not come back to this branch.
        if (!equip || item->equip_slot == EquipSlot::None) {
            // Nothing can show an item equipped in no slot: it goes where any gain goes.
            if (item->equip_slot == EquipSlot::None) GainItem(item, quantity);
            return;
        }
        // What was equipped there is put back among the player's items, not thrown away.
        auto replaced = equip->GetEquippedItem(item->equip_slot);
        equip->EquipItem(item->equip_slot, item->id, item->durability, NewUID());
        if (ItemEffectServices* effects = ItemEffects())
            effects->TakeItem(source_pos, *item, *equip, static_cast<int>(item->equip_slot));
        const ItemData* old = replaced ? replaced->GetItem() : nullptr;
        if (!old) return;
        // Chosen after the new item is equipped: if the old item was the bag in use, GetBagData
        // now looks at what is worn instead of it.
        auto target = TakeInventory(old, 1);
        if (target && !RefusesBag(*target, *old) && target->CanTakeItem(old->id, 1)) {
            // Wear and uid are kept, since a replaced bag finds its contents again only under its
            // old uid.
            target->AddItem(old->id, 1, replaced->durability, replaced->uid);
        } else {
            DropIntoWorld(*old, 1, replaced->durability, replaced->uid);
        }
        return;
    }
    const int slot = inventory->AddItem(item->id, quantity, item->durability, NewUID());
    if (ItemEffectServices* effects = ItemEffects(); effects && slot >= 0) effects->TakeItem(source_pos, *item, *inventory, slot);
}

// Writes the save record and then makes the object that shows it. The answer is null without a
// save, for an empty quantity or for an item that cannot be dropped, so callers must allow for
// that.
platform::SceneObject* PlayerCharacterInventory::DropIntoWorld(const ItemData& item, int quantity, float durability,
                                                               const std::string& uid) {
    PlayerData* save = PlayerData::Get();
    if (!save || quantity <= 0) return nullptr;
    if (!item.CanBeDropped()) {
        // A record without an object to show it would come back as nothing on every load.
        platform::Log::Warning("Item " + item.id + " has no world template and was lost.");
        return nullptr;
    }
    const platform::Vector3 pos = CharacterPosition();
    const std::string record_uid = uid.empty() ? NewUID() : uid;
    // Record and object get the same uid. Through it CompleteTake finds the stored durability and
    // removes the record when the object is picked up.
    save->AddDroppedItem(item.id, SceneNav::GetCurrentScene(), Vector3Data(pos), quantity, durability, record_uid);
    return CraftedKinds::CreateItem(item, pos, quantity, durability, record_uid);
}

// ---- consuming

void PlayerCharacterInventory::UseItem(InventoryData* inventory, const ItemData* item, int quantity) {
    if (!inventory || !item || quantity <= 0) return;
    // Containers come back for the units that were really there.
    const int used = std::min(quantity, inventory->CountItem(item->id));
    // Removal comes before the containers are added, so a slot emptied here can take them. Asking
    // for 5 with 3 present gives back 3 containers.
    inventory->RemoveItem(item->id, quantity);
    if (item->container_data && used > 0) {
        inventory->AddItem(item->container_data->id, used, item->container_data->durability, NewUID());
    }
}

void PlayerCharacterInventory::UseItem(const ItemData* item, int quantity) {
    if (!item) return;
    // Each unit searches afresh, so the spending can cross inventories: 3 units may come as 2 from
    // the main inventory and 1 from the bag. Units that are found nowhere are skipped without a
    // sign, so callers who need the full amount check HasItem first.
    for (int unit = 0; unit < quantity; ++unit) {
        for (const auto& inventory : {GetInventoryData(), GetEquipData(), GetBagData()}) {
            if (inventory && inventory->HasItem(item->id, 1)) {
                UseItem(inventory.get(), item, 1);
                break;
            }
        }
    }
}

// Removing is the same as using, so containers come back here too.
void PlayerCharacterInventory::RemoveItem(const ItemData* item, int quantity) { UseItem(item, quantity); }

void PlayerCharacterInventory::UseItemInGroup(InventoryData* inventory, const GroupData* group, int quantity) {
    if (!inventory || !group) return;
    // Amounts are noted first and spent after the loop, because UseItem removes and adds records
    // in the very collection being walked.
    std::vector<std::pair<const ItemData*, int>> noted;
    int remaining = quantity;
    for (const auto& [slot, record] : inventory->items) {
        if (remaining <= 0) break;
        if (!record || record->quantity <= 0) continue;
        const ItemData* item = record->GetItem();
        if (!item || !item->HasGroup(group)) continue;
        // With 4 asked, a stack of 3 and then a stack of 2 of the group give 3 and 1.
        const int amount = std::min(remaining, record->quantity);
        // Several stacks of one item are added together, so each item is used once with its total.
        auto it = std::find_if(noted.begin(), noted.end(), [item](const auto& n) { return n.first == item; });
        if (it == noted.end()) {
            noted.emplace_back(item, amount);
        } else {
            it->second += amount;
        }
        remaining -= amount;
    }
    // UseItem removes by item and not by slot, so the stacks that shrink need not be the ones that
    // were noted.
    for (const auto& [item, amount] : noted) UseItem(inventory, item, amount);
}

void PlayerCharacterInventory::UseItemInGroup(const GroupData* group, int quantity) {
    if (!group) return;
    // Goes unit by unit like UseItem, so a group can be paid with different items from different
    // inventories. A shortage again leaves the rest unpaid without a sign.
    for (int unit = 0; unit < quantity; ++unit) {
        for (const auto& inventory : {GetInventoryData(), GetEquipData(), GetBagData()}) {
            if (inventory && inventory->HasItemInGroup(group, 1)) {
                UseItemInGroup(inventory.get(), group, 1);
                break;
            }
        }
    }
}

// ---- one slot

void PlayerCharacterInventory::EatItem(int slot) { EatItem(GetInventoryData().get(), slot); }

void PlayerCharacterInventory::EatItem(InventoryData* inventory, int slot) {
    if (!inventory) return;
    auto record = inventory->GetItem(slot);
    const ItemData* item = record ? record->GetItem() : nullptr;
    if (!item || item->type != ItemType::Consumable || record->quantity <= 0) return;
    // The unit leaves first, which can free the slot that the container needs.
    inventory->RemoveItemAt(slot, 1);
    if (item->container_data) {
        inventory->AddItem(item->container_data->id, 1, item->container_data->durability, NewUID());
    }
    // Eating also ends the player's sleep.
    if (auto* player = dynamic_cast<PlayerCharacter*>(GetCharacter())) player->StopSleep();
    const int player_id = GetPlayerID();
    // A character without an attribute part still eats the item, only without these gains.
    if (PlayerAttributeServices* attributes = PlayerAttributes().Get(player_id)) {
        attributes->AddAttribute(AttributeType::Health, static_cast<float>(item->eat_hp));
        attributes->AddAttribute(AttributeType::Energy, static_cast<float>(item->eat_energy));
        attributes->AddAttribute(AttributeType::Hunger, static_cast<float>(item->eat_hunger));
        attributes->AddAttribute(AttributeType::Thirst, static_cast<float>(item->eat_thirst));
        attributes->AddAttribute(AttributeType::Happiness, static_cast<float>(item->eat_happiness));
    }
    // Timed bonuses are kept in the player's save record, so without a number or a save they are
    // left out, while the item is already eaten.
    if (player_id < 0 || !PlayerData::Get()) return;
    auto character_data = PlayerCharacterData::Get(player_id);
    // All bonuses of one item share its eat_bonus_duration. Empty entries are skipped.
    for (const auto& bonus : item->eat_bonus) {
        if (bonus && character_data) character_data->AddTimedBonus(bonus->type, bonus->value, item->eat_bonus_duration);
    }
}

void PlayerCharacterInventory::DropItem(int slot) { DropItem(GetInventoryData().get(), slot); }

void PlayerCharacterInventory::DropItem(InventoryData* inventory, int slot) {
    if (!inventory) return;
    auto record = inventory->GetItem(slot);
    const ItemData* item = record ? record->GetItem() : nullptr;
    if (!item || record->quantity <= 0) return;
    if (item->CanBeDropped()) {
        // A copy, because removing the whole stack may discard the record whose durability and uid
        // are needed next.
        const InventoryItemData stack = *record;
        inventory->RemoveItemAt(slot, stack.quantity);
        // The stack keeps its uid, so a dropped bag still leads to its contents when it is picked
        // up again.
        platform::SceneObject* dropped = DropIntoWorld(*item, stack.quantity, stack.durability, stack.uid);
        CancelSelection();
        // Listeners may receive null, as DropIntoWorld makes no object without a save.
        onDropItem.Invoke(dropped);
    } else if (item->CanBeBuilt()) {
        // An item with no dropped form but something to build is placed instead, and then only one
        // unit leaves the stack.
        BuildItem(inventory, slot);
    }
}

void PlayerCharacterInventory::BuildItem(int slot) { BuildItem(GetInventoryData().get(), slot); }

void PlayerCharacterInventory::BuildItem(InventoryData* inventory, int slot) {
    if (!inventory) return;
    auto record = inventory->GetItem(slot);
    const ItemData* item = record ? record->GetItem() : nullptr;
    if (!item || record->quantity <= 0) return;
    PlayerCharacterServices* character = GetCharacter();
    const platform::Vector3 pos = CharacterPosition();
    const platform::Vector3 facing = character ? character->Facing() : transform().forward();
    // Read before the unit leaves: a slot of one has no record afterwards.
    const float durability = record->durability;
    // The unit leaves the slot only once the world made the object.
    platform::SceneObject* built = nullptr;
    // An item with several definitions builds only the first one set, in the order construction,
    // plant, character.
    if (item->construction_data) {
        // The offset along the facing direction places it in front: from x = 2, facing along x,
        // this gives x = 3. It matters only for a body without a crafting part, since the crafting
        // part chooses the place itself.
        built = BuildConstruction(*item->construction_data, pos + facing * 1.0f);
        if (built) {
            inventory->RemoveItemAt(slot, 1);
            UniqueID* id = built->GetComponent<UniqueID>();
            PlayerData* save = PlayerData::Get();
            // The new object's unique id leads to its save record, which takes over the wear of
            // the item that was placed.
            auto constructed = id && save ? save->GetConstructed(id->unique_id) : nullptr;
            if (constructed && item->HasDurability()) constructed->durability = durability;
        }
    } else if (item->plant_data) {
        built = BuildPlant(*item->plant_data, pos + facing * 0.4f);
        if (built) inventory->RemoveItemAt(slot, 1);
    } else if (item->character_data) {
        built = BuildCharacter(*item->character_data, pos + facing * 0.8f);
        if (built) inventory->RemoveItemAt(slot, 1);
    }
    const Buildable* buildable = built ? built->GetComponent<Buildable>() : nullptr;
    if (AudioServices* audio = Audio(); audio && buildable && buildable->build_audio) {
        audio->PlaySFX("craft", buildable->build_audio, 0.8f, true);
    }
    // The selection is cancelled even when nothing could be built.
    CancelSelection();
}

// The crafting part makes what a slot builds, at no cost; a body without one has the world's
// kinds make it where the slot asks.
platform::SceneObject* PlayerCharacterInventory::BuildConstruction(const ConstructionData& data,
                                                                   const platform::Vector3& pos) {
    if (PlayerCharacterCraft* craft = GetComponent<PlayerCharacterCraft>()) {
        // With false, no recipe cost is tested or paid: the unit that BuildItem takes from the
        // slot is the payment.
        Construction* made = craft->CraftConstruction(&data, false);
        return made ? &made->gameObject() : nullptr;
    }
    return CraftedKinds::CreateConstruction(data, pos);
}

platform::SceneObject* PlayerCharacterInventory::BuildPlant(const PlantData& data, const platform::Vector3& pos) {
    if (PlayerCharacterCraft* craft = GetComponent<PlayerCharacterCraft>()) {
        // Stage 0 is passed on both paths, so a plant begins at the same stage with or without a
        // crafting part.
        Plant* made = craft->CraftPlant(&data, 0, false);
        return made ? &made->gameObject() : nullptr;
    }
    return CraftedKinds::CreatePlant(data, pos, 0);
}

platform::SceneObject* PlayerCharacterInventory::BuildCharacter(const CharacterData& data,
                                                                const platform::Vector3& pos) {
    if (PlayerCharacterCraft* craft = GetComponent<PlayerCharacterCraft>()) {
        Character* made = craft->CraftCharacter(&data, false);
        return made ? &made->gameObject() : nullptr;
    }
    return CraftedKinds::CreateCharacter(data, pos, platform::Quaternion::Euler(0, 180, 0));
}

// ---- moving records

void PlayerCharacterInventory::SwapItems(InventoryData* first, int first_slot, InventoryData* second, int second_slot) {
    PlayerData* save = PlayerData::Get();
    // A slot swapped with itself changes nothing and ends here.
    if (!save || !first || !second || (first == second && first_slot == second_slot)) return;
    // An equip slot holds one item made for it: a swap there equips or unequips by those rules.
    if (first->type == InventoryType::Equipment || second->type == InventoryType::Equipment) {
        SwapWithEquipment(*first, first_slot, *second, second_slot);
        return;
    }
    // A slot the inventory cannot show would hide what moved into it.
    auto holds = [](const InventoryData& inventory, int slot) { return slot >= 0 && slot < inventory.size; };
    // With a size of 10 the slots 0 to 9 pass. One slot outside its range stops the whole swap, so
    // neither item moves.
    if (!holds(*first, first_slot) || !holds(*second, second_slot)) return;
    save->SwapInventoryItems(*first, first_slot, *second, second_slot);
}

void PlayerCharacterInventory::CombineItems(InventoryData* first, int first_slot, InventoryData* second,
                                            int second_slot) {
    PlayerData* save = PlayerData::Get();
    // Combining a slot with itself would count one stack as two, so it is turned away.
    if (!save || !first || !second || (first == second && first_slot == second_slot)) return;
    auto from = first->GetItem(first_slot);
    auto onto = second->GetItem(second_slot);
    if (!from || !onto || from->item_id != onto->item_id) return;
    // The two stacks join completely or not at all. With an inventory_max of 20, 12 and 8 combine,
    // while 12 and 9 both stay as they are.
    const ItemData* item = from->GetItem();
    // Two bags in one stack would keep one uid, and the other's contents with it would be lost.
    if (!item || item->IsBag() || item->inventory_max < from->quantity + onto->quantity) return;
    save->CombineInventoryItems(*first, first_slot, *second, second_slot);
}

// ---- the seam

bool PlayerCharacterInventory::CanTakeItem(const ItemData& item, int quantity) const {
    return CanTakeItem(&item, quantity);
}

InventoryData* PlayerCharacterInventory::ValidInventory(const ItemData& item, int quantity) {
    // The caller does not own the answer: it is valid only while the save holds the record, so it
    // should be used at once. Null means that neither inventory can hold the whole quantity.
    return GetValidInventory(&item, quantity).get();
}

int PlayerCharacterInventory::CountItem(const ItemData& item) const { return CountItem(&item); }

void PlayerCharacterInventory::GainItem(const ItemData& item, int quantity, const platform::Vector3& source) {
    GainItem(&item, quantity, source);
}

void PlayerCharacterInventory::GainItem(InventoryData& inventory, const ItemData& item, int quantity) {
    GainItem(&inventory, &item, quantity);
}

// Despite sharing its name with the pick-up, this form takes the item away from the player,
// containers coming back as in UseItem.
void PlayerCharacterInventory::TakeItem(const ItemData& item, int quantity) { UseItem(&item, quantity); }

void PlayerCharacterInventory::EquipItem(InventoryData& inventory, int slot) { EquipItem(&inventory, slot); }

void PlayerCharacterInventory::EatItem(InventoryData& inventory, int slot) { EatItem(&inventory, slot); }

void PlayerCharacterInventory::DropItem(InventoryData& inventory, int slot) { DropItem(&inventory, slot); }

void PlayerCharacterInventory::CombineItems(InventoryData& first, int first_slot, InventoryData& second,
                                            int second_slot) {
    CombineItems(&first, first_slot, &second, second_slot);
}

}  // namespace Tillora
