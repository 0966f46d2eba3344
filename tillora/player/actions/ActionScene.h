#pragma once
#include <string>

#include "tillora/core/actions/AAction.h"

namespace Tillora {

// Travels to another scene as soon as its object is used (a door, a path's end).
class ActionScene : public AAction {
public:
    std::string scene;     // the scene travelled to
    int entry_index = 0;   // the exit zone of that scene the player appears at

    void DoAction(PlayerCharacterServices& character, SelectableServices& select) const override;

    static void Declare(platform::Declaration<ActionScene>& d) {
        d.Inherit<AAction>().Field("scene", &ActionScene::scene).Field("entry_index", &ActionScene::entry_index);
    }
};

}  // namespace Tillora
