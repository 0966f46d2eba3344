/*
 * Drives the demo save panel with save files on disk and checks its texts, the files and the
 * narrative record in play. The record is reached through static calls and is not part of the rig,
 * so the rig starts a new game before it builds the panel. Changing a value between saving and
 * loading shows whether the value read afterwards came from the file or from memory.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/World.h"
#include "platform/ui/Text.h"
#include "talemoot/demo/ui/DemoSavePanel.h"
#include "talemoot/narrative/save/NarrativeData.h"
#include "talemoot/narrative/save/SaveSystem.h"
#include "tests/talemoot/fixtures/NarrativeFolder.h"

namespace Talemoot::Demo {
namespace {

// The folder is declared before the world and so outlives it; the pointers refer to components in
// that world and must not be used after it.
struct SaveRig {
    Talemoot::fixtures::NarrativeFolder folder;
    platform::World world;
    DemoSavePanel* panel = nullptr;
    platform::Text* name_text = nullptr;
    platform::Text* status_text = nullptr;

    SaveRig() {
        NarrativeData::NewGame("player");
        platform::SceneObject& object = world.CreateObject("DemoCanvas");
        name_text = &world.CreateObject("Name", &object).AddComponent<platform::Text>();
        status_text = &world.CreateObject("Status", &object).AddComponent<platform::Text>();
        // A panel picks its name as soon as it is added to an active object, so the object stays
        // off until both texts are assigned.
        object.SetActive(false);
        panel = &object.AddComponent<DemoSavePanel>();
        panel->name_text = name_text;
        panel->status_text = status_text;
        object.SetActive(true);
    }
};

// The chosen name cycles through the list and shows on its button; the narrative is saved under it
// and becomes the last save, which the next panel starts on.
TEST(DemoSavePanel, SavesUnderTheChosenNameAndStartsOnTheLastSave) {
    SaveRig rig;
    EXPECT_EQ(rig.panel->save_name, "player");
    EXPECT_EQ(rig.name_text->text, "Save: player");
    rig.panel->NextName();
    EXPECT_EQ(rig.name_text->text, "Save: morning");
    NarrativeData::Get()->SetCustomInt("wren_mood", 2);
    rig.panel->SaveNarrative();
    EXPECT_EQ(rig.status_text->text, "Saved");
    EXPECT_TRUE(SaveSystem::DoesFileExist("morning"));
    EXPECT_EQ(NarrativeData::GetLastSave(), "morning");
    rig.panel->NextName();
    rig.panel->NextName();
    EXPECT_EQ(rig.panel->save_name, "player") << "round the list";

    platform::SceneObject& again = rig.world.CreateObject("Again");
    EXPECT_EQ(again.AddComponent<DemoSavePanel>().save_name, "morning");
}

// Loading reads the file again over the record in play; a missing or unreadable file leaves the
// record in play as it was.
TEST(DemoSavePanel, LoadingReadsTheFileAndAMissingOrDamagedOneKeepsTheRecordInPlay) {
    SaveRig rig;
    rig.panel->SelectName("morning");
    NarrativeData::Get()->SetCustomInt("wren_mood", 2);
    rig.panel->SaveNarrative();
    NarrativeData::Get()->SetCustomInt("wren_mood", 7);
    rig.panel->LoadNarrative();
    ASSERT_NE(NarrativeData::Get(), nullptr);
    EXPECT_EQ(NarrativeData::Get()->GetCustomInt("wren_mood"), 2) << "as saved";

    // 5 differs from the 2 in the morning file, so finding 5 after a failed load shows that
    // nothing was read over the record.
    NarrativeData::Get()->SetCustomInt("wren_mood", 5);
    rig.panel->SelectName("evening");
    rig.panel->LoadNarrative();
    EXPECT_EQ(rig.status_text->text, "No save");
    EXPECT_EQ(NarrativeData::FileLoaded(), "morning");
    EXPECT_EQ(NarrativeData::Get()->GetCustomInt("wren_mood"), 5);

    // The temporary stream closes at the end of this statement, so the bytes are written before
    // the load. The file now exists, which turns the status from No save into Not loaded.
    std::ofstream(SaveSystem::GetFilePath("evening"), std::ios::binary) << "not a save";
    rig.panel->LoadNarrative();
    EXPECT_EQ(rig.status_text->text, "Not loaded");
    EXPECT_EQ(NarrativeData::Get()->GetCustomInt("wren_mood"), 5);
}

}  // namespace
}  // namespace Talemoot::Demo
