#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/GridLayoutGroup.h"
#include "talemoot/display/quests/QuestPanelFilter.h"
#include "talemoot/display/quests/QuestPanelLine.h"
#include "tests/talemoot/display/fixtures/DisplayScene.h"

namespace Talemoot {
namespace {

using fixtures::DisplayScene;

constexpr int kJournal = 106, kCancel = 8, kUp = 273, kDown = 274;

// Five quests: two active of one sort order (listed by title, whatever the case), one
// completed that sorts first, one failed, one never started.
class Journal : public ::testing::Test {
protected:
    DisplayScene scene;

    void SetUp() override {
        auto bridge = scene.Quest("bridge", "Bridge", 1);
        auto apple = scene.Quest("apple", "apple", 1);
        auto camp = scene.Quest("camp", "Camp", 0);
        auto den = scene.Quest("den", "Den", 2);
        scene.Quest("eel", "Eel", 0);
        for (const auto& quest : {bridge, apple, camp, den}) scene.manager->StartQuest(*quest);
        scene.manager->CompleteQuest(*camp);
        scene.manager->FailQuest(*den);
    }

    std::vector<std::string> Listed() {
        std::vector<std::string> titles;
        for (const auto& line : scene.Journal().lines) {
            if (line && line->gameObject().activeInHierarchy()) titles.push_back(line->quest_title->text);
        }
        return titles;
    }
    void ClickFilter(QuestFilter filter) {
        for (QuestPanelFilter* button : scene.Journal().GetComponentsInChildren<QuestPanelFilter>()) {
            if (button->filter == filter) scene.Pointer().Click(button->gameObject());
        }
    }
    void Press(int key) {
        scene.input().HoldKey(key);
        scene.Frames();
        scene.input().ReleaseKey(key);
        scene.Frames();
    }
    const QuestPanelLine& Line(size_t i) { return *scene.Journal().lines[i]; }
};

// The journal opens on the active quests; a filter button lists its status and, clicked again,
// every started quest; closing and opening again returns to the active ones.
TEST_F(Journal, OpensOnTheActiveQuestsAndItsFilterButtonsSelectAStatusOrAll) {
    Press(kJournal);
    ASSERT_TRUE(scene.Journal().IsVisible());
    EXPECT_EQ(Listed(), (std::vector<std::string>{"apple", "Bridge"}));
    EXPECT_EQ(Line(0).quest_text->text, "About apple");
    EXPECT_FALSE(Line(0).quest_completed->gameObject().activeSelf());

    ClickFilter(QuestFilter::Completed);
    EXPECT_EQ(Listed(), std::vector<std::string>{"Camp"});
    EXPECT_TRUE(Line(0).quest_completed->gameObject().activeSelf());
    EXPECT_EQ(Line(0).quest_completed->sprite, Line(0).success_sprite);
    ClickFilter(QuestFilter::Completed);
    EXPECT_EQ(scene.Journal().GetFilter(), QuestFilter::None);
    EXPECT_EQ(Listed(), (std::vector<std::string>{"Camp", "apple", "Bridge", "Den"}));
    ClickFilter(QuestFilter::Failed);
    EXPECT_EQ(Listed(), std::vector<std::string>{"Den"});
    EXPECT_EQ(Line(0).quest_completed->sprite, Line(0).fail_sprite);
    scene.Frames();
    for (QuestPanelFilter* button : scene.Journal().GetComponentsInChildren<QuestPanelFilter>()) {
        EXPECT_EQ(button->highlight->gameObject().activeSelf(), button->filter == QuestFilter::Failed);
    }

    Press(kCancel);
    EXPECT_FALSE(scene.Journal().IsVisible());
    Press(kJournal);
    EXPECT_EQ(scene.Journal().GetFilter(), QuestFilter::Active);
    EXPECT_EQ(Listed(), (std::vector<std::string>{"apple", "Bridge"}));
    Press(kJournal);
    EXPECT_FALSE(scene.Journal().IsVisible());
}

// Down from Active steps to Completed, then Failed, and stays there; up goes back to None,
// which lists every candidate; without failed quests as candidates, Failed lists nothing.
TEST_F(Journal, TheArrowsStepThroughTheFilters) {
    Press(kJournal);
    Press(kDown);
    EXPECT_EQ(Listed(), std::vector<std::string>{"Camp"});
    Press(kDown);
    Press(kDown);
    EXPECT_EQ(scene.Journal().filter_index, 2);
    EXPECT_EQ(Listed(), std::vector<std::string>{"Den"});
    for (int i = 0; i < 4; ++i) Press(kUp);
    EXPECT_EQ(scene.Journal().filter_index, -1);
    EXPECT_EQ(scene.Journal().GetFilter(), QuestFilter::None);
    EXPECT_EQ(Listed(), (std::vector<std::string>{"Camp", "apple", "Bridge", "Den"}));

    scene.Journal().show_failed = false;
    scene.Journal().RefreshPanel();
    EXPECT_EQ(Listed(), (std::vector<std::string>{"Camp", "apple", "Bridge"}));
    scene.Journal().Filter(static_cast<int>(QuestFilter::Failed));
    EXPECT_TRUE(Listed().empty());
}

// The content is 20 high plus one grid row per nb_per_row lines, rounded up; a row count below
// 1 counts as 1 line a row.
struct HeightCase {
    int nb_per_row;
    int quests;
    int rows;
    friend void PrintTo(const HeightCase& c, std::ostream* os) {
        *os << c.quests << " quests, " << c.nb_per_row << " per row";
    }
};

class JournalHeight : public ::testing::TestWithParam<HeightCase> {};

TEST_P(JournalHeight, TheContentGrowsByRows) {
    const HeightCase& c = GetParam();
    DisplayScene scene;
    for (int i = 0; i < c.quests; ++i) scene.manager->StartQuest(*scene.Quest("q" + std::to_string(i), "Q"));
    QuestPanel& journal = scene.Journal();
    journal.nb_per_row = c.nb_per_row;
    journal.ShowPanel();
    const platform::GridLayoutGroup& grid = *journal.grid;
    EXPECT_FLOAT_EQ(journal.content->sizeDelta.y, 20 + (grid.cellSize.y + grid.spacing.y) * static_cast<float>(c.rows));
    EXPECT_EQ(journal.lines.size(), static_cast<size_t>(c.quests));
}

INSTANTIATE_TEST_SUITE_P(Cases, JournalHeight,
                         ::testing::Values(HeightCase{2, 0, 0}, HeightCase{2, 1, 1}, HeightCase{2, 2, 1},
                                           HeightCase{2, 3, 2}, HeightCase{0, 3, 3}, HeightCase{-2, 2, 2}));

}  // namespace
}  // namespace Talemoot
