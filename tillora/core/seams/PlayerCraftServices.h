#pragma once
#include <string>

#include "tillora/core/seams/PerPlayer.h"

namespace Tillora {

// What core and world may ask of one player's crafting part; the player layer implements it.
class PlayerCraftServices {
public:
    virtual ~PlayerCraftServices() = default;

    virtual void LearnCraft(const std::string& craft_id) = 0;
    virtual bool HasLearnt(const std::string& craft_id) const = 0;
    virtual bool IsBuildMode() const = 0;   // a placement preview follows the pointer
};

// The players' crafting parts, by player id; each registers itself at creation.
PerPlayer<PlayerCraftServices>& PlayerCrafts();

}  // namespace Tillora
