#pragma once
#include <string>

#include "tillora/core/save/SaveCompanion.h"

namespace Talemoot {

// Keeps the narrative record beside every game save: written under the game save's name at each
// save, and required, readable, before a game save of that name may be loaded.
class NarrativeSaveCompanion : public Tillora::SaveCompanion {
public:
    // Without a current record there is nothing to write, which is no failure.
    bool SaveBeside(const std::string& name) override;
    std::string CheckLoad(const std::string& name) override;
};

}  // namespace Talemoot
