#pragma once
#include "tillora/core/seams/ActionSelectorServices.h"

namespace Tillora {

// The world's way to one player's action wheel. The world asks by player id before any wheel is
// bound to that player (a hidden wheel serves whoever asks first), so each id gets a port that
// finds or binds the wheel when used. The ports stand while at least one wheel exists.
class ActionSelectorPort : public ActionSelectorServices {
public:
    static constexpr int kPlayerIds = 8;   // player ids 0 to 7 reach a wheel

    explicit ActionSelectorPort(int player_id) : player_id(player_id) {}

    void Show(platform::SceneObject& target, const platform::Vector3& position) override;
    void Hide() override;
    bool IsShown() const override;

    // Called by each wheel at its creation and destruction.
    static void WheelCreated();
    static void WheelDestroyed();

private:
    int player_id;
};

}  // namespace Tillora
