#pragma once
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/content/Declaration.h"
#include "platform/core/Ref.h"
#include "tillora/core/seams/CraftPanelServices.h"
#include "tillora/ui/panels/UISlotPanel.h"

namespace Tillora {

class CraftStation;
class PlayerCharacter;
class PlayerControlsMouse;
class PlayerUI;

// The category bar of one player's crafting: a cell for each craft group on offer (the nearest
// station's, else the player's own) in which the player may craft something. A click opens the
// group's recipe list, a second click closes it.
class CraftPanel : public UISlotPanel, public CraftPanelServices {
public:
    platform::Ref<platform::Animator> animator;   // may be missing; gets "Visible"
    platform::Ref<PlayerUI> parent_ui;
    platform::Ref<CraftStation> current_staton;
    int selected_slot = -1;
    platform::Ref<UISlot> prev_slot;

    static CraftPanel* Get(int player_id);
    static const std::vector<CraftPanel*>& GetAll() { return panel_list; }
    PlayerCharacter* GetPlayer() const;
    int GetPlayerID() const;

    void RefreshCategories();
    void OnClick(UISlot* cell);
    void OnAccept(UISlot* cell);
    void OnCancel(UISlot* cell);
    void CancelSelection() override;
    void CancelSubSelection();
    int GetSelected() const { return selected_slot; }
    void RefreshPanel() override;

    // Both the panel's and the crafting seam's.
    void Show(bool instant) override;
    void Hide(bool instant) override;
    void Toggle(bool instant) override { UISlotPanel::Toggle(instant); }
    bool IsShown() const override { return IsVisible(); }
    void RefreshRecipes() override;

    static void Declare(platform::Declaration<CraftPanel>& d) { d.Inherit<UISlotPanel>().Field("animator", &CraftPanel::animator); }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void HideSubPanel();
    void SubscribeMouse();

    platform::Ref<PlayerControlsMouse> mouse;
    int click_token = 0;
    int right_click_token = 0;
    bool registered = false;
    static std::vector<CraftPanel*> panel_list;
};

}  // namespace Tillora
