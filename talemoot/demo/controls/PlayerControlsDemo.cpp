/*
 * Turns held keys and optional gamepad hooks into a movement vector, a camera turn value and an
 * action flag, all rebuilt from zero in Update. Start hands this component and its subscription
 * list to FollowNarrativePause, and a set paused flag leaves that frame's results neutral. Readers
 * reach the component through Get and must run after its Update to see the current frame's input.
 */
#include "talemoot/demo/controls/PlayerControlsDemo.h"

#include "platform/input/Input.h"
#include "talemoot/demo/controls/PauseFollower.h"

namespace Talemoot::Demo {

namespace {
constexpr int kKeyA = 97, kKeyD = 100, kKeyS = 115, kKeyW = 119;
constexpr int kUp = 273, kDown = 274, kRight = 275, kLeft = 276;

// Shortens v without turning it: (1, 0, 1) has length 1.41, so max 1 gives about (0.71, 0, 0.71).
// A zero vector takes the other branch and is never divided by.
platform::Vector3 ClampLength(const platform::Vector3& v, float max) {
    const float length = v.magnitude();
    return length > max ? v * (max / length) : v;
}
}  // namespace

platform::Ref<PlayerControlsDemo> PlayerControlsDemo::_instance;

PlayerControlsDemo* PlayerControlsDemo::Get() { return _instance.get(); }

void PlayerControlsDemo::Declare(platform::Declaration<PlayerControlsDemo>& d) {
    d.Field("action_key1", &PlayerControlsDemo::action_key1)
        .Field("action_key2", &PlayerControlsDemo::action_key2)
        .Field("cam_rotate_left", &PlayerControlsDemo::cam_rotate_left)
        .Field("cam_rotate_right", &PlayerControlsDemo::cam_rotate_right)
        .Field("gamepad_linked", &PlayerControlsDemo::gamepad_linked);
}

void PlayerControlsDemo::Awake() { _instance = this; }

void PlayerControlsDemo::Start() { FollowNarrativePause(*this, subscriptions_); }

void PlayerControlsDemo::OnDestroy() { subscriptions_.Clear(); }

void PlayerControlsDemo::Update() {
    using platform::Input;
    // Cleared before the pause test, so a paused frame does not keep the last input.
    press_action = false;
    move = platform::Vector3::zero;
    rotate_cam = 0;
    if (paused) return;

    if (Input::GetKey(kKeyA) || Input::GetKey(kLeft)) move = move + platform::Vector3(-1, 0, 0);
    if (Input::GetKey(kKeyD) || Input::GetKey(kRight)) move = move + platform::Vector3(1, 0, 0);
    if (Input::GetKey(kKeyW) || Input::GetKey(kUp)) move = move + platform::Vector3(0, 0, 1);
    if (Input::GetKey(kKeyS) || Input::GetKey(kDown)) move = move + platform::Vector3(0, 0, -1);

    // Key code 0 means unbound. Both keys held cancel to 0.
    if (cam_rotate_left != 0 && Input::GetKey(cam_rotate_left)) rotate_cam -= 1;
    if (cam_rotate_right != 0 && Input::GetKey(cam_rotate_right)) rotate_cam += 1;
    if ((action_key1 != 0 && Input::GetKeyDown(action_key1)) || (action_key2 != 0 && Input::GetKeyDown(action_key2)))
        press_action = true;

    if (gamepad_linked) {
        // Calling an empty std::function throws, hence the test.
        if (gamepad_move) {
            const platform::Vector2 stick = gamepad_move();
            move = move + platform::Vector3(stick.x, 0, stick.y);
        }
        if (gamepad_camera) rotate_cam += gamepad_camera().x;
        if (gamepad_action && gamepad_action()) press_action = true;
    }
    move = ClampLength(move, 1);
}

}  // namespace Talemoot::Demo
