#include <gtest/gtest.h>

#include "tests/talemoot/display/fixtures/DisplayScene.h"

namespace Talemoot {
namespace {

using fixtures::DisplayScene;

// Each quest move the manager makes shows the notice with its heading for 4 s; a notice while
// one shows replaces it and starts the 4 s again; a click on it opens the journal.
TEST(QuestBox, ShowsTheNoticeOnStartCompletionAndFailureForFourSeconds) {
    DisplayScene scene;
    auto wood = scene.Quest("wood", "Gather wood");
    auto camp = scene.Quest("camp", "Make camp");
    wood->icon = platform::Sprite::Create(nullptr);
    QuestBox& notice = scene.Notice();

    scene.manager->StartQuest(*wood);
    scene.Frames();
    ASSERT_TRUE(notice.IsVisible());
    EXPECT_EQ(notice.box_title->text, "New Quest");
    EXPECT_EQ(notice.quest_title->text, "Gather wood");
    EXPECT_TRUE(notice.quest_icon->gameObject().activeSelf());
    scene.Frames(30);
    scene.manager->StartQuest(*camp);
    EXPECT_EQ(notice.quest_title->text, "Make camp");
    EXPECT_FALSE(notice.quest_icon->gameObject().activeSelf()) << "a quest without an icon";
    scene.Frames(30);
    EXPECT_TRUE(notice.IsVisible()) << "the second notice restarted the 4 s";
    scene.Frames(12);
    EXPECT_FALSE(notice.IsVisible());

    scene.manager->CompleteQuest(*wood);
    EXPECT_EQ(notice.box_title->text, "Quest Completed!");
    scene.manager->FailQuest(*camp);
    EXPECT_EQ(notice.box_title->text, "Quest Failed!");
    EXPECT_EQ(notice.quest_title->text, "Make camp");
    scene.Frames();

    EXPECT_FALSE(scene.Journal().IsVisible());
    scene.Pointer().Click(notice.gameObject());
    EXPECT_TRUE(scene.Journal().IsVisible());
}

}  // namespace
}  // namespace Talemoot
