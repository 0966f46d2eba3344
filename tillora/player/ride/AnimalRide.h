#pragma once
#include <memory>
#include <vector>

#include "platform/content/Declaration.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace platform {
class Animator;
class SceneObject;
}  // namespace platform

namespace Tillora {

class AnimalLivestock;
class AnimalWild;
class Character;
class PlayerCharacter;
class PlayerControlsMouse;
class Selectable;

// Makes a creature rideable: while a player rides it, its own behaviour is off and its character
// is steered from the rider's movement input, the on-screen joystick or clicks. It lives with the
// player layer because it reads the rider's controls and the camera.
class AnimalRide : public platform::Behaviour {
public:
    float ride_speed = 5;                          // the character's speed while ridden; scales the input
    platform::Ref<platform::SceneObject> ride_root;   // the seat; may be missing
    bool use_navmesh = true;                       // the character's while ridden

    // ---- run-time state
    platform::Ref<Character> character;
    platform::Ref<Selectable> select;
    platform::Ref<platform::Animator> animator;    // may be missing
    platform::Ref<AnimalWild> wild;                // may be missing
    platform::Ref<AnimalLivestock> livestock;      // may be missing
    float regular_speed = 0;
    bool default_avoid = true;
    bool default_navmesh = false;
    platform::Ref<PlayerCharacter> rider;

    // ---- riding, as the player's riding part asks it
    void SetRider(PlayerCharacter& player);   // nothing while someone rides it
    void StopRide();                          // nothing while free
    void StopMove();
    void RemoveRider();                       // the rider's riding part ends the ride

    // ---- queries
    bool IsDead() const;
    bool IsMoving() const;
    bool HasRider() const { return static_cast<bool>(rider); }
    PlayerCharacter* GetRider() const { return rider.get(); }
    platform::Vector3 GetMove() const;
    platform::Vector3 GetFacing() const;
    platform::Vector3 GetRideRoot() const;   // the seat, or the animal's own position without one
    Character* GetCharacter() const { return character.get(); }
    // Nearest strictly within `range` (3-D), the first of equal distances; dead ones included.
    static AnimalRide* GetNearest(const platform::Vector3& pos, float range);
    static const std::vector<AnimalRide*>& GetAll() { return animal_list; }

    // ---- handlers of the pointer controller; each does nothing without a rider
    void OnClickFloor(const platform::Vector3& pos);
    void OnClickObject(Selectable& selectable, const platform::Vector3& pos);
    void OnMouseHold(const platform::Vector3& pos);
    void OnLongClick(const platform::Vector3& pos);   // whoever clicked
    void OnRightClick(const platform::Vector3& pos);
    void OnDeath();

    // The rider's steering of one frame: its move input (or the joystick) turned by the camera's yaw.
    void UpdateRiding();

    static void Declare(platform::Declaration<AnimalRide>& d);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool RiderClicksToMove() const;
    void Unsubscribe();

    platform::Ref<PlayerControlsMouse> mouse_events;
    std::vector<int> mouse_tokens;
    std::shared_ptr<AnimalRide*> listener_self;   // what the character's death listener calls
    bool listed = false;
    static std::vector<AnimalRide*> animal_list;
};

}  // namespace Tillora
