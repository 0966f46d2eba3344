#pragma once
#include <string>
#include <vector>

#include "platform/content/Declaration.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace Talemoot::Demo {

// The demo's save buttons: the player picks a save name from `names`, then saves the narrative
// under it or loads it back (the scene restarts on the loaded record).
class DemoSavePanel : public platform::Behaviour {
public:
    std::vector<std::string> names = {"player", "morning", "evening"};
    std::string save_name;                    // the chosen name; the last save's at creation
    platform::Ref<platform::Text> name_text;  // shows the chosen name; may be missing
    platform::Ref<platform::Text> status_text;  // says what the last save or load did; may be missing

    void NextName();
    void SelectName(std::string name);
    void SaveNarrative();   // under save_name
    // Reads save_name's file again and restarts the scene on it; nothing when there is no file.
    void LoadNarrative();

    static void Declare(platform::Declaration<DemoSavePanel>& d);

    void Awake() override;

private:
    void Show(const std::string& status);
};

}  // namespace Talemoot::Demo
