#pragma once
#include "platform/core/Component.h"

namespace platform {

// A behaviour that draws immediate-mode text (Labels) in OnGUI, once per frame while the
// world draws, for as long as it is enabled and its object active. It joins the labels of the
// world that is current when it is made (the one it is added to).
class GuiBehaviour : public Behaviour {
public:
    GuiBehaviour();

    virtual void OnGUI() {}
};

}  // namespace platform
