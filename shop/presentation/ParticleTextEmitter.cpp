/*
 * Passes a bound scene operation on to a particle system, one particle per call, and does nothing
 * when no emitter is set.
 */
#include "shop/presentation/ParticleTextEmitter.h"

#include "platform/content/Declaration.h"
#include "platform/render/ParticleSystem.h"

void ParticleTextEmitter::EmitSingle() {
    if (platform::ParticleSystem* emitter = particleEmitter.get()) emitter->Emit(1);
}

void ParticleTextEmitter::Declare(platform::Declaration<ParticleTextEmitter>& d) {
    d.Field("particleEmitter", &ParticleTextEmitter::particleEmitter);
    d.Operation("EmitSingle", &ParticleTextEmitter::EmitSingle);
}
