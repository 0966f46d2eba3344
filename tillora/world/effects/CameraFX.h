#pragma once
#include "platform/content/Declaration.h"
#include "platform/core/Component.h"

namespace Tillora {

// Keeps an effect (a screen-wide rain, a fog volume) on the point the camera follows, facing
// the way the camera looks.
class CameraFX : public platform::Behaviour {
public:
    static void Declare(platform::Declaration<CameraFX>&) {}

    void Update() override;
};

}  // namespace Tillora
