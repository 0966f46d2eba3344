#pragma once
#include <string>
#include <vector>

#include "platform/content/Declaration.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "tillora/core/data/AssetTypes.h"
#include "tillora/ui/panels/UISlotPanel.h"
#include "tillora/ui/shop/ShopSlot.h"

namespace Tillora {

class GroupData;
class ItemData;
class PlayerCharacterServices;
class PlayerCharacterData;
class PlayerInventoryServices;

// The one buy-and-sell panel: the merchant's items at their buy price, the player's main inventory
// at the sell price, and a trade button that moves one unit against the player's gold per press.
class ShopPanel : public UISlotPanel {
public:
    platform::Ref<platform::Text> shop_title;
    platform::Ref<platform::Text> gold_value;
    std::vector<platform::Ref<ShopSlot>> buy_slots;
    std::vector<platform::Ref<ShopSlot>> sell_slots;
    Sound buy_sell_audio;
    platform::Ref<platform::Text> title, desc;
    platform::Ref<platform::Text> buy_cost;
    platform::Ref<platform::Button> button;
    platform::Ref<platform::Text> button_text;
    platform::Ref<platform::SceneObject> desc_group;

    int current_player = -1;   // by id: a character that is gone reads as no player
    std::vector<const ItemData*> buy_items;
    const GroupData* sell_group = nullptr;
    platform::Ref<ShopSlot> selected;
    // What the selected cell offered when it was chosen: a cell that comes to offer anything else
    // drops the selection, so a press never trades an item the player did not pick.
    const ItemData* selected_item = nullptr;
    bool selected_sell = false;

    static ShopPanel* Get();
    static bool IsAnyVisible();

    void ShowShop(PlayerCharacterServices& player, const std::string& shop_title, const std::vector<const ItemData*>& items,
                  const GroupData* sell_items);
    void RefreshPanel() override;
    void OnClickSlot(UISlot* cell);
    void OnClickBuy();
    void OnAccept(UISlot* cell);
    void OnCancel(UISlot* cell);
    void OnRightClickSlot(UISlot*) {}
    bool CanSell(const ItemData* item) const;
    PlayerCharacterServices* GetPlayer() const;
    void Hide(bool instant) override;
    void OnClickClose() { Hide(false); }
    void ClearSelection();

    static void Declare(platform::Declaration<ShopPanel>& d);

    void Awake() override;
    void OnDestroy() override;

private:
    PlayerCharacterData* PlayerRecord() const;
    void FillDetails(PlayerCharacterData& record);
    void Sell(PlayerCharacterData& record, const ItemData& item);
    void Buy(PlayerCharacterData& record, const ItemData& item);
    static bool CanReceive(const PlayerInventoryServices& inventory, const ItemData& item);

    static platform::Ref<ShopPanel> instance;
};

}  // namespace Tillora
