#pragma once
#include "platform/content/Declaration.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "tillora/core/seams/PlayerClimbServices.h"
#include "tillora/player/seams/PlayerClimbPart.h"

namespace Tillora {

class Ladder;
class PlayerCharacter;
class PlayerControlsMouse;

// Climbing a ladder: the body's own walking is off, the character is held against the ladder and
// moved up or down by its player's forward/back input or toward a clicked height. The climb ends at
// the bottom, with a jump onto the landing at the top, on the action or jump key, or when the
// ladder goes. Nothing moves while the game is paused or the player is dead.
class PlayerCharacterClimb : public platform::Behaviour, public PlayerClimbPart, public PlayerClimbServices {
public:
    float climb_speed = 2;     // along the ladder, per second
    float climb_offset = 0.5f; // from the ladder's axis to the character

    platform::Ref<PlayerCharacter> character;
    platform::Ref<Ladder> climb_ladder;
    bool climbing = false;
    platform::Vector3 move_vect;        // this frame's climbing velocity
    platform::Vector3 current_offset;   // ladder to character, fixed when the climb starts
    bool auto_move = false;
    float auto_move_height = 0;
    float climb_timer = 0;              // since the last start or end of a climb

    void Climb(Ladder* ladder);
    void Climb(platform::SceneObject& ladder) override;
    void StopClimb();
    void StopClimbTop();
    bool IsClimbing() const override { return climbing; }
    bool IsMoving() const override { return move_vect.magnitude() > 0.1f; }
    void OnClickFloor(const platform::Vector3& pos);

    static void Declare(platform::Declaration<PlayerCharacterClimb>& d) {
        d.Field("climb_speed", &PlayerCharacterClimb::climb_speed).Field("climb_offset", &PlayerCharacterClimb::climb_offset);
    }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool IsHalted() const;   // paused, dead or without its body
    void HoldOnLadder();
    void TestEnds(bool pressed);

    bool registered = false;
    platform::Ref<PlayerControlsMouse> mouse_events;
    int mouse_token = 0;
};

}  // namespace Tillora
