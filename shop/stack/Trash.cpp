/*
 * Empties the carried pile while the player stays in the volume. A trigger call takes at most the
 * top item off the pile and flies it here; the landing hands it to the pool.
 */
#include "shop/stack/Trash.h"

#include "platform/content/Declaration.h"
#include "platform/physics/Collider.h"
#include "shop/GameManager.h"
#include "shop/stack/LerpObject.h"
#include "shop/stack/PoolingSystem.h"
#include "shop/stack/StackSystem.h"
#include "shop/stack/StackableObject.h"

void Trash::OnTriggerStay(platform::Collider& other) {
    if (!other.CompareTag("Player")) return;
    GameManager* hub = GameManager::Instance.get();
    StackSystem* stack = hub ? hub->stackSystem.get() : nullptr;
    if (!stack || !stack->stackActive || stack->currentCapacity <= 0) return;

    StackableObject* item = stack->RemoveObject();
    if (!item) return;
    if (!item->gameObject().activeSelf()) item->gameObject().SetActive(true);
    LerpObject* flight = item->lerpObject.get();
    // The item has already left the pile, so without a flight it must go to the pool at once.
    if (!flight) {
        RemoveObject(*item);
        return;
    }
    // The listener runs at landing, after this call has returned, so it holds references and tests
    // both before use.
    platform::Ref<Trash> self = this;
    platform::Ref<StackableObject> landed = item;
    flight->endEvent.AddListener([self, landed] {
        if (self && landed) self->RemoveObject(*landed);
    });
    flight->Lerp(item->gameObject(), gameObject(), item->defaultScale, kFlightSeconds);
}

void Trash::RemoveObject(StackableObject& stackableObject) {
    GameManager* hub = GameManager::Instance.get();
    if (PoolingSystem* pool = hub ? hub->poolingSystem.get() : nullptr) pool->PushObject(stackableObject);
}

void Trash::Declare(platform::Declaration<Trash>&) {}
