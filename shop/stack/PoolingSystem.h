#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"
#include "shop/stack/CustomStack.h"
#include "shop/stack/StackType.h"

namespace platform {
template <class T>
class Declaration;
}  // namespace platform

class StackableObject;

// The pool of stackable items: requests are served from hidden pooled items, oldest first,
// before a new one is made; items are never destroyed.
class PoolingSystem : public platform::Behaviour {
public:
    CustomStack<StackableObject> poolStack;  // pooled items, hidden, oldest first
    platform::TemplateRef woolPackPrefab;    // set in the scene file: one template per carried type
    platform::TemplateRef tShirtPrefab;
    platform::TemplateRef dressPrefab;
    platform::TemplateRef skirtPrefab;
    platform::TemplateRef pantsPrefab;
    platform::TemplateRef currentPrefab;              // chosen by the latest request
    platform::Ref<StackableObject> stackableObject;  // handed out by the latest request

    static void Declare(platform::Declaration<PoolingSystem>& d);

    // An item of that type, shown and without parent; tag and physics as they were. Nothing
    // (logged) for a type without template, or a template without StackableObject.
    StackableObject* PopObject(StackType stackType);
    // Hides the item under the pool with identity rotation; an item already pooled is ignored.
    void PushObject(StackableObject& object);
    platform::TemplateRef TemplateFor(StackType stackType) const;
    bool HasTemplate(StackType stackType) const { return TemplateFor(stackType) != nullptr; }
};
