/*
 * Makes the component classes and asset kinds of the whole program known by name, by calling the
 * modules' registration functions one after another. Run in main calls it once, before it opens
 * the catalogue and loads a scene. The engine's modules come first, then the shop, Tillora and
 * Talemoot.
 */
#include "app/runner/ContentRegistration.h"

#include "app/runner/SandboxRoute.h"
#include "platform/animation/content/AnimationContent.h"
#include "platform/audio/content/AudioContent.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/content/CoreContent.h"
#include "platform/navigation/content/NavigationContent.h"
#include "platform/paint/content/PaintContent.h"
#include "platform/physics/content/PhysicsContent.h"
#include "platform/render/content/RenderContent.h"
#include "platform/touch/content/TouchContent.h"
#include "platform/ui/content/UiContent.h"
#include "shop/ShopComponents.h"
#include "talemoot/demo/DemoContent.h"
#include "talemoot/display/DisplayContent.h"
#include "talemoot/narrative/NarrativeContent.h"
#include "talemoot/tillora/TilloraContent.h"
#include "tillora/core/CoreContent.h"
#include "tillora/player/PlayerContent.h"
#include "tillora/ui/UiContent.h"
#include "tillora/world/WorldContent.h"

void RegisterContent() {
    // Each module's registration function goes here as the module declares its classes.
    platform::RegisterCoreContent();
    platform::RegisterPhysicsContent();
    platform::RegisterRenderContent();
    platform::RegisterAnimationContent();
    platform::RegisterAudioContent();
    platform::RegisterUiContent();
    platform::RegisterNavigationContent();
    platform::RegisterPaintContent();
    platform::RegisterTouchContent();
    RegisterShopComponents();
    // Not the same function as platform::RegisterCoreContent above; only the namespace tells the
    // two apart, so keep the qualifiers.
    Tillora::RegisterCoreContent();
    Tillora::RegisterWorldContent();
    Tillora::RegisterPlayerContent();
    Tillora::RegisterUiContent();
    Talemoot::RegisterNarrativeContent();
    Talemoot::RegisterDisplayContent();
    Talemoot::Demo::RegisterDemoContent();
    Talemoot::RegisterTilloraContent();
    // Registered directly, without a module function in between. The string is the name a scene
    // file uses for the class.
    platform::ComponentRegistry::Register<SandboxRoute>("SandboxRoute");
}
