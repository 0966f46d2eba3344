/*
 * Registers ActiveSwitch with the component registry under its class name.
 */
#include "platform/core/content/CoreContent.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/core/ActiveSwitch.h"

namespace platform {

void RegisterCoreContent() { ComponentRegistry::Register<ActiveSwitch>("ActiveSwitch"); }

}  // namespace platform
