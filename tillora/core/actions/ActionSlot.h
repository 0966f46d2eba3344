#pragma once
#include "tillora/core/seams/PlayerInterfaceServices.h"

namespace Tillora {

// An inventory slot as actions see it: the inventory its panel shows, the index and the item.
using ActionSlot = PlayerInterfaceServices::Slot;

}  // namespace Tillora
