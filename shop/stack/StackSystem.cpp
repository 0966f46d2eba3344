/*
 * Keeps the carried items in step in three places: the stack list, the grid cells they sit on and
 * stackData, the record written to file. Activate restores the saved record once, and until then
 * pick-ups are refused. After that LoadObject adds on top and TakeOut removes from any position,
 * each saving the record. Entry i of the record has to describe item i of the stack, because
 * TakeOut erases both by the same position.
 */
#include "shop/stack/StackSystem.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "platform/content/Declaration.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/storage/Files.h"
#include "platform/storage/PersistentData.h"
#include "shop/data/DataManager.h"
#include "shop/GameManager.h"
#include "shop/grid/GridSystem.h"
#include "shop/presentation/ItemPanel.h"
#include "shop/stack/LerpObject.h"
#include "shop/stack/PoolingSystem.h"
#include "shop/stack/StackableObject.h"

using platform::Log;
using platform::SceneObject;

namespace {

constexpr float kPickUpSeconds = 0.3f;

// Joins the item to the one below in both directions and makes it the new last. With no last item
// it simply becomes the start of the chain.
void Link(platform::Ref<StackableObject>& last, StackableObject& item) {
    if (StackableObject* below = last.get()) {
        below->nextObject = &item;
        item.prevObject = below;
    }
    last = &item;
}

}  // namespace

// Writes an object with one list, "stacks", holding the types as plain numbers from the bottom to
// the top.
void to_json(nlohmann::ordered_json& json, const StackSystem::StackData& data) {
    nlohmann::ordered_json stacks = nlohmann::ordered_json::array();
    for (StackType type : data.stacks) stacks.push_back(static_cast<std::int32_t>(type));
    json = nlohmann::ordered_json::object();
    json["stacks"] = std::move(stacks);
}

// Throws on malformed data, which Activate catches to start with an empty stack. A missing or null
// list is accepted as empty. Numbers that fit but have no template pass here and are dropped by
// Activate.
void from_json(const nlohmann::ordered_json& json, StackSystem::StackData& data) {
    if (!json.is_object()) throw std::runtime_error("the stack record is not a JSON object");
    data.stacks.clear();
    auto it = json.find("stacks");
    if (it == json.end() || it->is_null()) return;
    if (!it->is_array()) throw std::runtime_error("\"stacks\" is not a list");
    for (const auto& entry : *it) {
        if (!entry.is_number_integer()) throw std::runtime_error("an entry of \"stacks\" is not an integer");
        // Read in a wider type first, so that 3000000000 is refused instead of wrapping round to
        // some other type.
        const auto value = entry.get<long long>();
        if (value < INT32_MIN || value > INT32_MAX) throw std::runtime_error("an entry of \"stacks\" is out of range");
        data.stacks.push_back(static_cast<StackType>(static_cast<std::int32_t>(value)));
    }
}

std::string StackSystem::Folder() const {
    DataManager* manager = DataManager::Instance();
    return manager ? manager->basePath : platform::PersistentData::Path();
}

void StackSystem::Save() {
    try {
        if (DataManager* manager = DataManager::Instance()) {
            manager->SaveData(stackData, stackDataName);
        } else {
            DataManager::Save(platform::PersistentData::Path(), stackData, stackDataName);
        }
    } catch (const std::exception&) {
        // Logged by the data manager; the carried stack stays as it is and the next change writes again.
    }
}

void StackSystem::ShowCount(StackType stackType) const {
    GameManager* hub = GameManager::Instance.get();
    if (!hub) return;
    if (ItemPanel* panel = hub->itemPanel.get()) panel->SetText(stackType, CountOf(stackType));
}

// Counts the live items in the list rather than the record; each match adds 1, and an empty handle
// adds 0.
int StackSystem::CountOf(StackType stackType) const {
    int count = 0;
    for (const auto& item : stack.items) count += item && item->stackType == stackType;
    return count;
}

void StackSystem::Start() { Activate(); }

