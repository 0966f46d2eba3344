#pragma once
#include <functional>
#include <string_view>
#include <vector>

#include "platform/content/Declaration.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace Tillora {

// One player's keyboard controls: each frame it turns held and pressed keys into a movement
// vector, a camera turn, edge-triggered menu and UI directions and one-frame press flags that the
// character, the camera and the panels poll. A gamepad package may add to every value through the
// hooks below; no gamepad code lives here.
class PlayerControls : public platform::Behaviour {
public:
    using MoveAction = std::function<platform::Vector2()>;
    using PressAction = std::function<bool()>;   // the button went down this frame

    // Key bindings, as platform key codes (0 is no key).
    int action_key = 32;         // Space
    int attack_key = 304;        // LeftShift
    int jump_key = 306;          // LeftControl
    int cam_rotate_left = 113;   // Q
    int cam_rotate_right = 101;  // E
    int craft_key = 99;          // C
    int ui_select = 13;          // Return
    int ui_use = 303;            // RightShift
    int ui_cancel = 8;           // Backspace
    int menu_accept = 13;        // Return
    int menu_cancel = 8;         // Backspace
    int menu_pause = 27;         // Escape

    int player_id = 0;
    bool gamepad_controls = false;   // forced off at creation: the game always counts as mobile
    bool gamepad_linked = false;     // an outside package has filled the hooks

    // Gamepad hooks; read only while both gamepad flags are on. A hook left unset adds nothing.
    MoveAction gamepad_move, gamepad_freelook, gamepad_menu, gamepad_dpad, gamepad_camera;
    PressAction gamepad_pause, gamepad_action, gamepad_attack, gamepad_jump, gamepad_craft;
    PressAction gamepad_use, gamepad_accept, gamepad_cancel;
    std::function<void()> gamepad_update;   // once per frame, after the hooks

    // ---- this frame's values (cleared at the start of each frame)
    platform::Vector3 move;       // x right, y 0, z forward; length at most 1
    platform::Vector2 freelook;   // length at most 1
    platform::Vector2 menu_move, ui_move;
    bool menu_moved = false, ui_moved = false;   // edge latches: a direction is held past 0.5
    float rotate_cam = 0;
    bool press_action = false, press_attack = false, press_jump = false, press_craft = false;
    bool press_accept = false, press_cancel = false, press_pause = false;
    bool press_ui_select = false, press_ui_use = false, press_ui_cancel = false;

    // ---- registry
    // The first live controls of that player, or null.
    static PlayerControls* Get(int player_id);
    // The live controls with the lowest player id (the earlier created on ties), or null.
    static PlayerControls* GetFirst();
    static std::vector<PlayerControls*> GetAll();   // live controls in creation order
    static bool IsAnyGamePad();

    bool IsGamePad() const { return gamepad_controls; }
    platform::Vector3 GetMove() const { return move; }
    platform::Vector2 GetFreelook() const { return freelook; }
    float GetRotateCam() const { return rotate_cam; }
    bool IsMoving() const;

    bool IsPressAction() const { return press_action; }
    bool IsPressAttack() const { return press_attack; }
    bool IsPressJump() const { return press_jump; }
    bool IsPressCraft() const { return press_craft; }
    bool IsPressMenuAccept() const { return press_accept; }
    bool IsPressMenuCancel() const { return press_cancel; }
    bool IsPressPause() const { return press_pause; }
    bool IsPressUISelect() const { return press_ui_select; }
    bool IsPressUIUse() const { return press_ui_use; }
    bool IsPressUICancel() const { return press_ui_cancel; }

    platform::Vector2 GetUIMove() const { return ui_move; }
    platform::Vector2 GetMenuMove() const { return menu_move; }
    bool IsUIPressAny() const;
    bool IsUIPressLeft() const { return ui_move.x < -0.5f; }
    bool IsUIPressRight() const { return ui_move.x > 0.5f; }
    bool IsUIPressUp() const { return ui_move.y > 0.5f; }
    bool IsUIPressDown() const { return ui_move.y < -0.5f; }
    bool IsMenuPressLeft() const { return menu_move.x < -0.5f; }
    bool IsMenuPressRight() const { return menu_move.x > 0.5f; }
    bool IsMenuPressUp() const { return menu_move.y > 0.5f; }
    bool IsMenuPressDown() const { return menu_move.y < -0.5f; }
    // The key of that engine key name ("space", "a", "left shift") went down this frame.
    bool IsPressedByName(std::string_view name) const;

    static void Declare(platform::Declaration<PlayerControls>& d);

    int ExecutionOrder() const override { return -50; }   // input before the game code that reads it
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ReadGamepad();
    static void Prune();
    static void RefreshFirst();

    bool registered = false;

    static std::vector<platform::Ref<PlayerControls>> controls;
    static platform::Ref<PlayerControls> control_first;
};

}  // namespace Tillora
