/*
 * Links the player's scene parts with the shop: it sets the walking speed at the start, offers
 * touched items to the stack, and switches the walking view off and on. The decision whether an
 * item is taken stays with the stack. DeActivateControl and ActivateControl work on the same parts
 * with opposite values, so a part added to one needs its counterpart in the other. Empty
 * references are skipped one by one, so a player without a hat still gets the rest switched.
 */
#include "shop/player/PlayerController.h"

#include "platform/animation/Animator.h"
#include "platform/content/Declaration.h"
#include "platform/physics/CharacterMotor.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/storage/StoredSettings.h"
#include "platform/touch/DualStickAnimator.h"
#include "platform/touch/Joystick.h"
#include "shop/GameManager.h"
#include "shop/stack/StackSystem.h"
#include "shop/stack/StackableObject.h"

using platform::Vector3;

// A stack set on the player wins over the hub's. The hub is asked at each call and its answer is
// not kept, so a stack assigned to it later is still found.
StackSystem* PlayerController::Stack() const {
    if (stackSystem) return stackSystem.get();
    GameManager* hub = GameManager::Instance.get();
    return hub ? hub->stackSystem.get() : nullptr;
}

void PlayerController::Start() {
    if (platform::DualStickAnimator* driver = dualStickAnimator.get()) {
        // The speed is copied once, to the motor that the driver refers to; a later change of
        // playerSpeed does not reach it from here.
        if (platform::CharacterMotor* motor = driver->motor.get()) motor->speed = playerSpeed;
    }
    // An absent key reads as 0, and only a stored 1 sets the flag. The event is not invoked for a
    // shearing remembered from an earlier run.
    if (platform::StoredSettings::GetInt(kFirstSheepShavedKey, 0) == 1) firstSheepShaved = true;
}

// Handles a lasting contact rather than the entry alone, so an item the stack refuses at first can
// be offered again while the player stays on it.
void PlayerController::OnTriggerStay(platform::Collider& other) {
    if (!other.CompareTag("StackableObject")) return;
    StackSystem* stack = Stack();
    if (!stack) return;
    StackableObject* item = other.GetComponent<StackableObject>();
    // The collider may sit on a child of the item, so the parents are searched when its own object
    // has no StackableObject.
    if (!item) item = other.GetComponentInParent<StackableObject>();
    // The stack tests the tag, stackActive and the room left; a flight in progress holds the next item back.
    if (item) stack->TryPickUp(*item);
}

void PlayerController::ToggleShave(bool toggle) {
    if (platform::Animator* a = animator.get()) a->SetBool("Shaving", toggle);
    if (platform::SceneObject* clipper = sheepClipper.get()) clipper->SetActive(toggle);
}

// The joystick is the walking view's own interface: hidden with the control, back with it.
void PlayerController::ShowJoystick(bool shown) {
    // The joystick is reached through the driver; without a driver this does nothing.
    platform::DualStickAnimator* driver = dualStickAnimator.get();
    if (platform::Joystick* stick = driver ? driver->joystick.get() : nullptr) stick->gameObject().SetActive(shown);
}

void PlayerController::DeActivateControl() {
    if (platform::CharacterMotor* motor = dualStickCharaMotor.get()) motor->SetEnabled(false);
    if (platform::DualStickAnimator* driver = dualStickAnimator.get()) driver->activate = false;
    ShowJoystick(false);
    if (platform::SkinnedMeshRenderer* skin = playerSkin.get()) skin->SetEnabled(false);
    // Zero scale makes the carried stack vanish from view while its holder stays active.
    if (platform::SceneObject* head = stackHead.get()) head->transform().SetLocalScale(Vector3::zero);
    if (platform::SceneObject* h = hat.get()) h->SetActive(false);
}

void PlayerController::ActivateControl() {
    if (platform::CharacterMotor* motor = dualStickCharaMotor.get()) motor->SetEnabled(true);
    if (platform::DualStickAnimator* driver = dualStickAnimator.get()) driver->activate = true;
    ShowJoystick(true);
    if (platform::SkinnedMeshRenderer* skin = playerSkin.get()) skin->SetEnabled(true);
    // The scale from before DeActivateControl is not remembered; the holder comes back at one.
    if (platform::SceneObject* head = stackHead.get()) head->transform().SetLocalScale(Vector3::one);
    if (platform::SceneObject* h = hat.get()) h->SetActive(true);
}

// firstSheepShaved is not declared as a field; Start takes it from the stored setting.
void PlayerController::Declare(platform::Declaration<PlayerController>& d) {
    d.Field("animator", &PlayerController::animator)
        .Field("playerSpeed", &PlayerController::playerSpeed)
        .Field("dualStickAnimator", &PlayerController::dualStickAnimator)
        .Field("dualStickCharaMotor", &PlayerController::dualStickCharaMotor)
        .Field("stackSystem", &PlayerController::stackSystem)
        .Field("playerSkin", &PlayerController::playerSkin)
        .Field("stackHead", &PlayerController::stackHead)
        .Field("hat", &PlayerController::hat)
        .Field("firstSheepShavedEvent", &PlayerController::firstSheepShavedEvent)
        .Field("sheepClipper", &PlayerController::sheepClipper);
    d.Operation("ToggleShave", &PlayerController::ToggleShave)
        .Operation("DeActivateControl", &PlayerController::DeActivateControl)
        .Operation("ActivateControl", &PlayerController::ActivateControl);
}
