/*
 * Holds the one registered companion in a file-local pointer; a later Set simply replaces it.
 */
#include "tillora/core/save/SaveCompanion.h"

namespace Tillora {

namespace {
SaveCompanion* registered = nullptr;
}

SaveCompanion* SaveCompanion::Get() { return registered; }
void SaveCompanion::Set(SaveCompanion* companion) { registered = companion; }

}  // namespace Tillora
