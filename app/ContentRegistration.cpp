#include "ContentRegistration.h"

#include "tillora/core/CoreContent.h"

void RegisterContent() {
    // Each module's registration function goes here as the module declares its classes.
    Tillora::RegisterCoreContent();
}
