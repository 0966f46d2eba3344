#pragma once
#include "platform/content/Declaration.h"
#include "tillora/core/actions/SAction.h"
#include "tillora/core/data/AssetTypes.h"

namespace Tillora {

// Shows the item's title and a picture in the picture reading panel (panel 1).
class ActionReadImage : public SAction {
public:
    Picture image;   // may be missing

    using SAction::DoAction;
    void DoAction(PlayerCharacterServices& character, const ActionSlot& slot) const override;

    static void Declare(platform::Declaration<ActionReadImage>& d) {
        d.Inherit<SAction>().Field("image", &ActionReadImage::image);
    }
};

}  // namespace Tillora
