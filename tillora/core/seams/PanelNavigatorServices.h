#pragma once
#include "tillora/core/seams/PerPlayer.h"

namespace Tillora {

// What gameplay asks of one player's gamepad navigator of the interface; the interface layer
// implements it.
class PanelNavigatorServices {
public:
    virtual ~PanelNavigatorServices() = default;

    // The interface has the gamepad: a panel is focused or an action selector is open.
    virtual bool IsPanelFocus() const = 0;
};

// The players' navigators, by player id; each registers itself at creation.
PerPlayer<PanelNavigatorServices>& PanelNavigators();

}  // namespace Tillora
