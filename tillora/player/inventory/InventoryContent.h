#pragma once

namespace Tillora {

// The inventory part of the player and the item actions that need only it, for the content loader.
void RegisterInventoryContent();

}  // namespace Tillora
