#pragma once
#include <string>

#include "platform/serialization/SaveClass.h"

namespace Tillora {

// A pet that follows a player.
struct PlayerPetData {
    std::string pet_id;   // the pet's character definition
    std::string uid;      // the pet's unique id

    bool operator==(const PlayerPetData&) const = default;

    static void Describe(platform::SaveClass<PlayerPetData>& c) {
        c.Name("Tillora.PlayerPetData");
        c.Member("pet_id", &PlayerPetData::pet_id);
        c.Member("uid", &PlayerPetData::uid);
    }
};

}  // namespace Tillora
