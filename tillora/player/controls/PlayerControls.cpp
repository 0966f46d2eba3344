/*
 * Turns keyboard keys and optional gamepad hooks into movement, camera and button values that
 * other code reads. Update clears the previous frame's values, reads the keys, adds the gamepad
 * when it is linked and enabled, and finally limits the two main vectors, so a press lasts one
 * frame. A static list shared by the live controls serves lookup by player id: Awake adds an
 * instance and OnDestroy removes it.
 */
#include "tillora/player/controls/PlayerControls.h"

#include <algorithm>

#include "platform/input/Input.h"
#include "platform/input/KeyCode.h"
#include "tillora/core/game/TheGame.h"

namespace Tillora {

namespace {

constexpr int kKeyA = 97, kKeyD = 100, kKeyS = 115, kKeyW = 119;
constexpr int kUp = 273, kDown = 274, kRight = 275, kLeft = 276;

// Key 0 means the action has no key bound, and it never reads as pressed.
bool Held(int key) { return key != 0 && platform::Input::GetKey(key); }
bool Down(int key) { return key != 0 && platform::Input::GetKeyDown(key); }

// Longer than 1 is shortened to 1; a vector this short counts as none.
platform::Vector3 Limit(const platform::Vector3& v) {
    float len = v.magnitude();
    if (len < 0.00001f) return {};
    return len > 1 ? v / len : v;
}
platform::Vector2 Limit(const platform::Vector2& v) {
    float len = v.magnitude();
    if (len < 0.00001f) return {};
    return len > 1 ? v / len : v;
}

// Sets the flag from the hook unless the key already did.
void OrPress(bool& flag, const PlayerControls::PressAction& hook) {
    // When the key was already pressed the hook is not called at all, so a hook must not count on
    // being asked every frame.
    if (!flag && hook) flag = hook();
}
platform::Vector2 Ask(const PlayerControls::MoveAction& hook) { return hook ? hook() : platform::Vector2{}; }

}  // namespace

// Held as Refs in order of creation. An entry turns empty once its object is destroyed, so each
// loop tests it before use.
std::vector<platform::Ref<PlayerControls>> PlayerControls::controls;
platform::Ref<PlayerControls> PlayerControls::control_first;

void PlayerControls::Declare(platform::Declaration<PlayerControls>& d) {
    d.Field("action_key", &PlayerControls::action_key)
        .Field("attack_key", &PlayerControls::attack_key)
        .Field("jump_key", &PlayerControls::jump_key)
        .Field("cam_rotate_left", &PlayerControls::cam_rotate_left)
        .Field("cam_rotate_right", &PlayerControls::cam_rotate_right)
        .Field("craft_key", &PlayerControls::craft_key)
        .Field("ui_select", &PlayerControls::ui_select)
        .Field("ui_use", &PlayerControls::ui_use)
        .Field("ui_cancel", &PlayerControls::ui_cancel)
        .Field("menu_accept", &PlayerControls::menu_accept)
        .Field("menu_cancel", &PlayerControls::menu_cancel)
        .Field("menu_pause", &PlayerControls::menu_pause)
        .Field("player_id", &PlayerControls::player_id)
        .Field("gamepad_controls", &PlayerControls::gamepad_controls);
}

// ---- registry

void PlayerControls::Prune() {
    std::erase_if(controls, [](const platform::Ref<PlayerControls>& c) { return !c; });
}

// The lowest id among the live controls; the earlier created keeps a tie.
void PlayerControls::RefreshFirst() {
    control_first = nullptr;
    for (const auto& c : controls) {
        if (c && (!control_first || c->player_id < control_first->player_id)) control_first = c;
    }
}

// If two controls share an id, the one created first answers. Null when none has it.
PlayerControls* PlayerControls::Get(int player_id) {
    for (const auto& c : controls) {
        if (c && c->player_id == player_id) return c.get();
    }
    return nullptr;
}

PlayerControls* PlayerControls::GetFirst() {
    // Asked anew each time: a first one destroyed (its removal hook may not have run yet) or an id
    // set after creation must not leave a stale answer.
    RefreshFirst();
    return control_first.get();
}

std::vector<PlayerControls*> PlayerControls::GetAll() {
    std::vector<PlayerControls*> out;
    for (const auto& c : controls) {
        if (c) out.push_back(c.get());
    }
    return out;
}

bool PlayerControls::IsAnyGamePad() {
    return std::any_of(controls.begin(), controls.end(),
                       [](const platform::Ref<PlayerControls>& c) { return c && c->gamepad_controls; });
}

// ---- lifecycle

void PlayerControls::Awake() {
    // The guard keeps a repeated Awake from listing the same controls twice.
    if (!registered) {
        Prune();
        controls.emplace_back(this);
        registered = true;
        if (!control_first || player_id < control_first->player_id) control_first = this;
    }
    if (TheGame::IsMobile()) gamepad_controls = false;
}

void PlayerControls::OnDestroy() {
    // Drops this entry along with any that are already empty, then chooses the first again from
    // those left.
    std::erase_if(controls, [this](const platform::Ref<PlayerControls>& c) { return !c || c.get() == this; });
    registered = false;
    RefreshFirst();
}

void PlayerControls::Update() {
    // Everything is cleared first because the code below mostly adds to these values. The latches
    // menu_moved and ui_moved are not cleared, since they must remember the previous frame.
    move = {};
    freelook = {};
    menu_move = {};
    ui_move = {};
    rotate_cam = 0;
    press_action = press_attack = press_jump = press_craft = false;
    press_accept = press_cancel = press_pause = false;
    press_ui_select = press_ui_use = press_ui_cancel = false;

    // Opposite keys cancel out: A and D together give an x of 0.
    platform::Vector2 k;
    if (Held(kKeyA)) k.x -= 1;
    if (Held(kKeyD)) k.x += 1;
    if (Held(kKeyW)) k.y += 1;
    if (Held(kKeyS)) k.y -= 1;
    platform::Vector2 r;
    if (Held(kLeft)) r.x -= 1;
    if (Held(kRight)) r.x += 1;
    if (Held(kUp)) r.y += 1;
    if (Held(kDown)) r.y -= 1;

    if (Held(cam_rotate_left)) rotate_cam -= 1;
    if (Held(cam_rotate_right)) rotate_cam += 1;

    press_action = Down(action_key);
    press_attack = Down(attack_key);
    press_jump = Down(jump_key);
    press_craft = Down(craft_key);
    press_accept = Down(menu_accept);
    press_cancel = Down(menu_cancel);
    press_pause = Down(menu_pause);
    press_ui_select = Down(ui_select);
    press_ui_use = Down(ui_use);
    press_ui_cancel = Down(ui_cancel);

    // The keys' up and down become forward and back along z; y stays 0.
    move = {k.x, 0, k.y};
    // In gamepad mode the arrow keys stand in for the look stick; otherwise they drive just the
    // menus.
    if (gamepad_controls) freelook = r;

    platform::Vector2 m = k + r;
    // One push gives one menu step. Holding D makes m (1, 0): the first frame sets menu_move, and
    // the later ones leave it zero until m falls below 0.5. Changing direction without letting go
    // therefore gives no new step.
    if (!menu_moved && m.magnitude() > 0.5f) {
        menu_moved = true;
        menu_move = m;
    }
    if (m.magnitude() < 0.5f) menu_moved = false;

    // The same latch for the arrow keys alone, so WASD moves through menus but not through
    // ui_move.
    if (!ui_moved && r.magnitude() > 0.5f) {
        ui_moved = true;
        ui_move = r;
    }
    if (r.magnitude() < 0.5f) ui_moved = false;

    // Must come before the limits below: W together with a stick pushed fully forward adds up to
    // length 2 and is cut to 1, so using both gives no extra speed.
    if (gamepad_linked && gamepad_controls) ReadGamepad();

    move = Limit(move);
    freelook = Limit(freelook);
}

void PlayerControls::ReadGamepad() {
    platform::Vector2 g = Ask(gamepad_move);
    move += platform::Vector3{g.x, 0, g.y};
    freelook += Ask(gamepad_freelook);
    rotate_cam += Ask(gamepad_camera).x;
    // Added after the latch tests in Update, so gamepad input does not change menu_moved or
    // ui_moved.
    ui_move += Ask(gamepad_dpad);
    menu_move += Ask(gamepad_menu) + Ask(gamepad_dpad);

    OrPress(press_action, gamepad_action);
    OrPress(press_attack, gamepad_attack);
    OrPress(press_jump, gamepad_jump);
    OrPress(press_craft, gamepad_craft);
    OrPress(press_accept, gamepad_accept);
    OrPress(press_cancel, gamepad_cancel);
    OrPress(press_pause, gamepad_pause);
    // The accept hook also feeds press_accept, and the cancel hook press_cancel. Each can be
    // called twice in one frame and must give the same answer both times.
    OrPress(press_ui_select, gamepad_accept);
    OrPress(press_ui_use, gamepad_use);
    OrPress(press_ui_cancel, gamepad_cancel);

    // Runs last, once the hooks above have been read for this frame.
    if (gamepad_update) gamepad_update();
}

// ---- queries

bool PlayerControls::IsMoving() const { return move.magnitude() > 0.1f; }

bool PlayerControls::IsUIPressAny() const { return ui_move.magnitude() > 0.5f; }

// True on the frame the key goes down, not while it is held. A name that maps to no key gives
// false.
bool PlayerControls::IsPressedByName(std::string_view name) const {
    platform::KeyCode key = platform::KeyCodeFromName(name);
    return key != platform::KeyCode::None && platform::Input::GetKeyDown(key);
}

}  // namespace Tillora
