#pragma once
#include <string>

#include "tillora/core/actions/ActionSlot.h"
#include "tillora/core/data/SData.h"

namespace Tillora {

class PlayerCharacterServices;
class SelectableServices;

// Base of every action asset: something a player can do with a world object or an item.
// Choosers call a DoAction only right after the matching CanDoAction answered true for the same
// arguments; actions hold no state of their own between uses.
class SAction : public SData {
public:
    std::string title;   // text of the action's button

    ~SAction() override = default;

    virtual void DoAction(PlayerCharacterServices& character, SelectableServices& select) const;
    virtual void DoAction(PlayerCharacterServices& character, const ActionSlot& slot) const;
    virtual bool CanDoAction(PlayerCharacterServices& character, SelectableServices& select) const;
    virtual bool CanDoAction(PlayerCharacterServices& character, const ActionSlot& slot) const;

    bool IsAuto() const;    // an AAction or derived from one
    bool IsMerge() const;   // an MAction or derived from one

    static void Declare(platform::Declaration<SAction>& d) { d.Inherit<SData>().Field("title", &SAction::title); }
};

}  // namespace Tillora
