#pragma once
#include <functional>
#include <vector>

#include "platform/content/Declaration.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tillora/core/actions/SAction.h"
#include "tillora/core/data/AssetTypes.h"
#include "tillora/ui/panels/UISlot.h"

namespace Tillora {

// One button of an action selector: shows an action's title and runs it when chosen.
class ActionSelectorButton : public UISlot {
public:
    platform::Ref<platform::Text> title;       // may be missing
    platform::Ref<platform::Image> highlight;  // drawn while the gamepad cursor is on it; may be missing
    AssetRef<SAction> action;

    static void Declare(platform::Declaration<ActionSelectorButton>& d) {
        d.Inherit<UISlot>().Field("title", &ActionSelectorButton::title).Field("highlight", &ActionSelectorButton::highlight);
    }

    // Stores the action, shows its title and switches the button on.
    void SetButton(const AssetRef<SAction>& action);
    const SAction* GetAction() const { return action.get(); }

    // The buttons among a panel's cells, in cell order; a cell of another kind is logged by the
    // panel's name and left out.
    static std::vector<ActionSelectorButton*> ButtonsOf(const std::vector<platform::Ref<UISlot>>& slots, const std::string& panel);
    // Switches every button off, then fills them in order with the actions that are not automatic
    // and pass `can_do`; actions beyond the last button are dropped.
    static void Fill(const std::vector<ActionSelectorButton*>& buttons, const std::vector<AssetRef<SAction>>& actions,
                     const std::function<bool(const SAction&)>& can_do);

    void Awake() override;
    void Update() override;

private:
    void ShowHighlight(bool shown) const;
};

}  // namespace Tillora
