/*
 * Hands out stackable items by type and takes them back for reuse. PopObject looks through the
 * hidden items first and makes a new one from the type's template only when none fits; PushObject
 * hides an item and puts it at the end of the list.
 */
#include "shop/stack/PoolingSystem.h"

#include <string>

#include "platform/content/Declaration.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/math/Quaternion.h"
#include "shop/stack/StackableObject.h"

platform::TemplateRef PoolingSystem::TemplateFor(StackType stackType) const {
    switch (stackType) {
        case StackType::Pants: return pantsPrefab;
        case StackType::TShirt: return tShirtPrefab;
        case StackType::Dress: return dressPrefab;
        case StackType::Skirt: return skirtPrefab;
        case StackType::WoolPack: return woolPackPrefab;
        default: return nullptr;
    }
}

StackableObject* PoolingSystem::PopObject(StackType stackType) {
    // Recorded even when a pooled item is found; a missing template matters only if a new item has
    // to be made.
    currentPrefab = TemplateFor(stackType);
    StackableObject* item = nullptr;
    for (int i = 0; i < poolStack.Count(); ++i) {
        StackableObject* pooled = poolStack.items[static_cast<size_t>(i)].get();
        // The type must match, and the scan starts at index 0, so the item that has waited longest
        // goes out first.
        if (pooled && pooled->stackType == stackType) {
            item = pooled;
            poolStack.Remove(i);
            // Removing shifts the later items down, so the scan must not go on with the old index.
            break;
        }
    }
    if (!item) {
        if (!currentPrefab) {
            platform::Log::Error("PoolingSystem: no template for items of type " +
                                 std::string(StackTypeName(stackType)));
            stackableObject = nullptr;
            return nullptr;
        }
        platform::SceneObject& made = world().Instantiate(*currentPrefab, &gameObject());
        item = made.GetComponent<StackableObject>();
        if (!item) {
            platform::Log::Error("PoolingSystem: the template \"" + currentPrefab->path +
                                 "\" has no StackableObject on its root");
            // The instance already exists in the scene, so it is removed rather than left behind
            // unusable.
            world().Destroy(made);
            stackableObject = nullptr;
            return nullptr;
        }
    }
    item->gameObject().SetActive(true);
    // New items are made under the pool, so both kinds leave it here in the same way.
    item->transform().SetParent(nullptr, true);
    stackableObject = item;
    return item;
}

void PoolingSystem::PushObject(StackableObject& object) {
    // An item listed twice would be handed out to two users.
    if (poolStack.IndexOf(&object) >= 0) return;
    object.gameObject().SetActive(false);
    object.transform().SetParent(&transform(), true);
    object.transform().SetRotation(platform::Quaternion::identity);
    poolStack.Push(&object);
}

void PoolingSystem::Declare(platform::Declaration<PoolingSystem>& d) {
    d.Field("woolPackPrefab", &PoolingSystem::woolPackPrefab)
        .Field("tShirtPrefab", &PoolingSystem::tShirtPrefab)
        .Field("dressPrefab", &PoolingSystem::dressPrefab)
        .Field("skirtPrefab", &PoolingSystem::skirtPrefab)
        .Field("pantsPrefab", &PoolingSystem::pantsPrefab);
}
