#pragma once
#include "platform/content/Declaration.h"
#include "platform/core/Component.h"

namespace Tillora {

// Makes a sprite (or any flat renderer) take the shadows of the scene it stands in.
class SpriteShadow : public platform::Behaviour {
public:
    static void Declare(platform::Declaration<SpriteShadow>&) {}

    void Start() override;
};

}  // namespace Tillora
