/*
 * Registers eight demo component types with the component registry, each under a string equal to
 * its class name. RegisterDemoContent keeps no state of its own and has to run before content that
 * uses these names is loaded.
 */
#include "talemoot/demo/DemoContent.h"

#include "platform/content/ComponentRegistry.h"
#include "talemoot/demo/camera/TheCameraDemo.h"
#include "talemoot/demo/character/PlayerCharacterAnimDemo.h"
#include "talemoot/demo/character/PlayerCharacterDemo.h"
#include "talemoot/demo/controls/PlayerControlsDemo.h"
#include "talemoot/demo/controls/PlayerControlsMouseDemo.h"
#include "talemoot/demo/ui/DemoSavePanel.h"
#include "talemoot/demo/ui/DemoUI.h"
#include "talemoot/demo/world/ExitZoneDemo.h"

namespace Talemoot::Demo {

void RegisterDemoContent() {
    using platform::ComponentRegistry;
    // The string is the name that content files use, so renaming a class must leave it alone
    // unless those files change as well.
    ComponentRegistry::Register<PlayerControlsDemo>("PlayerControlsDemo");
    ComponentRegistry::Register<PlayerControlsMouseDemo>("PlayerControlsMouseDemo");
    ComponentRegistry::Register<PlayerCharacterDemo>("PlayerCharacterDemo");
    ComponentRegistry::Register<PlayerCharacterAnimDemo>("PlayerCharacterAnimDemo");
    ComponentRegistry::Register<TheCameraDemo>("TheCameraDemo");
    ComponentRegistry::Register<DemoUI>("DemoUI");
    ComponentRegistry::Register<DemoSavePanel>("DemoSavePanel");
    ComponentRegistry::Register<ExitZoneDemo>("ExitZoneDemo");
}

}  // namespace Talemoot::Demo
