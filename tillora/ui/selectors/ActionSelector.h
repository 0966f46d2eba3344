#pragma once
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/content/Declaration.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "tillora/core/actions/SAction.h"
#include "tillora/ui/panels/UISlotPanel.h"

namespace Tillora {

class PlayerCharacterServices;
class PlayerControlsMouse;
class Selectable;

// The world action wheel: opens where a player used a selectable that runs no action by itself,
// turned like the camera, with one button per action the player can do there now. Choosing one
// faces the player to the point and runs it; walking away or losing the selectable closes it.
// A hidden wheel has no player; asking for a player's wheel binds a free one.
class ActionSelector : public UISlotPanel {
public:
    static constexpr float kCloseRangeFactor = 1.2f;   // of the selectable's use range

    platform::Ref<platform::Animator> animator;   // on the wheel's object, found at creation
    int character = -1;                           // the bound player's id; -1 none
    platform::Ref<Selectable> select;
    platform::Vector3 interact_pos;

    static void Declare(platform::Declaration<ActionSelector>& d) { d.Inherit<UISlotPanel>(); }

    void Show(PlayerCharacterServices* character, Selectable* select, const platform::Vector3& pos);
    void Hide(bool instant) override;
    using UIPanel::Show;
    void RefreshSelector();
    void OnClickAction(AssetRef<SAction> action);

    Selectable* GetSelectable() const;
    PlayerCharacterServices* GetPlayer() const;   // none once the player is gone

    // The first wheel whose player has that id, binding a free wheel to that player first.
    static ActionSelector* Get(int player_id);
    // The wheel bound to that player, binding none.
    static ActionSelector* Find(int player_id);
    static std::vector<ActionSelector*> GetAll();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ClickUnderCursor();

    // Right clicks anywhere close the selector.
    platform::Ref<PlayerControlsMouse> right_click_source;
    int right_click_token = 0;
    bool registered = false;
    static std::vector<platform::Ref<ActionSelector>> selector_list;
};

}  // namespace Tillora
