#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
template <class T>
class Declaration;
class ParticleSystem;
}  // namespace platform

// Emits one particle on request (bound in the scene).
class ParticleTextEmitter : public platform::Behaviour {
public:
    platform::Ref<platform::ParticleSystem> particleEmitter;

    static void Declare(platform::Declaration<ParticleTextEmitter>& d);

    void EmitSingle();
};
