#pragma once
#include <vector>

#include "tillora/core/actions/SAction.h"
#include "tillora/core/data/AssetTypes.h"
#include "tillora/core/data/SData.h"

namespace Tillora {

// Opens one item of the slot (a box, a pouch) and gives what it holds: each ItemData entry once,
// each LootData entry by its own draw against its probability.
class ActionOpen : public SAction {
public:
    std::vector<AssetRef<SData>> items;

    using SAction::DoAction;
    void DoAction(PlayerCharacterServices& character, const ActionSlot& slot) const override;

    static void Declare(platform::Declaration<ActionOpen>& d) { d.Inherit<SAction>().Field("items", &ActionOpen::items); }
};

}  // namespace Tillora
