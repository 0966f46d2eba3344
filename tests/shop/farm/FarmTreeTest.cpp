#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/random/Random.h"
#include "shop/sheep/Sheep.h"
#include "tests/support/WorldDump.h"
#include "tests/shop/farm/FarmTest.h"

namespace farm_tests {
namespace {

// The farm scene against dumps recorded from it when every object was spelled out (before the
// repeated ones became template copies): the loaded world, and the world and files after a short
// session. FARM_RECORD_DUMPS=1 writes the dumps instead of comparing.
class FarmTree : public FarmTest {
protected:
    static constexpr int kDigits = 6;

    FarmTree() { platform::Random::InitState(0); }  // as a fresh process starts, whatever ran before

    void Compare(const std::string& name, const std::string& dump) {
        const std::string file = std::string(FARM_SOURCE_DIR) + "/tests/shop/farm/fixtures/" + name;
        if (std::getenv("FARM_RECORD_DUMPS")) {
            std::ofstream(file, std::ios::binary) << dump;
            return;
        }
        std::ifstream in(file, std::ios::binary);
        ASSERT_TRUE(in) << file;
        std::stringstream expected;
        expected << in.rdbuf();
        // Line by line, so that a difference names its object.
        std::istringstream a(expected.str()), b(dump);
        std::string want, got;
        int line = 0;
        while (true) {
            bool more = static_cast<bool>(std::getline(a, want));
            bool moreGot = static_cast<bool>(std::getline(b, got));
            ++line;
            if (!more && !moreGot) break;
            ASSERT_EQ(more ? want : "<end>", moreGot ? got : "<end>") << name << " line " << line;
        }
    }
    // Every file under the data folder with its contents, by path.
    std::string Files() const {
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Path())) {
            if (entry.is_regular_file()) files.push_back(entry.path());
        }
        std::sort(files.begin(), files.end());
        std::string out;
        for (const auto& file : files) {
            out += std::filesystem::relative(file, folder.Path()).generic_string() + ": " +
                   shop_fixtures::TempDataFolder::Read(file.string()) + "\n";
        }
        return out;
    }
};

TEST_F(FarmTree, LoadsToTheRecordedWorld) {
    Load();
    Compare("FarmLoaded.txt", platform::testing::DumpWorld(*world, kDigits));
}

TEST_F(FarmTree, ASessionEndsInTheRecordedWorldAndFiles) {
    Load();
    Sheep& sheep = Get<Sheep>("Sheep1");
    ASSERT_TRUE(WalkUntil([&] { return sheep.transform().position(); },
                          [&] { return sheep.sheepStatus != Sheep::SheepStatus::Available; }));
    ASSERT_TRUE(WaitFor([&] { return LooseWoolPacks() == 2; }, 3));
    ASSERT_TRUE(WalkUntil([&] { return NearestLooseWoolPack(); }, [&] { return CarriedCount() == 2; }));
    ASSERT_TRUE(WalkUntil([&] { return Object("TShirtMachine").transform().position(); },
                          [&] { return CarriedCount() == 0; }));
    RunFor(3.0f, kFrame);
    Compare("FarmSession.txt", platform::testing::DumpWorld(*world, kDigits) + Files());
}

}  // namespace
}  // namespace farm_tests
