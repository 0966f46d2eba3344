/*
 * Registers the surface and agent components by name; this must run before a scene file that names
 * them is loaded.
 */
#include "platform/navigation/content/NavigationContent.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshSurface.h"

namespace platform {

void RegisterNavigationContent() {
    ComponentRegistry::Register<NavMeshSurface>("NavMeshSurface");
    ComponentRegistry::Register<NavMeshAgent>("NavMeshAgent");
}

}  // namespace platform
