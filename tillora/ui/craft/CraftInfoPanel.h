#pragma once
#include <vector>

#include "platform/content/Declaration.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "tillora/ui/panels/UIPanel.h"
#include "tillora/ui/slots/ItemSlot.h"

namespace Tillora {

class CraftData;
class PlayerCharacter;
class PlayerUI;

// The detail of one recipe: the definition, its cost cells (red while the player lacks the entry)
// and the craft button. Follows the player's inventory every half second.
class CraftInfoPanel : public UIPanel {
public:
    static constexpr float kRefreshSeconds = 0.5f;
    static constexpr int kMissing = 2;   // the red filter level

    platform::Ref<ItemSlot> slot;
    platform::Ref<platform::Text> title, desc;
    platform::Ref<platform::Button> craft_btn;
    std::vector<platform::Ref<ItemSlot>> craft_slots;
    platform::Ref<PlayerUI> parent_ui;
    const CraftData* data = nullptr;   // data assets outlive the scene
    float update_timer = 0;

    static CraftInfoPanel* Get(int player_id);
    static const std::vector<CraftInfoPanel*>& GetAll() { return panel_list; }
    PlayerCharacter* GetPlayer() const;
    int GetPlayerID() const;

    void RefreshPanel();
    void ShowData(const CraftData* item);
    void OnClickCraft();
    void SlowUpdate();
    void Hide(bool instant) override;
    const CraftData* GetData() const { return data; }
    PlayerUI* GetParentUI() const { return parent_ui.get(); }

    static void Declare(platform::Declaration<CraftInfoPanel>& d);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    static std::vector<CraftInfoPanel*> panel_list;
};

}  // namespace Tillora
