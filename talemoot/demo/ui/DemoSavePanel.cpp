/*
 * Cycles through save names, writes the shared narrative record under the chosen one, or loads it
 * back and restarts the level. Each action ends by refreshing the labels through Show, except a
 * successful load, which goes on to the restart.
 */
#include "talemoot/demo/ui/DemoSavePanel.h"

#include <algorithm>

#include "talemoot/narrative/save/NarrativeData.h"
#include "talemoot/narrative/save/SaveSystem.h"
#include "talemoot/narrative/services/SceneNav.h"

namespace Talemoot::Demo {

void DemoSavePanel::Declare(platform::Declaration<DemoSavePanel>& d) {
    d.Field("names", &DemoSavePanel::names)
        .Field("name_text", &DemoSavePanel::name_text)
        .Field("status_text", &DemoSavePanel::status_text)
        .Operation("NextName", &DemoSavePanel::NextName)
        .Operation("SelectName", &DemoSavePanel::SelectName)
        .Operation("SaveNarrative", &DemoSavePanel::SaveNarrative)
        .Operation("LoadNarrative", &DemoSavePanel::LoadNarrative);
}

void DemoSavePanel::Awake() {
    save_name = NarrativeData::GetLastSave();
    Show("");
}

void DemoSavePanel::NextName() {
    if (names.empty()) return;
    auto at = std::find(names.begin(), names.end(), save_name);
    // Wraps around: with the default names, "morning" leads to "evening" and "evening" to
    // "player". A name outside the list also leads to the first entry.
    SelectName(at == names.end() || at + 1 == names.end() ? names.front() : *(at + 1));
}

void DemoSavePanel::SelectName(std::string name) {
    save_name = name;
    Show("");
}

void DemoSavePanel::SaveNarrative() {
    std::shared_ptr<NarrativeData> data = NarrativeData::GetShared();
    // A null record skips the write and is reported as not saved.
    const bool saved = data && NarrativeData::Save(save_name, data);
    Show(saved ? "Saved" : "Not saved");
}

void DemoSavePanel::LoadNarrative() {
    // The record in play is dropped only for a file that reads, so a missing or damaged save loses nothing.
    if (!SaveSystem::LoadFile<NarrativeData>(save_name)) {
        // Tells a file that exists but did not load from one that is absent.
        Show(SaveSystem::DoesFileExist(save_name) ? "Not loaded" : "No save");
        return;
    }
    NarrativeData::Unload();   // read again even when its name is the current one
    // Loading comes before the restart so that the scene starts on the new record.
    NarrativeData::Load(save_name);
    SceneNav::RestartLevel();
}

void DemoSavePanel::Show(const std::string& status) {
    if (name_text) name_text->text = "Save: " + save_name;
    if (status_text) status_text->text = status;
}

}  // namespace Talemoot::Demo
