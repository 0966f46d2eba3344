/*
 * Ties a chest to the inventory kept under its uid. Start fills that inventory only when none
 * exists for the uid, drawing loot through a replaceable random source, and OpenStorage asks the
 * player's interface to show it by the same uid. The component holds no items itself, so without a
 * uid nothing is filled and opening only logs an error.
 */
#include "tillora/world/stations/Storage.h"

#include <algorithm>
#include <utility>

#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "tillora/core/actions/ActionRules.h"
#include "tillora/core/data/ItemData.h"
#include "tillora/core/data/LootData.h"
#include "tillora/core/ids/UniqueID.h"
#include "tillora/core/save/InventoryData.h"
#include "tillora/core/seams/PlayerInterfaceServices.h"
#include "tillora/world/stations/StationRules.h"

namespace Tillora {

std::vector<Storage*> Storage::storage_list;

namespace {
constexpr int kUIDMin = 11;
constexpr int kUIDMax = 17;

// A function-local static is built on first use, so the source can be set or read without
// depending on the order of static initialisation.
std::function<float()>& RandomSource() {
    static std::function<float()> source;
    return source;
}

float Draw() { return RandomSource() ? RandomSource()() : platform::Random::Value(); }
}  // namespace

void Storage::Awake() {
    if (!listed) storage_list.push_back(this);
    listed = true;
    unique_id = GetComponent<UniqueID>();
}

void Storage::OnDestroy() {
    if (listed) std::erase(storage_list, this);
    listed = false;
}

void Storage::Start() {
    const std::string uid = GetUID();
    if (uid.empty() || InventoryData::Exists(uid)) return;   // a chest is filled once per uid
    if (auto inventory = InventoryData::Get(InventoryType::Storage, uid)) FillStartingItems(*inventory);
}

void Storage::FillStartingItems(InventoryData& inventory) const {
    for (const AssetRef<SData>& entry : starting_items) {
        const SData* data = entry.get();
        // A dynamic_cast of null gives null, so an empty entry falls through both branches and is
        // skipped.
        if (const auto* item = dynamic_cast<const ItemData*>(data)) {
            inventory.AddItem(item->id, 1, item->durability, UniqueID::GenerateUniqueID(kUIDMin, kUIDMax));
        } else if (const auto* loot = dynamic_cast<const LootData*>(data)) {
            const ItemData* looted = loot->item.get();
            // A loot entry without an item makes no draw, so it does not shift the draws of later
            // entries. With a probability of 0.3, a draw of 0.3 adds the full quantity and 0.31
            // adds nothing.
            if (looted && LootPasses(*loot, Draw())) {
                inventory.AddItem(looted->id, loot->quantity, looted->durability,
                                  UniqueID::GenerateUniqueID(kUIDMin, kUIDMax));
            }
        }
    }
}

// The draw includes both ends: without the first test a probability of 0 would pass on r = 0.
bool Storage::LootPasses(const LootData& loot, float r) { return loot.probability > 0 && r <= loot.probability; }

void Storage::SetRandomSource(std::function<float()> source) { RandomSource() = std::move(source); }

void Storage::OpenStorage(PlayerCharacterServices& player) {
    const std::string uid = GetUID();
    if (uid.empty()) {
        StationRules::LogMissingUID("storage");
        return;
    }
    PlayerInterfaceServices* ui = PlayerInterfaces().Get(ActionRules::PlayerIdOf(player));
    // One warning serves two cases: the player has no interface, or the interface answers that it
    // could not show the storage.
    if (!ui || !ui->ShowStorage(player, uid, storage_size)) {
        platform::Log::Warning("No storage panel to show the storage " + uid);
    }
}

std::string Storage::GetUID() const {
    const UniqueID* id = unique_id.get();
    return id ? id->unique_id : std::string();
}

Storage* Storage::GetNearest(const platform::Vector3& pos, float range) {
    return StationRules::Nearest(storage_list, pos, range);
}

}  // namespace Tillora
