#pragma once
#include <string>

#include "tillora/core/data/SData.h"

namespace Tillora {

// Base of every action asset: something a player can do with a world object or an item.
class SAction : public SData {
public:
    std::string title;   // text of the action's button

    static void Declare(platform::Declaration<SAction>& d) { d.Inherit<SData>().Field("title", &SAction::title); }
};

}  // namespace Tillora
