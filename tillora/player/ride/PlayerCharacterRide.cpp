/*
 * Holds the player's side of a ride. RideAnimal takes movement and collider away from the body and
 * registers it with the animal, UpdateRide then copies the seat position and heading to the body
 * each frame, and StopRide undoes both sides. StopRide is the single way out, whether a key, a
 * dead animal or AnimalRide::RemoveRider ends the ride.
 */
#include "tillora/player/ride/PlayerCharacterRide.h"

#include "platform/math/Quaternion.h"
#include "tillora/core/game/TheGame.h"
#include "tillora/player/character/PlayerCharacter.h"
#include "tillora/player/controls/PlayerControls.h"
#include "tillora/player/ride/AnimalRide.h"

namespace Tillora {

namespace {
constexpr float kNearestRange = 2;
}  // namespace

void PlayerCharacterRide::Declare(platform::Declaration<PlayerCharacterRide>& d) {
    d.Operation("RideNearest", &PlayerCharacterRide::RideNearest).Operation("StopRide", &PlayerCharacterRide::StopRide);
}

void PlayerCharacterRide::Awake() { character = GetComponent<PlayerCharacter>(); }

void PlayerCharacterRide::RideAnimal(AnimalRide* animal) {
    PlayerCharacter* body = character.get();
    // GetNearest may hand over null when no animal is in range, which ends here.
    if (is_riding || !animal || !body || !body->IsMovementEnabled()) return;
    // One rider per animal, and none on a dead one: a second rider would stay pinned to the seat
    // with the animal answering the first one only.
    if (animal->HasRider() || animal->IsDead()) return;

    is_riding = true;
    body->SetDoingAction(true);
    body->DisableMovement();
    body->DisableCollider();
    riding_animal = animal;
    body->transform().SetPosition(animal->GetRideRoot());
    animal->SetRider(*body);
}

void PlayerCharacterRide::RideNearest() {
    if (const PlayerCharacter* body = character.get())
        RideAnimal(AnimalRide::GetNearest(body->transform().position(), kNearestRange));
}

void PlayerCharacterRide::StopRide() {
    if (!is_riding) return;
    // The animal is released first, while the handle is still set. AnimalRide::StopRide does not
    // call back, so the two cannot loop.
    if (AnimalRide* animal = riding_animal.get()) animal->StopRide();
    is_riding = false;
    if (PlayerCharacter* body = character.get()) {
        body->SetDoingAction(false);
        body->EnableMovement();
        body->EnableCollider();
    }
    riding_animal = nullptr;
}

std::optional<platform::Vector3> PlayerCharacterRide::RiddenAnimalPosition() const {
    const AnimalRide* animal = riding_animal.get();
    if (!is_riding || !animal) return std::nullopt;
    return animal->transform().position();
}

bool PlayerCharacterRide::IsAnimalMoving() const {
    const AnimalRide* animal = riding_animal.get();
    return animal && animal->IsMoving();
}

void PlayerCharacterRide::Update() { UpdateRide(); }

void PlayerCharacterRide::UpdateRide() {
    PlayerCharacter* body = character.get();
    const TheGame* game = TheGame::Get();
    if ((game && game->IsPaused()) || !body || body->IsDead() || !is_riding) return;

    AnimalRide* animal = riding_animal.get();
    // An empty handle means that the animal is gone. StopRide skips its side then and still frees
    // the player.
    if (!animal || animal->IsDead()) {
        StopRide();
        return;
    }

    const platform::Vector3 forward = animal->transform().forward();
    body->transform().SetPositionAndRotation(animal->GetRideRoot(),
                                             platform::Quaternion::LookRotation(forward, platform::Vector3::up));

    const PlayerControls* controls = PlayerControls::Get(body->player_id);
    // While the controls are disabled the keys are ignored, but the body stays pinned to the seat.
    if (controls && body->IsControlsEnabled() &&
        (controls->IsPressJump() || controls->IsPressAction() || controls->IsPressUICancel()))
        StopRide();
}

}  // namespace Tillora
