/*
 * Forwards show, hide and visibility requests made by player id to the action wheel of that
 * player. Each port holds only its id and looks the wheel up on each call, so wheels can come and
 * go behind it. The ports themselves are registered with the first wheel and removed with the
 * last, counted in one shared state.
 */
#include "tillora/ui/selectors/ActionSelectorPort.h"

#include <memory>
#include <vector>

#include "platform/core/SceneObject.h"
#include "tillora/core/seams/PlayerCharacterServices.h"
#include "tillora/ui/selectors/ActionSelector.h"
#include "tillora/world/selectable/Selectable.h"

namespace Tillora {

namespace {
struct Ports {
    int wheels = 0;
    std::vector<std::unique_ptr<ActionSelectorPort>> ports;
};
Ports& State() {
    static Ports state;
    return state;
}
}  // namespace

void ActionSelectorPort::Show(platform::SceneObject& target, const platform::Vector3& position) {
    // Only showing may bind a free wheel; Hide and IsShown use Find, so asking about a player
    // never takes a wheel for them.
    if (ActionSelector* wheel = ActionSelector::Get(player_id))
        wheel->Show(PlayerCharacters().Get(player_id), target.GetComponent<Selectable>(), position);
}

void ActionSelectorPort::Hide() {
    if (ActionSelector* wheel = ActionSelector::Find(player_id)) wheel->Hide(false);
}

bool ActionSelectorPort::IsShown() const {
    const ActionSelector* wheel = ActionSelector::Find(player_id);
    return wheel && wheel->IsVisible();
}

void ActionSelectorPort::WheelCreated() {
    Ports& s = State();
    // The count is tested before it grows, so only the step from 0 to 1 registers ports.
    if (s.wheels++ > 0) return;
    for (int id = 0; id < kPlayerIds; ++id) {
        s.ports.push_back(std::make_unique<ActionSelectorPort>(id));
        ActionSelectors().Add(id, *s.ports.back());
    }
}

void ActionSelectorPort::WheelDestroyed() {
    Ports& s = State();
    // With two wheels, the first destruction leaves 1 and returns; the second reaches 0 and
    // removes the ports. The zero test keeps the count from going negative.
    if (s.wheels == 0 || --s.wheels > 0) return;
    // The registry was given references to these objects, so they leave it before they are freed.
    for (const auto& port : s.ports) ActionSelectors().Remove(*port);
    s.ports.clear();
}

}  // namespace Tillora
