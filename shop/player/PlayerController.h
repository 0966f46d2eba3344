#pragma once
#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/core/Ref.h"
#include "platform/physics/ContactHandlers.h"

namespace platform {
template <class T>
class Declaration;
class Animator;
class CharacterMotor;
class DualStickAnimator;
class SceneObject;
class SkinnedMeshRenderer;
}  // namespace platform

class StackSystem;

// The walking character: the joystick moves it, its trigger volume picks up loose items into
// the carried stack, and the close-up shearing switches its control and look off and on.
class PlayerController : public platform::Behaviour, public platform::ITriggerHandler {
public:
    static constexpr const char* kFirstSheepShavedKey = "FirstSheepShaved";

    platform::Ref<platform::Animator> animator;                    // takes "Shaving" and "Speed"
    float playerSpeed = 5.0f;                                       // the motor's speed from the first frame
    platform::Ref<platform::DualStickAnimator> dualStickAnimator;  // reads the stick, drives the motor
    platform::Ref<platform::CharacterMotor> dualStickCharaMotor;   // switched off during the close-up
    platform::Ref<StackSystem> stackSystem;                        // empty: the hub's
    platform::Ref<platform::SkinnedMeshRenderer> playerSkin;
    platform::Ref<platform::SceneObject> stackHead;  // holder of the carried stack
    platform::Ref<platform::SceneObject> hat;        // the unlock payments start from it
    bool firstSheepShaved = false;                   // this run or an earlier one
    platform::EventList<> firstSheepShavedEvent;     // invoked once, by the first shorn sheep
    platform::Ref<platform::SceneObject> sheepClipper;

    static void Declare(platform::Declaration<PlayerController>& d);

    // "Shaving" on the animator and the clipper in the hand follow `toggle`.
    void ToggleShave(bool toggle);
    // Control and look off for the close-up, and back on; each in its fixed order, the
    // joystick hidden while the control is off.
    void DeActivateControl();
    void ActivateControl();

    void Start() override;
    void OnTriggerStay(platform::Collider& other) override;

private:
    StackSystem* Stack() const;
    void ShowJoystick(bool shown);
};
