#pragma once
#include <string>

#include "platform/content/Declaration.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "tillora/player/craft/PlayerCharacterCraft.h"
#include "tillora/ui/slots/ItemSlot.h"
#include "tillora/ui/slots/ItemSlotPanel.h"

namespace Tillora {

class CraftData;
class GroupData;
class ItemData;
class MixingPot;
class PlayerCharacterServices;

// The ingredient cells of a mixing pot, a mix button and a result cell. A mix pays the first of
// the pot's recipes that the cells can pay and leaves one unit of it in the result cell until the
// player takes it. The waiting unit is kept in the save under the pot's uid, so leaving the
// scene, loading or quitting never loses it, and only that pot shows it.
class MixingPanel : public ItemSlotPanel {
public:
    static constexpr float kRangeMargin = 1.2f;
    static constexpr const char* kResultKey = "_mixed";   // appended to the pot's uid

    platform::Ref<ItemSlot> result_slot;
    platform::Ref<platform::Button> mix_button;
    int player = -1;   // by id: a character that is gone reads as no player
    platform::Ref<MixingPot> mixing_pot;
    const ItemData* crafed_item = nullptr;   // the mixed unit waiting in the result cell

    static MixingPanel* Get();

    void ShowMixing(PlayerCharacterServices& player, MixingPot& pot, const std::string& uid);
    bool CanMix() const;
    void OnClickMix();
    void MixItems();
    void OnClickResult(UISlot* cell);
    const std::string& GetStorageUID() const { return inventory_uid; }

    bool CanCraft(const CraftData* item) const;
    void PayCraftingCost(const CraftData* item);
    bool HasItem(const ItemData* item, int quantity) const;
    bool HasItemInGroup(const GroupData* group, int quantity) const;
    void RemoveItem(const ItemData* item, int quantity);
    void RemoveItemInGroup(const GroupData* group, int quantity);
    void RemoveAll();

    void RefreshPanel() override;
    void Hide(bool instant) override;
    void OnClickClose() { Hide(false); }

    static void Declare(platform::Declaration<MixingPanel>& d);

    void Awake() override;
    void OnDestroy() override;

private:
    PlayerCharacterServices* GetMixer() const;
    // The waiting unit of the bound pot, read from and written to the save.
    const ItemData* LoadResult() const;
    void StoreResult(const ItemData* item);
    // Uses up to `quantity` units from the cells that match, in cell order.
    template <class Match>
    void RemoveMatching(Match match, int quantity);
    template <class Match>
    int CountMatching(Match match) const;

    static platform::Ref<MixingPanel> instance;
};

}  // namespace Tillora
