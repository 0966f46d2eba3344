/*
 * Drives the pause menu of a running sandbox as a player would, by typing a name, clicking buttons
 * and letting time pass, and then reads the message, the saves and the player data. A load runs
 * over several frames behind a black screen, so its result can be checked only after enough time
 * has run. Whether a scene was really replaced is read from a Ref to the TheGame present before
 * the click, which turns false once that object is gone. The last test leaves the buttons aside
 * and works the menu with the pause key.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Ref.h"
#include "tests/tillora/ui/fixtures/SandboxUi.h"
#include "tillora/core/game/TheGame.h"
#include "tillora/core/save/PlayerData.h"
#include "tillora/core/save/SaveSystem.h"
#include "tillora/player/controls/PlayerControls.h"
#include "tillora/ui/hub/TheUI.h"
#include "tillora/ui/panels/BlackPanel.h"
#include "tillora/ui/panels/MenuLoader.h"
#include "tillora/ui/panels/PausePanel.h"

namespace Tillora {
namespace {

// A sandbox that fails to open is a fatal failure in SetUp, and GoogleTest then skips the test
// body, so the tests can use the panel without checking for it.
class PauseMenu : public ::testing::Test, protected fixtures::SandboxUi {
protected:
    void SetUp() override { ASSERT_TRUE(Open()); }
    std::string Message() { return Pause().message->text; }
    void ClearField() { Pause().name_field->SetValue(""); }
};

TEST_F(PauseMenu, SavesUnderATypedNameListsItAndLoadsIt) {
    ClearField();
    // The flag beside a letter makes it a capital, so 'f' with true begins "Farm 2".
    Type({{'f', true}, {'a', false}, {'r', false}, {'m', false}, {' ', false}, {'2', false},
          {'.', false}, {'/', false}});   // the last two type nothing in a name
    EXPECT_EQ(Pause().name_field->value, "Farm 2");
    PlayerData::Get()->day = 5;
    Click("Save");
    EXPECT_EQ(Message(), "Saved Farm 2");
    EXPECT_TRUE(PlayerData::HasSave("Farm 2"));
    EXPECT_EQ(PlayerData::GetLastSave(), "Farm 2");
    EXPECT_NE(std::find(Pause().save_names.begin(), Pause().save_names.end(), "Farm 2"), Pause().save_names.end());

    // The day is changed after saving, so that a 5 at the end can have come only from the file.
    PlayerData::Get()->day = 9;
    Pause().SelectSave(static_cast<int>(std::find(Pause().save_names.begin(), Pause().save_names.end(), "Farm 2") -
                                        Pause().save_names.begin()));
    EXPECT_EQ(Pause().name_field->value, "Farm 2");
    platform::Ref<TheGame> before(TheGame::Get());
    int loads = 0;
    // The event is static and outlives the test while the listener refers to a local counter, so
    // the listeners must be removed before the test can return. That is why the removal stands
    // ahead of the ASSERT below.
    TheGame::afterLoad.AddListener([&loads] { ++loads; });
    Click("Load");
    EXPECT_TRUE(MenuLoader::IsPending());
    EXPECT_FALSE(MenuLoader::StartNewGame(Pause(), "Farm 2")) << "one routine at a time";
    Click("Load");   // a second tap while the first is pending starts nothing
    RunFor(1.2f);
    TheGame::afterLoad.RemoveAllListeners();
    EXPECT_EQ(loads, 1);
    EXPECT_FALSE(before) << "the saved scene was loaded";
    ASSERT_NE(PlayerData::Get(), nullptr);
    EXPECT_EQ(PlayerData::Get()->filename, "Farm 2");
    EXPECT_EQ(PlayerData::Get()->day, 5);
}

// The name is for test output: through PrintTo GoogleTest shows it in place of the raw bytes of
// the struct.
struct BadName {
    const char* name;
    const char* value;
    friend void PrintTo(const BadName& c, std::ostream* os) { *os << c.name; }
};

class PauseMenuBadNames : public PauseMenu, public ::testing::WithParamInterface<BadName> {};

TEST_P(PauseMenuBadNames, AreRefusedWithTheRuleAndWriteOrLoadNothing) {
    const std::vector<std::string> before = SaveSystem::GetAllSave();
    // Written straight into the field, because typing drops characters such as '.' and '/' and the
    // bad name would not arrive whole.
    Pause().name_field->value = GetParam().value;   // as any text may reach the field
    platform::Ref<TheGame> game(TheGame::Get());
    for (const char* button : {"Save", "Load", "New"}) {
        // Emptied before the click, so the text left by the previous button cannot pass for an
        // answer to this one.
        Pause().message->text.clear();
        Click(button);
        EXPECT_EQ(Message(), PausePanel::kBadNameText) << button;
    }
    // Longer than the 1.2 seconds in which the good load above completes, so a load started by
    // mistake would show here.
    RunFor(1.5f);
    EXPECT_TRUE(game) << "no scene was loaded";
    EXPECT_EQ(SaveSystem::GetAllSave(), before);
    EXPECT_FALSE(BlackPanel::Get()->IsVisible());
}

// The last name has 33 characters, all of them allowed ones, so its length alone gets it refused.
INSTANTIATE_TEST_SUITE_P(All, PauseMenuBadNames,
                         ::testing::Values(BadName{"Spaces", "   "}, BadName{"Dot", "my.save"},
                                           BadName{"Slash", "../../etc/x"}, BadName{"ControlCharacter", "a\tb"},
                                           BadName{"TooLong", "abcdefghijabcdefghijabcdefghijabc"}));

TEST_F(PauseMenu, ARefusedLoadTakesTheBlackScreenAwayAndKeepsTheMenu) {
    // A file that is there but is no save: the load is refused after the fade.
    folder.Write(folder.Path() + "/Broken.tillora", {1, 2, 3});
    // HasSave accepts the three bytes as a save, so the click gets past the name and the failure
    // comes later, when the content is read.
    ASSERT_TRUE(PlayerData::HasSave("Broken"));
    Pause().name_field->SetValue("Broken");
    platform::Ref<TheGame> game(TheGame::Get());
    Click("Load");
    RunFor(0.5f);
    EXPECT_TRUE(BlackPanel::Get()->IsVisible());
    // The black screen is seen at 0.5 seconds, has been told to hide by 1.5 and has finished
    // fading by 2.0, so the flag and the full hiding are checked at different times.
    RunFor(1.0f);
    EXPECT_TRUE(game) << "the present game goes on";
    EXPECT_FALSE(BlackPanel::Get()->IsVisible());
    RunFor(0.5f);
    EXPECT_TRUE(BlackPanel::Get()->IsFullyHidden());
    EXPECT_TRUE(Pause().IsVisible());
    EXPECT_FALSE(MenuLoader::IsPending()) << "the menu takes a new try";
}

TEST_F(PauseMenu, UnpausingDuringTheFadeStillLoads) {
    PlayerData::Get()->day = 4;
    // No name is typed here: saving and loading both use the name the field already holds.
    Click("Save");
    PlayerData::Get()->day = 8;
    platform::Ref<TheGame> before(TheGame::Get());
    Click("Load");
    TheUI::Get()->OnClickPause();   // the pause panel fades out and switches off
    RunFor(1.5f);
    EXPECT_FALSE(before);
    EXPECT_EQ(PlayerData::Get()->day, 4);
}

// The volume before muting is not remembered: 0.5 goes to 0 on the first click and to 1 on the
// second.
TEST_F(PauseMenu, MusicToggleMutesAndRestoresFullVolume) {
    PlayerData::Get()->master_volume = 0.5f;
    Click("Music");
    EXPECT_FLOAT_EQ(PlayerData::Get()->master_volume, 0);
    // The speaker picture is brought up to date as frames run, not in the click itself.
    RunFor(0.1f);
    EXPECT_EQ(Pause().speaker_btn->sprite, Pause().speaker_off);
    Click("Music");
    EXPECT_FLOAT_EQ(PlayerData::Get()->master_volume, 1);
}

}  // namespace
}  // namespace Tillora

namespace Tillora {
namespace {

// The pause key of every player's controls pauses and resumes; the menu follows the pause flag.
TEST(PauseKey, PausesAndResumesAndTheMenuFollows) {
    fixtures::SandboxUi sandbox;
    RegisterContent();
    sandbox.catalogue.Attach(sandbox.world);
    ASSERT_TRUE(sandbox.world.LoadSceneNow("TilloraSandbox"));
    sandbox.world.CreateObject("Controls").AddComponent<PlayerControls>();
    sandbox.RunFor(0.5f);
    auto& input = platform::InputDriver::Of(sandbox.world);

    input.TapKey(platform::KeyCode::Escape);
    // The pause flag is up within 0.05 seconds, while the menu needs the longer run below to
    // finish its fade.
    sandbox.RunFor(0.05f);
    EXPECT_TRUE(TheGame::Get()->IsPausedByPlayer());
    sandbox.RunFor(0.5f);
    EXPECT_TRUE(sandbox.Pause().IsFullyVisible());

    input.TapKey(platform::KeyCode::Escape);
    sandbox.RunFor(0.5f);
    EXPECT_FALSE(TheGame::Get()->IsPaused());
    EXPECT_TRUE(sandbox.Pause().IsFullyHidden());
}

}  // namespace
}  // namespace Tillora