void StackSystem::Activate() {
    if (restored_) return;
    restored_ = true;  // a nested or second call must not place the items again
    // A grid on the same object takes precedence over the one set in the field.
    if (GridSystem* own = GetComponent<GridSystem>()) gridSystem = own;

    const std::string path = Folder() + "/" + stackDataName;
    try {
        std::optional<StackData> saved;
        // With no file, or an empty one, stackData keeps the value it already has; that value is
        // written out and then restored like a saved one.
        if (platform::Files::Exists(path)) {
            saved = DataManager::Instance() ? DataManager::Instance()->LoadData<StackData>(stackDataName)
                                            : DataManager::Load<StackData>(Folder(), stackDataName);
            if (!saved) Log::Warning("StackSystem: the stack file \"" + path + "\" is empty; it counts as missing");
        }
        if (saved) {
            stackData = *saved;
        } else {
            Save();
        }
    } catch (const std::exception&) {
        // Logged by the data manager: the stack starts empty and the file is written over at the next change.
        stackData.stacks.clear();
        return;
    }

    GameManager* hub = GameManager::Instance.get();
    PoolingSystem* pool = hub ? hub->poolingSystem.get() : nullptr;
    GridSystem* grid = gridSystem.get();
    // This check is what allows the loop below to use the pool untested: without a pool, it runs
    // over an empty list. The list is cleared in memory only, so the file keeps its entries until
    // the next save.
    if (!stackData.stacks.empty() && (!pool || !grid)) {
        Log::Error(std::string("StackSystem: no ") + (pool ? "grid" : "pool") + " to restore \"" + stackDataName +
                   "\"; the carried stack starts empty");
        stackData.stacks.clear();
        return;
    }

    // The smaller of the carrying limit and the free cells. With a capacity of 10 and 12 cells, an
    // index of 0 leaves room for 10 items, an index of 5 for 7.
    const int room = grid ? std::min(capacity, grid->CellCount() - grid->index) : 0;
    std::vector<StackType> placed;
    int overflow = 0;
    for (StackType type : stackData.stacks) {
        // Tested before the room, so an entry that cannot be made is not counted as overflow.
        if (!pool->HasTemplate(type)) {
            Log::Warning("StackSystem: dropped the entry " + std::to_string(static_cast<int>(type)) + " of \"" +
                         stackDataName + "\": the pool has no template for that type");
            continue;
        }
        if (static_cast<int>(placed.size()) >= room) {
            ++overflow;
            continue;
        }
        StackableObject* item = pool->PopObject(type);
        // An item the pool could not make is left out of the placed list, so it uses up no room.
        if (!item) continue;
        LoadObjectStart(*item);
        placed.push_back(type);
    }
    if (overflow > 0) {
        Log::Warning("StackSystem: \"" + stackDataName + "\" lists " + std::to_string(overflow) +
                     " more items than the stack holds; they are dropped");
    }
    // Entries that were dropped must leave the record too, or its positions would no longer match
    // the stack. The file takes this shorter list at the next save.
    stackData.stacks = std::move(placed);

    // Shows every listed type, including those with a count of zero.
    for (StackType type :
         {StackType::WoolPack, StackType::TShirt, StackType::Dress, StackType::Pants, StackType::Skirt}) {
        ShowCount(type);
    }
}

// Places a restored item straight on its cell. Unlike LoadObject it neither flies the item nor
// touches the record or the file, since Activate is still reading that record.
void StackSystem::LoadObjectStart(StackableObject& stackableObject) {
    GridSystem* grid = gridSystem.get();
    SceneObject* cell = grid ? grid->GetTransform(true) : nullptr;
    if (!cell) {
        Log::Warning("StackSystem: no cell left for " + stackableObject.gameObject().name);
        return;
    }
    // TryPickUp accepts only the tag "StackableObject", so a carried item cannot be picked up
    // again.
    stackableObject.gameObject().tag = "Untagged";
    stack.Push(&stackableObject);
    Link(lastStackableObject, stackableObject);
    ++currentCapacity;
    stackableObject.transform().SetParent(&cell->transform(), true);
    stackableObject.transform().SetLocalPosition(platform::Vector3::zero);
    stackableObject.transform().SetLocalScale(stackableObject.stackScale);
}

// Checks everything a pick-up needs: the tag, no flight holding the stack, the restore done and
// capacity left. LoadObject does not test the tag, stackActive or the capacity, so a direct caller
// has to.
bool StackSystem::TryPickUp(StackableObject& item) {
    if (!item.gameObject().CompareTag("StackableObject") || !stackActive || !restored_ ||
        currentCapacity >= capacity) {
        return false;
    }
    LoadObject(item);
    // LoadObject returns nothing and may find no cell, so being in the stack is the proof of
    // success.
    return stack.IndexOf(&item) >= 0;
}

