/*
 * Adds a new behaviour to the current world's LabelSystem at construction, or to none when no
 * world is current.
 */
#include "platform/render/GuiBehaviour.h"

#include "platform/core/World.h"
#include "platform/render/LabelSystem.h"

namespace platform {

GuiBehaviour::GuiBehaviour() {
    if (World* world = World::CurrentOrNull()) world->GetSystem<LabelSystem>().Add(*this);
}

}  // namespace platform
