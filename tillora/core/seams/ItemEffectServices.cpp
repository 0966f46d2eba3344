/*
 * Holds the item effects in use in a file-local pointer; the latest registration wins.
 */
#include "tillora/core/seams/ItemEffectServices.h"

namespace Tillora {

namespace {
ItemEffectServices* current = nullptr;
}  // namespace

ItemEffectServices* ItemEffects() { return current; }
void SetItemEffects(ItemEffectServices* effects) { current = effects; }

}  // namespace Tillora