void StackSystem::LoadObject(StackableObject& stackableObject) {
    if (!restored_) {
        // Loading before the restore would write a file without the saved items.
        Log::Warning("StackSystem: " + stackableObject.gameObject().name + " offered before the stack was restored");
        return;
    }
    // A second offer of the same item would take another cell and write a second entry.
    if (stack.IndexOf(&stackableObject) >= 0) return;
    GridSystem* grid = gridSystem.get();
    // The cell is asked for before anything changes, so when there is none the item, the record
    // and the file stay as they were.
    SceneObject* cell = grid ? grid->GetTransform(true) : nullptr;
    if (!cell) {
        Log::Warning("StackSystem: no cell left for " + stackableObject.gameObject().name);
        return;
    }
    stackableObject.DeActivate();
    stackableObject.gameObject().tag = "Untagged";
    // The count, the list and the record grow together before the save, so the file already
    // includes this item while it is still flying.
    ++currentCapacity;
    stack.Push(&stackableObject);
    stackData.stacks.push_back(stackableObject.stackType);
    Save();
    stackableObject.transform().SetParent(&cell->transform(), true);
    if (LerpObject* flight = stackableObject.lerpObject.get()) {
        // The item is its own start, so it moves on from wherever it is at each frame. The cell is
        // read every frame too, so the flight follows a moving stack.
        flight->Lerp(stackableObject.gameObject(), *cell, stackableObject.stackScale, kPickUpSeconds);
    } else {
        stackableObject.transform().SetLocalPosition(platform::Vector3::zero);
        stackableObject.transform().SetLocalScale(stackableObject.stackScale);
    }
    ShowCount(stackableObject.stackType);
}

// Searches from the bottom. In a stack of WoolPack, TShirt, WoolPack, a request for WoolPack takes
// position 0 and the other two move down one place.
StackableObject* StackSystem::UnloadObject(StackType stackType) {
    int position = -1;
    for (int i = 0; i < stack.Count(); ++i) {
        StackableObject* item = stack.items[static_cast<size_t>(i)].get();
        if (item && item->stackType == stackType) {
            position = i;
            break;
        }
    }
    if (position < 0) return nullptr;
    return TakeOut(position);
}

StackableObject* StackSystem::RemoveObject() {
    if (stack.Empty()) return nullptr;
    return TakeOut(stack.Count() - 1);
}

// The position must lie inside the stack; both callers make sure of that. The returned item is
// still parented to its cell and untagged, so moving it on is up to the caller.
StackableObject* StackSystem::TakeOut(int position) {
    // Fetched before the removal below, which shifts the entries. It may be null if the item no
    // longer exists, and the bookkeeping is still done.
    StackableObject* item = stack.items[static_cast<size_t>(position)].get();
    // One step back is enough for any position, because SortStack lays the remaining items out
    // again from the first cell.
    if (GridSystem* grid = gridSystem.get()) grid->StepBack();
    stack.Remove(position);
    // The record entry at the item's own position, so the file keeps the carried order.
    auto& saved = stackData.stacks;
    if (position < static_cast<int>(saved.size())) saved.erase(saved.begin() + position);
    Save();
    --currentCapacity;
    if (currentCapacity > 0) {
        // Closes the gap by moving the items above it down; an empty stack only needs its last
        // item forgotten.
        SortStack();
    } else {
        lastStackableObject = nullptr;
    }
    if (item) {
        // Cleared after the sort, so the item that leaves no longer points to those still carried.
        item->nextObject = nullptr;
        item->prevObject = nullptr;
        ShowCount(item->stackType);
    }
    return item;
}

// Lays the whole stack out again in list order: rewinds the grid to its first cell, then gives
// each live item the next one and rebuilds the links.
void StackSystem::SortStack() {
    GridSystem* grid = gridSystem.get();
    if (!grid) return;
    grid->index = 0;
    lastStackableObject = nullptr;
    for (const auto& entry : stack.items) {
        StackableObject* item = entry.get();
        // A dead entry takes no cell, so it leaves no hole between the items.
        if (!item) continue;
        SceneObject* cell = grid->GetTransform(true);
        Link(lastStackableObject, *item);
        // Without a cell the item still belongs to the chain but stays where it is.
        if (!cell) continue;
        item->transform().SetParent(&cell->transform(), true);
        LerpObject* flight = item->lerpObject.get();
        if (flight && flight->IsFlying()) {
            flight->targetTransform = cell;  // still landing: it lands on its new cell
        } else {
            item->transform().SetLocalPosition(platform::Vector3::zero);
        }
    }
}

void StackSystem::StackData::Declare(platform::Declaration<StackData>& d) { d.Field("stacks", &StackData::stacks); }

// The count, the links and restored_ are not declared, as Activate and the loading methods build
// them up at run time.
void StackSystem::Declare(platform::Declaration<StackSystem>& d) {
    d.Field("stackData", &StackSystem::stackData)
        .Field("gridSystem", &StackSystem::gridSystem)
        .Field("capacity", &StackSystem::capacity)
        .Field("stackDataName", &StackSystem::stackDataName);
    d.Operation("SortStack", &StackSystem::SortStack);
}
