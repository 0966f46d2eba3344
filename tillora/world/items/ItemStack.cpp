/*
 * Counts a pile of one item kind and shows its mesh while any are left. Each read and write goes
 * through GetItemCount and SetCount, which choose between the save and a member by whether the
 * stack has a uid. Start must run before the count is used, as it puts the starting value in
 * place.
 */
#include "tillora/world/items/ItemStack.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/log/Log.h"
#include "tillora/core/ids/UniqueID.h"
#include "tillora/core/save/PlayerData.h"
#include "tillora/world/selectable/Selectable.h"

namespace Tillora {

std::vector<ItemStack*> ItemStack::stack_list;

void ItemStack::Awake() {
    if (!listed) stack_list.push_back(this);
    listed = true;
    selectable = GetComponent<Selectable>();
    unique_id = GetComponent<UniqueID>();
}

void ItemStack::Start() {
    const std::string key = GetCountUID();
    if (key.empty()) {
        // Stacks without an id would otherwise all share one saved count.
        platform::Log::Warning("Item stack " + gameObject().name + " has no unique id: its count is not saved.");
        unsaved_count = item_start;
        return;
    }
    PlayerData* save = PlayerData::Get();
    // Written only when nothing is saved yet, so a stack emptied to 0 stays at 0 instead of
    // refilling at the next load.
    if (save && !save->HasCustomInt(key)) save->SetCustomInt(key, item_start);
}

void ItemStack::OnDestroy() {
    if (listed) std::erase(stack_list, this);
    listed = false;
}

// Also while the game is paused: a stack filled from a paused menu shows at once.
void ItemStack::Update() {
    platform::SceneObject* mesh = item_mesh.get();
    if (!mesh) return;
    const bool show = GetItemCount() > 0;
    if (mesh->activeSelf() != show) mesh->SetActive(show);
}

int ItemStack::GetItemCount() const {
    const std::string key = GetCountUID();
    if (key.empty()) return unsaved_count;
    const PlayerData* save = PlayerData::Get();
    // With a uid but no save there is no count to read, and the stack passes for empty.
    return save ? save->GetCustomInt(key) : 0;
}

void ItemStack::SetCount(int value) {
    const std::string key = GetCountUID();
    if (key.empty()) {
        unsaved_count = value;
    } else if (PlayerData* save = PlayerData::Get()) {
        save->SetCustomInt(key, value);
    }
}

// Does not look at `item_max`; keeping to that limit is up to the caller.
void ItemStack::AddItem(int value) { SetCount(GetItemCount() + value); }

// Taking 5 from 3 stores 0, not -2.
void ItemStack::RemoveItem(int value) { SetCount(std::max(GetItemCount() - value, 0)); }

std::string ItemStack::GetUID() const {
    const UniqueID* id = unique_id.get();
    return id ? id->unique_id : std::string();
}

std::string ItemStack::GetCountUID() const {
    const std::string uid = GetUID();
    return uid.empty() ? std::string() : uid + "_count";
}

ItemStack* ItemStack::GetNearest(const platform::Vector3& pos, float range) {
    ItemStack* best = nullptr;
    float bound = range;
    for (ItemStack* stack : stack_list) {
        const float d = platform::Vector3::Distance(stack->transform().position(), pos);
        // Strict, so a stack exactly at `range` is left out.
        if (d < bound) {
            bound = d;
            best = stack;
        }
    }
    return best;
}

}  // namespace Tillora
