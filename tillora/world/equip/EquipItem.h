#pragma once
#include <string>

#include "platform/content/Declaration.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace platform {
class SceneObject;
}

namespace Tillora {

class EquipAttach;
class ItemData;
class PlayerCharacterServices;

// The root of an equipped item's visual: after each frame it takes the pose of its attach point,
// and its left and right parts those of the side points. While it is the equipped weapon, the
// player's attacks read its animation names and timing.
class EquipItem : public platform::Behaviour {
public:
    const ItemData* data = nullptr;   // the equipped item; set by the player's inventory part
    std::string attack_melee_anim = "Attack";   // empty: the player's own trigger
    std::string attack_ranged_anim = "Shoot";
    bool override_timing = false;               // the two timings below replace the player's own
    float attack_windup = 0.7f;                 // seconds, divided by the attack animation speed
    float attack_windout = 0.4f;
    platform::Ref<platform::SceneObject> child_left, child_right;   // may be missing

    // Set by the player's inventory part; a visual without its main point removes itself.
    platform::Ref<EquipAttach> target, target_left, target_right;
    platform::Vector3 start_scale = platform::Vector3::one;   // own local scale, taken at the first frame

    // The character of the main attach point; null without one.
    PlayerCharacterServices* GetCharacter() const;

    static void Declare(platform::Declaration<EquipItem>& d);

    void Start() override;
    void LateUpdate() override;

private:
    void Pin(platform::SceneObject& part, const EquipAttach& point) const;
};

}  // namespace Tillora
