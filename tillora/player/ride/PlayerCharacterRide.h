#pragma once
#include <optional>

#include "platform/content/Declaration.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "tillora/player/seams/PlayerRidePart.h"

namespace Tillora {

class AnimalRide;
class PlayerCharacter;

// Seats a player on a rideable animal: pins the body to the animal's seat and turns it with the
// animal, and dismounts on the jump, action or cancel key, when the animal dies or is gone, or
// when the animal drops its rider. The animal does the steering.
class PlayerCharacterRide : public platform::Behaviour, public PlayerRidePart {
public:
    platform::Ref<PlayerCharacter> character;
    bool is_riding = false;
    platform::Ref<AnimalRide> riding_animal;

    // Refused while riding, while the body cannot move (an action, climbing), for a dead animal
    // and for one someone else rides already.
    void RideAnimal(AnimalRide* animal);
    void RideNearest();   // the nearest animal strictly within 2
    void StopRide();

    bool IsRiding() const override { return is_riding; }
    std::optional<platform::Vector3> RiddenAnimalPosition() const override;
    bool IsAnimalMoving() const override;
    AnimalRide* GetAnimal() const { return riding_animal.get(); }
    PlayerCharacter* GetCharacter() const { return character.get(); }

    // One frame of the ride (pause, death and keys tested inside).
    void UpdateRide();

    static void Declare(platform::Declaration<PlayerCharacterRide>& d);

    void Awake() override;
    void Update() override;
};

}  // namespace Tillora
