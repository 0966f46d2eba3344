#pragma once
#include "platform/content/Declaration.h"
#include "platform/core/Component.h"

namespace Tillora {

// A one-shot effect object (a puff, a splash) that removes itself after its lifetime.
class SpawnFX : public platform::Behaviour {
public:
    float lifetime = 5;   // seconds

    static void Declare(platform::Declaration<SpawnFX>& d) { d.Field("lifetime", &SpawnFX::lifetime); }

    void Start() override;
};

}  // namespace Tillora
