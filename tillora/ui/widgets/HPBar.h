#pragma once
#include "platform/content/Declaration.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

namespace Tillora {

class Destructible;

// The world-space hit-point bar of a destructible: faces the camera, shows only while the object
// is damaged, and removes itself once its target is gone or dead.
class HPBar : public platform::Behaviour {
public:
    platform::Ref<platform::Image> fill;                 // may be missing
    platform::Ref<Destructible> target;                  // set by the creator; else the destructible above the bar
    platform::Ref<platform::CanvasGroup> canvas_group;   // found among its children at the first frame

    static void Declare(platform::Declaration<HPBar>& d) { d.Field("fill", &HPBar::fill); }

    void Start() override;
    void Update() override;
};

}  // namespace Tillora
