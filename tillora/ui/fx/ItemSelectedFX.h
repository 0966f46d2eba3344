#pragma once
#include "platform/content/Declaration.h"
#include "tillora/ui/fx/ItemCursorFX.h"

namespace Tillora {

// The selected slot's icon on the pointer's floor point; the merge title shows at any distance.
class ItemSelectedFX : public ItemCursorFX {
public:
    static void Declare(platform::Declaration<ItemSelectedFX>& d) { d.Inherit<ItemCursorFX>(); }
    static ItemSelectedFX* Get();

    void Awake() override;
    void OnDestroy() override;

protected:
    platform::Vector3 PointerPosition() const override;
    ItemSlot* SlotInHand() const override;
    bool NeedsUseRange() const override { return false; }

private:
    static platform::Ref<ItemSelectedFX> _instance;
};

}  // namespace Tillora
