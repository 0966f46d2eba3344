#pragma once
#include <functional>

#include "platform/content/Declaration.h"
#include "platform/core/Callback.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"

namespace Talemoot {

// Turns keys, mouse buttons and arrows into the talk, journal, cancel and direction notifications
// that the dialogue and quest panels and the actors follow. One per scene.
class NarrativeControls : public platform::Behaviour {
public:
    using MoveAction = std::function<platform::Vector2()>;
    using PressAction = std::function<bool()>;   // the button went down this frame

    int talk_key = 32;      // Space; 0 is no key
    int journal_key = 106;  // J
    int cancel_key = 8;     // Backspace
    bool mouse_controls = true;
    bool keyboard_controls = true;

    platform::Callback<> onPressTalk, onPressJournal, onPressCancel;
    platform::Callback<> onPressTalkMouse, onPressCancelMouse;
    platform::Callback<platform::Vector2> onPressArrow;

    // Filled by an outside input package; a hook left unset is skipped.
    bool gamepad_linked = false;
    MoveAction gamepad_menu;
    PressAction gamepad_talk, gamepad_journal, gamepad_cancel;
    std::function<void()> gamepad_update;

    platform::Vector2 ui_move;  // the last direction pushed
    bool ui_moved = false;      // a direction is held past 0.5

    static NarrativeControls* Get();

    void OnPressTalk(bool mouse);
    void OnPressJournal();
    void OnPressCancel(bool mouse);
    void OnPressArrow(platform::Vector2 dir);
    // This frame's direction: keys (not normalised) plus the gamepad's.
    platform::Vector2 GetArrowControl() const;
    platform::Vector2 GetUIMove() const { return ui_move; }

    static void Declare(platform::Declaration<NarrativeControls>& d);

    int ExecutionOrder() const override { return -50; }  // input before the game code that reads it
    void Awake() override;
    void Update() override;

private:
    static platform::Ref<NarrativeControls> _instance;
};

}  // namespace Talemoot
