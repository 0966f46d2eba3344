// What a world takes over from the process: writes waiting for the disk end with its scene, and the only
// world alive starts from the state a fresh process has.
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/random/Random.h"
#include "platform/storage/DiskSync.h"
#include "platform/storage/Files.h"
#include "platform/storage/PersistentData.h"
#include "platform/storage/StoredSettings.h"
#include "tests/support/TempFolder.h"

namespace platform {
namespace {

using platform::testing::TempFolder;

class WorldStartTest : public ::testing::Test {
protected:
    WorldStartTest() { PersistentData::SetPath(folder.Path()); }
    ~WorldStartTest() override { PersistentData::SetPath({}); }

    // A station file that waits for its second since its last sync.
    void WriteWaiting(const char* text) {
        ASSERT_TRUE(Files::WriteText(folder / "Truck", "earlier", Files::Durability::Background).Ok());
        DiskSync::Flush();
        ASSERT_TRUE(Files::WriteText(folder / "Truck", text, Files::Durability::Background).Ok());
        ASSERT_EQ(DiskSync::Pending(), 1u);
    }

    TempFolder folder;
};

TEST_F(WorldStartTest, SceneChangesAndTheWorldsEndSyncWhatWaits) {
    {
        World world;
        SceneDefinition yard;
        yard.name = "Yard";
        world.RegisterScene(yard);

        WriteWaiting("before the load");
        ASSERT_TRUE(world.LoadSceneNow("Yard"));
        EXPECT_EQ(DiskSync::Pending(), 0u);

        WriteWaiting("before the deferred load");
        ASSERT_TRUE(world.LoadScene("Yard"));
        world.Step(0.02f);
        EXPECT_EQ(DiskSync::Pending(), 0u);

        WriteWaiting("before the end");
        world.Step(0.02f);
        EXPECT_EQ(DiskSync::Pending(), 1u) << "a frame alone does not wait for the disk";
    }
    EXPECT_EQ(DiskSync::Pending(), 0u);
    EXPECT_EQ(TempFolder::Read(folder / "Truck"), "before the end");
}

TEST_F(WorldStartTest, OnlyWorldAliveStartsFromAFreshRandomSourceAndTheSettingsFile) {
    Random::InitState(0);
    const std::uint32_t first = Random::NextBits();
    StoredSettings::SetInt("CoinValue", 250);
    {
        World world;
        EXPECT_EQ(Random::NextBits(), first);
        EXPECT_EQ(StoredSettings::GetInt("CoinValue"), 250);
        StoredSettings::SetInt("CoinValue", 300);
        {
            World inner;  // another world alive: the first one's state stays
            EXPECT_NE(Random::NextBits(), first);
            EXPECT_EQ(StoredSettings::GetInt("CoinValue"), 300);
        }
    }
    // What an emptied data folder holds is what the next world finds, not what the last one kept in memory.
    ASSERT_TRUE(Files::Delete(StoredSettings::FilePath()).Ok());
    World next;
    EXPECT_EQ(Random::NextBits(), first);
    EXPECT_FALSE(StoredSettings::HasKey("CoinValue"));
}

}  // namespace
}  // namespace platform
