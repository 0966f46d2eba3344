/*
 * Moves wool packs from the player's stack to lerpTransform, at most one per contact call. All
 * conditions are checked before UnloadObject, so a pack leaves the stack only when there is a
 * place for it.
 */
#include "shop/truck/Market.h"

#include "platform/content/Declaration.h"
#include "platform/physics/Collider.h"
#include "shop/GameManager.h"
#include "shop/stack/LerpObject.h"
#include "shop/stack/StackSystem.h"
#include "shop/sheep/WoolPack.h"

void Market::OnTriggerStay(platform::Collider& other) {
    if (!other.CompareTag("Player") || !lerpTransform) return;  // nowhere to put a pack: keep it carried
    GameManager* hub = GameManager::Instance.get();
    StackSystem* stack = hub ? hub->stackSystem.get() : nullptr;
    if (!stack || !stack->stackActive || stack->currentCapacity <= 0 || !stack->Contains(StackType::WoolPack)) return;
    // The cast of a null pointer is null, so one test covers both no pack and another type.
    if (auto* pack = dynamic_cast<WoolPack*>(stack->UnloadObject(StackType::WoolPack))) LoadWoolPack(*pack);
}

void Market::LoadWoolPack(WoolPack& woolPack) {
    platform::SceneObject* landing = lerpTransform.get();
    if (!landing) return;
    woolPack.transform().SetParent(&landing->transform(), true);
    if (LerpObject* flight = woolPack.lerpObject.get()) {
        flight->Lerp(woolPack.gameObject(), *landing, woolPack.defaultScale, kFlightSeconds);
    } else {
        // Without a flight the pack takes its final place and scale at once.
        woolPack.transform().SetLocalPosition(platform::Vector3::zero);
        woolPack.transform().SetLocalScale(woolPack.defaultScale);
    }
}

void Market::Declare(platform::Declaration<Market>& d) { d.Field("lerpTransform", &Market::lerpTransform); }
