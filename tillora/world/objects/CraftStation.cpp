/*
 * Keeps a static list of live stations, which Awake joins and OnDestroy leaves, so the range
 * lookup can walk it without searching the scene. Awake also hooks the sibling selectable's use
 * event, which leads through OnUse to the crafting panel of the player who used it. The listed
 * flag keeps a repeated Awake from entering a station twice.
 */
#include "tillora/world/objects/CraftStation.h"

#include <algorithm>

#include "tillora/core/seams/CraftPanelServices.h"
#include "tillora/core/seams/PlayerCharacterServices.h"
#include "tillora/world/build/Buildable.h"
#include "tillora/world/selectable/Selectable.h"

namespace Tillora {

std::vector<CraftStation*> CraftStation::station_list;

namespace {
constexpr float kFarthestStation = 99;
}

void CraftStation::Awake() {
    if (!listed) station_list.push_back(this);
    listed = true;
    select = GetComponent<Selectable>();
    buildable = GetComponent<Buildable>();
    // The listener tests this handle on each use instead of capturing a bare this, which would
    // dangle if the event outlived the station.
    platform::Ref<CraftStation> self(this);
    if (Selectable* s = select.get()) {
        s->onUse.AddListener([self](PlayerCharacterServices& character) {
            if (CraftStation* station = self.get()) station->OnUse(character);
        });
    }
}

void CraftStation::OnDestroy() {
    if (listed) std::erase(station_list, this);
    listed = false;
}

void CraftStation::OnUse(PlayerCharacterServices& character) {
    const int player_id = PlayerCharacters().IdOf(character);
    CraftPanelServices* panel = CraftPanels().Get(player_id);
    // A player without a panel is skipped, and a panel already open is not shown again.
    if (panel && !panel->IsShown()) panel->Show(false);
}

CraftStation* CraftStation::GetNearestInRange(const platform::Vector3& pos) {
    CraftStation* best = nullptr;
    float bound = kFarthestStation;
    for (CraftStation* station : station_list) {
        const Buildable* b = station->buildable.get();
        if (b && b->IsBuilding()) continue;
        const float d = platform::Vector3::Distance(station->transform().position(), pos);
        // Both limits are strict: with range 3 a position exactly 3 away is outside, and a range
        // of 150 still ends at 99.
        if (d < bound && d < station->range) {
            bound = d;
            best = station;
        }
    }
    return best;
}

}  // namespace Tillora
