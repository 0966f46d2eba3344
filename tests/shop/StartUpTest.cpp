/*
 * Builds a small shop in a temporary data folder, steps its world by fixed frame times and checks
 * what start-up leaves behind. Some effects come as soon as a component is added, such as the
 * station folder and the choice of the first hub; the empty stack file needs the first frame;
 * stations are restored about 0.2 s in. Files that a test wants restored are therefore written
 * before the frames run. Results are read back from the components, from the files and from the
 * journal that the probe and the shelves share.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/Application.h"
#include "platform/log/LogCapture.h"
#include "shop/station/Data.h"
#include "shop/data/DataManager.h"
#include "shop/station/DataSystem.h"
#include "shop/GameManager.h"
#include "shop/stack/StackSystem.h"
#include "tests/shop/fixtures/ShopScene.h"
#include "tests/shop/fixtures/ShopTest.h"

using namespace shop_fixtures;
using platform::LogCapture;
using platform::LogLevel;

namespace {

class StartUpTest : public ShopTest {};

// Records its first frame, to place the stations' restore against every first-frame step.
struct FirstFrameProbe : platform::Behaviour {
    // Has to be set before the first frame, since Start writes through it.
    std::vector<std::string>* journal = nullptr;
    void Start() override { journal->push_back("start probe"); }
};

TEST_F(StartUpTest, FreshFolderGetsTheStationFolderAndAnEmptyStackFile) {
    ShopScene scene(*world);
    scene.AddShelf("shelf", "Shelf");
    EXPECT_TRUE(std::filesystem::is_directory(folder / "Data"));  // at creation
    EXPECT_EQ(scene.dataSystem->basePath, folder / "Data");
    EXPECT_FALSE(TempDataFolder::Exists(folder / "StackData.txt"));

    world->Step(0.02f);
    const std::string stackFile = TempDataFolder::Read(folder / "StackData.txt");
    EXPECT_EQ(stackFile, "{\"stacks\":[]}");
    // The exact size shows that no newline or byte-order mark surrounds the text.
    EXPECT_EQ(stackFile.size(), 13u);

    RunFor(0.5f);
    EXPECT_TRUE(std::filesystem::is_empty(folder / "Data")) << "no station writes until it changes";
}

TEST_F(StartUpTest, EveryHubStartsThePublisherAndPacingButTheFirstStaysTheHub) {
    // Both values differ from the ones expected below, so the checks pass only if a hub changed
    // them.
    platform::Application::vSyncCount = 1;
    platform::Application::targetFrameRate = 30;
    platform::SceneObject& first = world->CreateObject("Hub");
    auto& hub = first.AddComponent<GameManager>();
    platform::SceneObject& second = world->CreateObject("Hub2");
    auto& extra = second.AddComponent<GameManager>();

    EXPECT_EQ(publisher->startCount(), 2);
    EXPECT_EQ(platform::Application::vSyncCount, 0);
    EXPECT_EQ(platform::Application::targetFrameRate, 60);
    EXPECT_EQ(GameManager::Instance.get(), &hub);
    EXPECT_TRUE(extra.destroyed());
    // The extra hub already counts as destroyed before this step; afterwards the lookup on its
    // surviving object must find nothing.
    world->Step(0.02f);
    EXPECT_FALSE(second.destroyed()) << "only the component goes";
    EXPECT_EQ(second.GetComponent<GameManager>(), nullptr);
}

TEST_F(StartUpTest, StationsRestoreAfterEveryFirstFrameStepInListOrder) {
    struct Case {
        float dt;
        int restoreFrame;
    };
    // The restore comes on the first frame whose total time reaches 0.2 s: 0.25 s gets there in
    // one frame, 0.1 s in two, 0.05 s in four and 0.02 s in ten.
    for (Case c : {Case{0.25f, 1}, Case{0.1f, 2}, Case{0.05f, 4}, Case{0.02f, 10}}) {
        SCOPED_TRACE(c.dt);
        Restart();
        journal.clear();
        ShopScene scene(*world);
        ShelfStation& x = scene.AddShelf("x", "X", 4, &journal);
        ShelfStation& y = scene.AddShelf("y", "Y", 4, &journal);
        // The list reverses the order of creation, so "restore y" before "restore x" proves that
        // the list decides.
        scene.dataSystem->data = {y.data, x.data};
        world->CreateObject("Probe").AddComponent<FirstFrameProbe>().journal = &journal;

        for (int frame = 1; frame < c.restoreFrame; ++frame) world->Step(c.dt);
        // When the restore is due on frame 1, nothing has been stepped yet and even the probe has
        // not started, so there is no entry to compare.
        if (c.restoreFrame > 1) {
            EXPECT_EQ(journal, std::vector<std::string>{"start probe"});
        }
        world->Step(c.dt);
        EXPECT_EQ(journal, (std::vector<std::string>{"start probe", "restore y", "restore x"}));
        RunFor(1.0f, c.dt);
        EXPECT_EQ(journal.size(), 3u) << "the restore runs once";
    }
}

TEST_F(StartUpTest, ASecondDataSystemKeepsTheFirstAndRestoresItsOwnList) {
    ShopScene scene(*world);
    ShelfStation& shared = scene.AddShelf("shared", "Shared");
    ShelfStation& own = scene.AddShelf("own", "Own");
    // Replaces the list that AddShelf filled, so that "own" is known only to the second system
    // while "shared" stands in both lists and must still be restored once.
    scene.dataSystem->data = {shared.data};
    auto& second = world->CreateObject("Second").AddComponent<DataSystem>();
    second.data = {own.data, shared.data};
    EXPECT_EQ(DataSystem::Instance.get(), scene.dataSystem);

    RunFor(0.3f);
    EXPECT_EQ(shared.restoreCount, 1);
    EXPECT_EQ(own.restoreCount, 1);
    EXPECT_EQ(shared.gridSystem->CellCount(), 4) << "no second set of cells";
}

TEST_F(StartUpTest, AFailedRestoreIsLoggedWithItsFileAndTheNextStationStillRestores) {
    // The text breaks off inside the record, so this station fails while its file is read;
    // "Throws" fails later, inside its own restore. "Good" is listed after both and shows that
    // neither failure stops the loop.
    TempDataFolder::Write(folder.Station("Broken"), "[{\"paramaterName\":\"itemCount\"");
    TempDataFolder::Write(folder.Station("Good"), "[{\"paramaterName\":\"itemCount\",\"parameterValue\":\"2\"}]");
    ShopScene scene(*world);
    ShelfStation& broken = scene.AddShelf("broken", "Broken");
    ShelfStation& throws = scene.AddShelf("throws", "Throws");
    throws.throwInRestore = true;
    ShelfStation& good = scene.AddShelf("good", "Good");

    LogCapture log;
    RunFor(0.3f);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"Broken\""));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"Throws\" failed. shelf broke"));
    EXPECT_EQ(good.currentCapacity, 2);
    EXPECT_EQ(good.stack.Count(), 2);
    EXPECT_TRUE(broken.activated()) << "a failed station goes on from the values set in its scene file";
    // The damaged file keeps its text, because a failed restore must not replace it with the
    // scene's values.
    EXPECT_EQ(TempDataFolder::Read(folder.Station("Broken")), "[{\"paramaterName\":\"itemCount\"");
}

TEST_F(StartUpTest, ASecondActivateDoesNotDuplicateCellsOrItems) {
    TempDataFolder::Write(folder.Station("Shelf"), "[{\"paramaterName\":\"itemCount\",\"parameterValue\":\"3\"}]");
    ShopScene scene(*world);
    ShelfStation& shelf = scene.AddShelf("shelf", "Shelf");
    scene.dataSystem->data.push_back(shelf.data);  // listed twice
    RunFor(0.3f);
    shelf.data->CheckData();  // a scene binding
    shelf.Activate();

    // Three repeats have been tried by now: the double listing, CheckData and Activate. A second
    // restore would show up as 8 cells or 6 items instead of 4 and 3.
    EXPECT_EQ(shelf.restoreCount, 1);
    EXPECT_EQ(shelf.gridSystem->CellCount(), 4);
    EXPECT_EQ(shelf.stack.Count(), 3);
    EXPECT_EQ(shelf.currentCapacity, 3);
    EXPECT_EQ(shelf.gridSystem->index, 3);
}

TEST_F(StartUpTest, ThePlayerStandingInAStationFromTheStartWaitsForItsRestore) {
    TempDataFolder::Write(folder / "StackData.txt", "{\"stacks\":[6,6]}");
    const std::string saved = "[{\"paramaterName\":\"itemCount\",\"parameterValue\":\"3\"}]";
    TempDataFolder::Write(folder.Station("Shelf"), saved);
    ShopScene scene(*world);
    ShelfStation& shelf = scene.AddShelf("shelf", "Shelf");
    shelf.playerInside = true;

    // Nine frames make 0.18 s. A transfer this early would change the saved 3 before it was read,
    // so both the player's stack and the file must be untouched.
    world->StepFrames(9, 0.02f);  // physics steps run, the restore is still to come
    EXPECT_EQ(scene.stack->currentCapacity, 2);
    EXPECT_EQ(TempDataFolder::Read(folder.Station("Shelf")), saved);

    world->Step(0.02f);  // 0.2 s: restored after this frame's physics step
    EXPECT_EQ(shelf.currentCapacity, 3);
    EXPECT_EQ(scene.stack->currentCapacity, 2);
    // One item now moves from player to shelf: 2 and 3 become 1 and 4, so the total stays 5.
    RunFor(0.1f);
    EXPECT_EQ(shelf.currentCapacity, 4);
    EXPECT_EQ(TempDataFolder::Read(folder.Station("Shelf")),
              "[{\"paramaterName\":\"itemCount\",\"parameterValue\":\"4\"}]");
    EXPECT_EQ(scene.stack->currentCapacity, 1);
}

TEST_F(StartUpTest, ADataManagerMadeLaterRemovesItsObjectAndTheFirstSurvivesSceneLoads) {
    ShopScene scene(*world);
    platform::SceneObject& later = world->CreateObject("Later");
    later.AddComponent<DataManager>();
    // Here the whole object goes, unlike an extra GameManager, which loses only its component.
    EXPECT_TRUE(later.destroyed());
    EXPECT_EQ(DataManager::Instance(), scene.dataManager);
    EXPECT_EQ(scene.dataManager->basePath, folder.Path());

    // The next scene is empty, so a DataManager found after the load must be the one from the
    // first scene.
    world->RegisterScene(platform::SceneDefinition{"Next", {}});
    world->Step(0.02f);
    world->LoadSceneNow("Next");
    EXPECT_EQ(DataManager::Instance(), scene.dataManager);
    EXPECT_EQ(GameManager::Instance.get(), nullptr) << "the hub goes with its scene";
}

}  // namespace
