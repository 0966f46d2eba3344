#pragma once
#include <optional>
#include <vector>

#include "platform/content/Declaration.h"
#include "platform/core/Callback.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tillora/core/seams/PlayerInterfaceServices.h"
#include "tillora/ui/panels/UIPanel.h"

namespace Tillora {

class InventoryData;
class ItemSlot;
class ItemSlotPanel;
class PlayerCharacter;
class PlayerCharacterServices;
class PlayerControlsMouse;

// The root of one player's heads-up display: gold, build-mode notice, free-camera cursor and the
// damage flash; binds the item-slot panels below it to its player each frame and the bag panel to
// the best equipped bag; answers gameplay's questions about the selected cell and build mode.
class PlayerUI : public UIPanel, public PlayerInterfaceServices {
public:
    int player_id = 0;
    platform::Ref<platform::Text> gold_value;         // may be missing
    platform::Ref<UIPanel> damage_fx;                 // full-screen flash; may be missing
    platform::Ref<platform::Text> build_mode_text;    // may be missing
    platform::Ref<platform::Image> tps_cursor;        // may be missing
    std::vector<platform::Ref<ItemSlotPanel>> item_slot_panels;   // active ones below, found at creation
    float damage_fx_timer = 0;   // -3 at each flash; the health-drain flash waits until it is above 0

    static constexpr float kFlashSeconds = 1;
    static constexpr float kDrainFlashRearm = 3;

    static PlayerUI* Get(int player_id);
    static PlayerUI* GetFirst();
    static const std::vector<PlayerUI*>& GetAll() { return ui_list; }
    static void ShowUI();
    static void HideUI();
    static bool IsUIVisible();

    PlayerCharacter* GetPlayer() const;
    bool IsBuildMode() const override;
    void CancelSelection() override;
    void OnClickCraft();

    ItemSlot* GetSelectedSlot() const;
    ItemSlot* GetDragSlot() const;
    static int GetSelectedSlotIndex();
    static InventoryData* GetSelectedSlotInventory();

    void DoDamageFX();
    void DoDamageFXInterval();

    // The interface seam: the selected cell, the gold counter for coin effects.
    std::optional<Slot> SelectedSlot() const override;
    std::optional<platform::Vector3> GoldCounterWorldPosition() const override;
    // The storage panel of this HUD's player.
    bool ShowStorage(PlayerCharacterServices& player, const std::string& uid, int size) override;

    static void Declare(platform::Declaration<PlayerUI>& d);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    platform::Routine DamageFXRun();
    void BindBag(PlayerCharacterServices& player);
    void ToggleCraft();
    void HideActionMenus();

    platform::Ref<PlayerControlsMouse> mouse;
    int right_click_token = 0;
    bool registered = false;
    static std::vector<PlayerUI*> ui_list;
};

}  // namespace Tillora
