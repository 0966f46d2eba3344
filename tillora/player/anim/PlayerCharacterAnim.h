#pragma once
#include <string>

#include "platform/animation/Animator.h"
#include "platform/content/Declaration.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "tillora/player/seams/PlayerAnimPart.h"

namespace platform {
class SceneObject;
}

namespace Tillora {

class Buildable;
class CraftData;
class Destructible;
class PlayerCharacter;
class WorldItem;

// Drives the player's animator from the body's state and its parts' events. Every parameter is
// named by a field, so a model whose animator uses other names only needs other field values;
// an empty name leaves that parameter alone.
class PlayerCharacterAnim : public platform::Behaviour, public PlayerAnimPart {
public:
    std::string move_anim = "Move";              // bool: the player is moving
    std::string move_side_x = "MoveX";           // float: sideways part of the move
    std::string move_side_z = "MoveZ";           // float: forward part of the move
    std::string attack_anim = "Attack";          // trigger: an attack starts
    std::string attack_speed = "AttackSpeed";    // float: the attack's animation speed
    std::string take_anim = "Take";              // trigger: an item is taken (actions play it too)
    std::string craft_anim = "Craft";            // bool: timed crafting is under way
    std::string build_anim = "Build";            // trigger: a building is placed
    std::string damaged_anim = "Damaged";        // trigger: the player is hurt
    std::string death_anim = "Death";            // trigger: the player dies
    std::string sleep_anim = "Sleep";            // bool
    std::string fish_anim = "Fish";              // bool
    std::string dig_anim = "Dig";                // trigger, played by the dig actions
    std::string water_anim = "Water";            // trigger, played by the watering action
    std::string hoe_anim = "Hoe";                // trigger, played by the hoe
    std::string ride_anim = "Ride";              // bool
    std::string swim_anim = "Swim";              // bool
    std::string climb_anim = "Climb";            // bool

    platform::Ref<PlayerCharacter> character;    // on the same object
    platform::Ref<platform::Animator> animator;  // the first on the object or its children

    // ---- handlers of the parts' events
    void OnTake(WorldItem& item);
    void OnDrop(platform::SceneObject* item);
    void OnCraft(const CraftData* craft);
    void OnBuild(Buildable* construction);
    void OnAttack(Destructible* target, bool ranged);
    void OnAttackHit(Destructible* target);
    void OnDamaged();
    void OnDeath();
    void OnTriggerAnim(const std::string& anim, float duration);
    void OnJump();

    // ---- for other components: each sets the named parameter when the name is not empty
    void SetAnimBool(const std::string& name, bool value);
    void SetAnimFloat(const std::string& name, float value);
    void SetAnimTrigger(const std::string& name);

    std::string TakeAnim() const override { return take_anim; }
    std::string DigAnim() const override { return dig_anim; }
    std::string WaterAnim() const override { return water_anim; }
    std::string HoeAnim() const override { return hoe_anim; }

    static void Declare(platform::Declaration<PlayerCharacterAnim>& d);

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void UpdateDirection();

    bool switched_off = false;   // no animator: nothing is ever driven
};

}  // namespace Tillora
