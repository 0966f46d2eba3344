/*
 * Each zone enters a static list and the core's ExitZones() registry in Awake and leaves both in
 * OnDestroy, so live zones can be found as arrival points. In the other direction, a player's
 * contact runs through OnTriggerEnter to EnterZone, which asks the game for the scene change.
 */
#include "tillora/world/weather/ExitZone.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "tillora/core/game/TheGame.h"
#include "tillora/core/seams/PlayerCharacterServices.h"

namespace Tillora {

namespace {
// A player placed inside a zone as its scene starts is not sent straight back.
constexpr float kArmDelay = 0.1f;
}  // namespace

std::vector<ExitZone*> ExitZone::exit_list;

void ExitZone::Awake() {
    // The flag keeps a repeated Awake from listing the zone twice.
    if (!listed) {
        exit_list.push_back(this);
        ExitZones().Add(*this);
    }
    listed = true;
}

void ExitZone::OnDestroy() {
    if (listed) {
        std::erase(exit_list, this);
        ExitZones().Remove(*this);
    }
    listed = false;
}

void ExitZone::Update() { timer += platform::Time::deltaTime(); }

void ExitZone::OnTriggerEnter(platform::Collider& other) {
    if (timer <= kArmDelay || scene.empty()) return;
    const PlayerCharacterServices* player = other.GetComponent<PlayerCharacterServices>();
    if (!player) player = other.GetComponentInParent<PlayerCharacterServices>();
    if (player) EnterZone();
}

void ExitZone::EnterZone() {
    // Tested again because EnterZone is public and can be called without a contact.
    if (scene.empty()) return;
    if (TheGame* game = TheGame::Get()) game->TransitionToScene(scene, go_to_index);
}

ExitZone* ExitZone::GetIndex(int index) {
    // If zones share a number, the one listed first wins.
    auto it = std::find_if(exit_list.begin(), exit_list.end(), [index](const ExitZone* z) { return z->entry_index == index; });
    return it == exit_list.end() ? nullptr : *it;
}

}  // namespace Tillora
