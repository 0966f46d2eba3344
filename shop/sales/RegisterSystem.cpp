/*
 * Counts the grid cells taken at the register and gives them back one by one, and triggers an
 * animation when the player enters. Prepare has to create the cells before AddMoney can take one.
 */
#include "shop/sales/RegisterSystem.h"

#include "platform/animation/Animator.h"
#include "platform/content/Declaration.h"
#include "platform/physics/Collider.h"
#include "shop/grid/GridSystem.h"

void RegisterSystem::Prepare() {
    if (GridSystem* grid = gridSystem.get()) grid->CreateGrid();
}

void RegisterSystem::AddMoney(platform::Ref<platform::SceneObject>) {
    GridSystem* grid = gridSystem.get();
    // With 3 cells, a fourth call gets no cell and the count stays 3.
    if (grid && grid->GetTransform(true)) ++currentMoney;
}

void RegisterSystem::GetMoneyArea() {
    // Keeps the count from going negative and the grid from stepping back too far.
    if (currentMoney <= 0) return;
    if (GridSystem* grid = gridSystem.get()) grid->StepBack();
    --currentMoney;
}

void RegisterSystem::OnTriggerEnter(platform::Collider& other) {
    if (!other.CompareTag("Player")) return;
    if (platform::Animator* greeter = animator.get()) greeter->SetTrigger("Interact");
}

void RegisterSystem::Declare(platform::Declaration<RegisterSystem>& d) {
    d.Inherit<DataUnit>();
    d.Field("animator", &RegisterSystem::animator).Field("gridSystem", &RegisterSystem::gridSystem);
    d.Operation("AddMoney", &RegisterSystem::AddMoney).Operation("GetMoneyArea", &RegisterSystem::GetMoneyArea);
}
