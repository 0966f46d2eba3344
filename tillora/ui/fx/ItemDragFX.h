#pragma once
#include "platform/content/Declaration.h"
#include "tillora/ui/fx/ItemCursorFX.h"

namespace Tillora {

// The dragged slot's icon at the pointer; the merge title shows for objects within use range.
class ItemDragFX : public ItemCursorFX {
public:
    static void Declare(platform::Declaration<ItemDragFX>& d) { d.Inherit<ItemCursorFX>(); }
    static ItemDragFX* Get();

    void Awake() override;
    void OnDestroy() override;

protected:
    platform::Vector3 PointerPosition() const override;
    ItemSlot* SlotInHand() const override;
    bool NeedsUseRange() const override { return true; }

private:
    static platform::Ref<ItemDragFX> _instance;
};

}  // namespace Tillora
