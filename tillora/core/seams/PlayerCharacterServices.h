#pragma once
#include <functional>
#include <string>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "tillora/core/seams/PerPlayer.h"

namespace Tillora {

// What core and world may ask of one player's character; the player layer implements it.
class PlayerCharacterServices {
public:
    virtual ~PlayerCharacterServices() = default;

    virtual platform::Vector3 Position() const = 0;                  // of the character's scene object
    virtual platform::Quaternion Rotation() const = 0;
    virtual void Teleport(const platform::Vector3& position, const platform::Quaternion& rotation) = 0;  // scene travel and loads
    virtual platform::Vector3 Facing() const = 0;                    // horizontal direction it faces
    virtual float InteractRange() const = 0;                         // added to a selectable's use range
    virtual platform::Vector3 GetColliderCenter() const = 0;         // of its body's capsule
    virtual bool IsGamePad() const = 0;                              // its controls use a gamepad; false without controls
    virtual bool IsDead() const = 0;
    virtual bool IsInAction() const = 0;                             // a timed action is running
    virtual void FaceToward(const platform::Vector3& position) = 0;
    virtual void StopMove() = 0;
    // Faces the point, then plays the animator trigger for that long.
    virtual void TriggerAnim(const std::string& anim, const platform::Vector3& face_at, float duration) = 0;
    // Waits that many real seconds, then runs `done`; ignored while another action runs.
    virtual void TriggerAction(float duration, std::function<void()> done) = 0;
    // As TriggerAction with a progress display; moving or clicking cancels it and `done` never runs.
    virtual void TriggerProgressAction(float duration, std::function<void()> done) = 0;
    // The animator trigger of taking something; empty for a character without an animation part.
    virtual std::string TakeAnim() const { return {}; }
};

// The player characters, by player id; each registers itself at creation.
PerPlayer<PlayerCharacterServices>& PlayerCharacters();

// The id of the registered player nearest to `pos` strictly within `range` (the first on ties), or -1.
int NearestPlayerId(const platform::Vector3& pos, float range);

}  // namespace Tillora
