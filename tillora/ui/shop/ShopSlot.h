#pragma once
#include "platform/animation/Animator.h"
#include "platform/content/Declaration.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tillora/ui/panels/UISlot.h"

namespace Tillora {

class CraftData;
class ItemData;

// One offer of the shop: an item to buy from the merchant or a stack to sell to it, with its
// price; an offer the merchant refuses shows faded and without price.
class ShopSlot : public UISlot {
public:
    static constexpr float kInactiveAlpha = 0.5f;

    platform::Ref<platform::Image> icon;
    platform::Ref<platform::Text> quantity;    // shown above 1
    platform::Ref<platform::Text> title;       // may be missing; shown while selected
    platform::Ref<platform::Text> cost;        // shown for an active offer
    platform::Ref<platform::Image> highlight;  // may be missing
    platform::Ref<platform::Animator> animator;   // the cell object's own, taken at the first frame

    const ItemData* item = nullptr;   // data assets outlive the scene
    bool is_sell = false;

    void SetSlot(const ItemData* item, int cost, int quantity, bool sell, bool active);
    void SetBuySlot(const ItemData* item, int cost) { SetSlot(item, cost, 1, false, true); }
    void SetSellSlot(const ItemData* item, int cost, int quantity, bool active) { SetSlot(item, cost, quantity, true, active); }
    const ItemData* GetItem() const { return item; }
    const CraftData* GetCraftable() const;
    bool IsSell() const { return is_sell; }
    void AnimateGain();

    static void Declare(platform::Declaration<ShopSlot>& d);

    void Start() override;
    void Update() override;
};

}  // namespace Tillora
