#include <gtest/gtest.h>

#include "platform/ui/Canvas.h"
#include "talemoot/display/dialogue/ChatBubbleFX.h"
#include "talemoot/display/panels/TheUI.h"
#include "talemoot/narrative/services/TheLoader.h"
#include "tests/support/FixtureScenes.h"
#include "tests/talemoot/display/fixtures/DisplayScene.h"

namespace Talemoot {
namespace {

// The loader's canvas and bubble templates from the game's content: made once when the scene
// lacks them, even beside a canvas of another framework; the narrative canvas then sees
// through the main camera.
TEST(NarrativeCanvas, TheLoaderMakesTheNarrativeCanvasAndBubbleOnce) {
    fixtures::GameContent content;
    fixtures::NarrativeFolder folder;
    platform::World world;
    content.catalogue.Attach(world);
    platform::Camera& camera = platform::testing::AddCamera(world, {0, 2, -6}, {0, 1, 0});
    world.CreateObject("GameCanvas").AddComponent<platform::Canvas>();
    for (int i = 0; i < 2; ++i) {
        platform::SceneObject& object = world.CreateObject("Loader");
        object.SetActive(false);
        TheLoader& loader = object.AddComponent<TheLoader>();
        loader.ui_canvas = content.catalogue.Template("templates/talemoot/TalemootCanvas.json");
        loader.chat_bubble = content.catalogue.Template("templates/talemoot/ChatBubble.json");
        object.SetActive(true);
    }
    EXPECT_EQ(world.FindObjectsOfType<TheUI>(true).size(), 1u);
    EXPECT_EQ(world.FindObjectsOfType<ChatBubbleFX>(true).size(), 1u);
    ASSERT_NE(TheUI::Get(), nullptr);
    ASSERT_TRUE(TheUI::Get()->canvas && TheUI::Get()->rect);
    world.Step(0.1f);
    EXPECT_EQ(TheUI::Get()->canvas->worldCamera.get(), &camera);
}

// Without a narrative manager or narrative controls the panels start, run and answer their inputs
// without effect: the notice still shows what it is given, and opens the journal.
TEST(NarrativeCanvas, ThePanelsRunWithoutManagerOrControls) {
    fixtures::GameContent content;
    fixtures::NarrativeFolder folder;
    platform::World world;
    content.catalogue.Attach(world);
    platform::InputDriver::Of(world);
    world.Instantiate(*content.catalogue.Template("templates/talemoot/TalemootCanvas.json"));
    world.Instantiate(*content.catalogue.Template("templates/talemoot/ChatBubble.json"));
    world.StepFrames(3, 0.1f);
    DialoguePanel& box = *DialoguePanel::Get();
    box.OnClickSkip();
    box.OnClickChoice();
    box.OnPressCancel();
    box.OnClickArrow({1, 0});
    box.choices[0]->OnClick();
    EXPECT_FALSE(box.IsVisible());

    QuestData quest;
    quest.title = "Find the key";
    QuestBox::Get()->ShowBox(quest, "New Quest");
    world.StepFrames(3, 0.1f);
    EXPECT_TRUE(QuestBox::Get()->IsVisible());
    EXPECT_EQ(QuestBox::Get()->quest_title->text, "Find the key");
    QuestBox::Get()->OnClick();
    EXPECT_TRUE(QuestPanel::Get()->IsVisible());
    EXPECT_TRUE(QuestPanel::Get()->lines.empty());
    world.StepFrames(3, 0.1f);
}

}  // namespace
}  // namespace Talemoot
