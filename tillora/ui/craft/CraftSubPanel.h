#pragma once
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/content/Declaration.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"
#include "tillora/ui/panels/UISlotPanel.h"

namespace Tillora {

class GroupData;
class PlayerCharacter;
class PlayerUI;

// The recipe list of the category chosen in the bar: what the player may craft in it, by sort
// order and then by title. A click opens the recipe's detail, a second click closes it.
class CraftSubPanel : public UISlotPanel {
public:
    platform::Ref<platform::Text> title;
    platform::Ref<platform::Animator> animator;   // may be missing; gets "Visible"
    platform::Ref<PlayerUI> parent_ui;
    platform::Ref<UISlot> prev_slot;
    const GroupData* current_category = nullptr;   // data assets outlive the scene

    static CraftSubPanel* Get(int player_id);
    static const std::vector<CraftSubPanel*>& GetAll() { return panel_list; }
    PlayerCharacter* GetPlayer() const;
    int GetPlayerID() const;

    void RefreshCraftPanel();
    void ShowCategory(const GroupData* group);
    void OnClick(UISlot* cell);
    void OnAccept(UISlot* cell);
    void OnCancel(UISlot* cell);
    void CancelSelection();
    const GroupData* GetCurrentCategory() const { return current_category; }
    void Show(bool instant) override;
    void ShowAnim(bool visible);
    void Hide(bool instant) override;
    void RefreshPanel() override;

    static void Declare(platform::Declaration<CraftSubPanel>& d);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    bool InBuildMode() const;
    static std::vector<CraftSubPanel*> panel_list;
};

}  // namespace Tillora
