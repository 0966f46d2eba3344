#include "ContentRegistration.h"

void RegisterContent() {
    // Each module's registration function goes here as the module declares its classes
    // (RegisterShopComponents(), the render module's asset loaders, ...).
}
