#pragma once
#include <vector>

#include "tillora/core/actions/SAction.h"
#include "tillora/core/data/AssetTypes.h"
#include "tillora/core/data/CraftData.h"

namespace Tillora {

// Teaches the player the recipes of its list, offered while one of them is not yet learnt.
class ActionLearn : public SAction {
public:
    Sound learn_audio;                          // may be missing
    bool destroy_on_learn = true;               // the item is used up
    std::vector<AssetRef<CraftData>> learn_list;

    using SAction::CanDoAction;
    using SAction::DoAction;
    void DoAction(PlayerCharacterServices& character, const ActionSlot& slot) const override;
    bool CanDoAction(PlayerCharacterServices& character, const ActionSlot& slot) const override;

    static void Declare(platform::Declaration<ActionLearn>& d) {
        d.Inherit<SAction>()
            .Field("learn_audio", &ActionLearn::learn_audio)
            .Field("destroy_on_learn", &ActionLearn::destroy_on_learn)
            .Field("learn_list", &ActionLearn::learn_list);
    }
};

}  // namespace Tillora
