/*
 * Takes touched fur parts off the current sheep and counts them down until the shearing ends. The
 * sheep is found anew for each contact, through the game manager's shearing controller.
 */
#include "shop/tools/ShavingMachine.h"

#include "platform/content/Declaration.h"
#include "platform/physics/Collider.h"
#include "shop/sheep/Fur.h"
#include "shop/GameManager.h"
#include "shop/tools/MoveOnSurface.h"
#include "shop/sheep/Sheep.h"

namespace {

Sheep* CurrentSheep() {
    GameManager* hub = GameManager::Instance.get();
    MoveOnSurface* controller = hub ? hub->moveOnSurface.get() : nullptr;
    return controller ? controller->currentSheep.get() : nullptr;
}

}  // namespace

void ShavingMachine::OnTriggerEnter(platform::Collider& other) {
    if (!other.CompareTag("FurPart")) return;
    Sheep* sheep = CurrentSheep();
    if (!sheep || sheep->sheepStatus != Sheep::SheepStatus::Shave) return;
    // Untagged before the release, so a later contact with this part fails the tag test and it is
    // counted once.
    other.gameObject().tag = "Untagged";
    if (Fur* fur = other.GetComponent<Fur>()) ShaveFurPart(*fur);
}

void ShavingMachine::ShaveFurPart(Fur& fur) {
    Sheep* sheep = CurrentSheep();
    if (!sheep || sheep->activeFurCount <= 0) return;
    fur.ReleaseFur();
    sheep->activeFurCount -= 1;
    // Going from 5 parts to 4 ends it.
    if (sheep->activeFurCount <= kEndAtFurCount) sheep->ShaveDeActivate();
}

void ShavingMachine::Declare(platform::Declaration<ShavingMachine>&) {}
