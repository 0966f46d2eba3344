#pragma once
#include <vector>

#include "platform/content/Declaration.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "tillora/core/seams/PanelNavigatorServices.h"
#include "tillora/ui/panels/UISlotPanel.h"

namespace Tillora {

class PlayerControls;
class UISlot;

// One player's gamepad cursor over the slot panels: focuses a default panel per direction when
// nothing is focused, follows the cells' neighbour links, else steps through a panel's grid, and
// turns the gamepad's select, use, cancel and attack keys into cell presses. Idle unless that
// player's gamepad controls are on.
class KeyControlsUI : public platform::Behaviour, public PanelNavigatorServices {
public:
    int player_id = 0;
    platform::Ref<UISlotPanel> default_top, default_down, default_left, default_right;   // may be missing

    static void Declare(platform::Declaration<KeyControlsUI>& d) {
        d.Field("player_id", &KeyControlsUI::player_id)
            .Field("default_top", &KeyControlsUI::default_top)
            .Field("default_down", &KeyControlsUI::default_down)
            .Field("default_left", &KeyControlsUI::default_left)
            .Field("default_right", &KeyControlsUI::default_right);
    }

    static KeyControlsUI* Get(int player_id);
    static const std::vector<KeyControlsUI*>& GetAll() { return controls_ui_list; }

    void Navigate(platform::Vector2 dir);
    void Navigate(UISlotPanel* panel, platform::Vector2 dir);
    void NavigateTo(UISlot* slot, platform::Vector2 dir);
    void NavigateAuto(UISlotPanel* panel, platform::Vector2 dir);
    void StopNavigate();

    void OnPressSelect();
    void OnPressUse();
    void OnPressCancel();
    void OnPressAttack();

    UISlotPanel* GetFocusedPanel() const { return UISlotPanel::GetFocusedPanel(); }
    UISlot* GetSelectedSlot() const;
    int GetSelectedIndex() const;
    bool IsActionSelector() const;
    bool IsPanelFocus() const override;
    bool IsPanelFocusItem() const;
    bool IsGamePad() const;

    static bool IsLeft(platform::Vector2 dir) { return dir.x < -0.1f; }
    static bool IsRight(platform::Vector2 dir) { return dir.x > 0.1f; }
    static bool IsUp(platform::Vector2 dir) { return dir.y > 0.1f; }
    static bool IsDown(platform::Vector2 dir) { return dir.y < -0.1f; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Cursor moves nest through links and hidden cells; each move of one push counts against a
    // budget, so panels whose hidden cells link to each other end the push instead of looping.
    void Navigate(UISlotPanel* panel, platform::Vector2 dir, int& budget);
    void NavigateTo(UISlot* slot, platform::Vector2 dir, int& budget);
    void NavigateAuto(UISlotPanel* panel, platform::Vector2 dir, int& budget);
    int MoveBudget() const;
    UISlotPanel* DefaultPanel(platform::Vector2 dir) const;
    static void HideReadPanel(bool only_when_fully_visible);

    bool registered = false;
    static std::vector<KeyControlsUI*> controls_ui_list;
};

}  // namespace Tillora
