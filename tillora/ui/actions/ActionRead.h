#pragma once
#include "platform/content/Declaration.h"
#include "tillora/core/actions/SAction.h"

namespace Tillora {

// Shows the item's title and description, or a world object's ReadObject, in the text reading
// panel (panel 0).
class ActionRead : public SAction {
public:
    using SAction::DoAction;
    void DoAction(PlayerCharacterServices& character, const ActionSlot& slot) const override;
    void DoAction(PlayerCharacterServices& character, SelectableServices& select) const override;

    static void Declare(platform::Declaration<ActionRead>& d) { d.Inherit<SAction>(); }
};

}  // namespace Tillora
