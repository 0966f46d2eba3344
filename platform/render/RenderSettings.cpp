/*
 * Looks the settings up in the current world on each call.
 */
#include "platform/render/RenderSettings.h"

#include "platform/core/World.h"

namespace platform {

RenderSettings& RenderSettings::Current() { return World::Current().GetSystem<RenderSettings>(); }

}  // namespace platform
