#pragma once
#include <string>

namespace Tillora {

// A record that another part of the program keeps beside each game save, under the same name.
// The game controller asks it at every save and load, whichever scene runs, so the two files
// never drift apart.
class SaveCompanion {
public:
    virtual ~SaveCompanion() = default;

    // Writes the companion record under the save's name, before the game's own file; false when
    // it could not, and the game save is then refused.
    virtual bool SaveBeside(const std::string& name) = 0;
    // Why the companion record of that name cannot be loaded; empty when it can. A load it
    // refuses changes neither the game nor the companion.
    virtual std::string CheckLoad(const std::string& name) = 0;

    // Null until a companion registers; the registrant keeps ownership.
    static SaveCompanion* Get();
    static void Set(SaveCompanion* companion);
};

}  // namespace Tillora
