#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "shop/stack/CustomStack.h"
#include "shop/stack/StackType.h"

namespace platform {
template <class T>
class Declaration;
}  // namespace platform

class GridSystem;
class StackableObject;

// The pile the player carries on its back, bottom first, mirrored in the carried-stack file
// (persistent data folder + "/" + stackDataName) at every change. Restored at the first frame,
// before any station.
class StackSystem : public platform::Behaviour {
public:
    // The saved record: the carried types from bottom to top, always in the carried order.
    struct StackData {
        std::vector<StackType> stacks;

        static void Declare(platform::Declaration<StackData>& d);
    };

    StackData stackData;                   // the scene's record (normally empty) until the restore
    CustomStack<StackableObject> stack;    // carried items, bottom first
    platform::Ref<GridSystem> gridSystem;  // the cells of the pile; taken from this object at the first frame
    int capacity = 10;                     // most items carried; set in the scene file
    int currentCapacity = 0;               // items carried now
    platform::Ref<StackableObject> lastStackableObject;  // the topmost item laid out so far
    bool stackActive = true;               // false while any item flight runs
    std::string stackDataName = "StackData.txt";

    static void Declare(platform::Declaration<StackSystem>& d);

    // Takes the item onto the top of the pile with a 0.3 s flight. The caller has tested
    // stackActive and capacity; before the restore, with no cell left, or for an item already
    // carried it does nothing.
    void LoadObject(StackableObject& stackableObject);
    // Takes the lowest carried item of that type out of the pile; nothing when none is carried.
    // The item stays where it is; the caller moves it.
    StackableObject* UnloadObject(StackType stackType);
    // Takes the top item out of the pile; nothing when the pile is empty.
    StackableObject* RemoveObject();
    // Lays every item out again from the first cell, without flights.
    void SortStack();
    // The restore (runs once): reads the file, or writes it when missing, and places the saved
    // items without flights. Entries without a pool template and entries beyond what the pile
    // holds are dropped (logged).
    void Activate();
    // Places one restored item on the next cell, no flight.
    void LoadObjectStart(StackableObject& stackableObject);

    bool restored() const { return restored_; }
    int CountOf(StackType stackType) const;
    bool Contains(StackType stackType) const { return CountOf(stackType) > 0; }
    // The pick-up rule of the player's trigger: an item tagged "StackableObject", the stack
    // active, restored and not full. Answers whether it loaded the item.
    bool TryPickUp(StackableObject& item);

    void Start() override;

private:
    void Save();
    StackableObject* TakeOut(int position);
    void ShowCount(StackType stackType) const;
    std::string Folder() const;

    bool restored_ = false;
};

void to_json(nlohmann::ordered_json& json, const StackSystem::StackData& data);
void from_json(const nlohmann::ordered_json& json, StackSystem::StackData& data);
