#pragma once
#include "tillora/core/seams/PerPlayer.h"

namespace Tillora {

// What the world may ask of one player's crafting panel; the interface layer implements it.
class CraftPanelServices {
public:
    virtual ~CraftPanelServices() = default;

    virtual bool IsShown() const = 0;
    virtual void Show(bool instant) = 0;
    // The craft key and button; a panel that cannot hide only opens.
    virtual void Toggle(bool instant) {
        if (!IsShown()) Show(instant);
    }
    // The category and craftable selections are cleared.
    virtual void CancelSelection() {}
    // A recipe was learnt: the open recipe list shows it at once.
    virtual void RefreshRecipes() {}
};

// The players' crafting panels, by player id; each registers itself at creation. Empty until the
// interface layer has crafting panels: a craft station then opens nothing.
PerPlayer<CraftPanelServices>& CraftPanels();

}  // namespace Tillora
