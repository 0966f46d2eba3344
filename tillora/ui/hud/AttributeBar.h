#pragma once
#include "platform/content/Declaration.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "tillora/core/data/DataEnums.h"

namespace Tillora {

class PlayerUI;
class ProgressBar;

// One attribute of the HUD's player as a bar on the same object; it jumps to the value each frame.
class AttributeBar : public platform::Behaviour {
public:
    AttributeType attribute = AttributeType::None;
    platform::Ref<PlayerUI> parent_ui;   // the HUD above; without one the bar shows nothing
    platform::Ref<ProgressBar> bar;      // on the same object

    static void Declare(platform::Declaration<AttributeBar>& d) { d.Field("attribute", &AttributeBar::attribute); }

    void Awake() override;
    void Update() override;
};

}  // namespace Tillora
