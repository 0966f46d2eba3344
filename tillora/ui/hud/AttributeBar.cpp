/*
 * Copies one attribute of the HUD's player into the bar every frame, maximum before value, and
 * leaves the bar as it was while any of them is missing.
 */
#include "tillora/ui/hud/AttributeBar.h"

#include <cmath>

#include "tillora/core/seams/PlayerAttributeServices.h"
#include "tillora/core/seams/PlayerCharacterServices.h"
#include "tillora/ui/hud/PlayerUI.h"
#include "tillora/ui/hud/ProgressBar.h"

namespace Tillora {

void AttributeBar::Awake() {
    parent_ui = GetComponentInParent<PlayerUI>(true);
    bar = GetComponent<ProgressBar>();
}

void AttributeBar::Update() {
    if (!parent_ui || !bar) return;
    const int id = parent_ui->player_id;
    PlayerAttributeServices* attributes = PlayerCharacters().Get(id) ? PlayerAttributes().Get(id) : nullptr;
    if (!attributes) return;
    // Halves go to the even neighbour (the default rounding mode).
    bar->max_value = static_cast<int>(std::nearbyint(attributes->AttributeMax(attribute)));
    // A value of 62.5 is shown as 62, and 63.5 as 64.
    bar->SetValue(static_cast<int>(std::nearbyint(attributes->AttributeValue(attribute))));
}

}  // namespace Tillora
