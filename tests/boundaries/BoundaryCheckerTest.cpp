#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "tests/boundaries/checker/BoundaryChecker.h"

namespace {

const std::filesystem::path kSource = FARM_SOURCE_DIR;
const std::filesystem::path kFixtures = kSource / "tests/boundaries/fixtures";

// What the checker says about a fixture tree, under the real layer rules.
std::vector<std::string> Check(const std::string& tree) {
    const auto map = boundaries::ModuleMap::Load(kFixtures / tree / "modules.txt");
    const auto rules = boundaries::LayerRules::Load(kSource / "cmake/Layers.txt");
    std::vector<std::string> lines;
    for (const auto& violation : boundaries::BoundaryChecker(kFixtures / tree, map, rules).Check()) {
        lines.push_back(violation.Format());
    }
    return lines;
}

TEST(BoundaryChecker, AcceptsATreeThatKeepsToTheRules) {
    // Relative includes, dependencies reached through others' public links (platform_math for
    // platform_audio and shop), a module's private links, a test's own fixtures, its module's
    // dependencies, tests/support and a library there, outside libraries, the Talemoot-Tillora
    // bridge and a module folder without sources all pass.
    EXPECT_THAT(Check("clean"), testing::IsEmpty());
}

TEST(BoundaryChecker, NamesFileLineAndRuleOfEveryCrossing) {
    EXPECT_THAT(Check("wrong"), testing::ElementsAre(
        // platform_core links platform_log privately, so it is not passed on
        "platform/audio/AudioSource.h:3: includes \"platform/log/Log.h\" of platform_log, "
        "which platform_audio does not depend on",
        "platform/core/CMakeLists.txt:2: platform_core links shop: platform never includes shop",
        // a rule holds even where the link is there
        "platform/core/Transform.cpp:2: includes \"shop/Sheep.h\": platform never includes shop",
        "shop/CMakeLists.txt:1: shop links tillora_core: shop never includes tillora",
        "shop/Sheep.cpp:2: includes \"platform/audio/AudioSource.h\" of platform_audio, which shop does not depend on",
        "shop/Sheep.h:3: includes \"tillora/core/ItemData.h\": shop never includes tillora",
        "shop/Sheep.h:4: includes \"tests/shop/fixtures/Pen.h\": only tests include tests/",
        "talemoot/narrative/CMakeLists.txt:1: talemoot_narrative links tillora_core: "
        "talemoot never includes tillora (except talemoot/tillora)",
        "talemoot/narrative/Story.h:2: includes \"tillora/core/ItemData.h\": "
        "talemoot never includes tillora (except talemoot/tillora)",
        "tests/shop/SheepTest.cpp:3: includes \"platform/audio/AudioSource.h\" of platform_audio, "
        "which shop_tests does not depend on",
        // a folder's rules bind its tests
        "tests/shop/SheepTest.cpp:4: includes \"tillora/core/ItemData.h\": shop never includes tillora",
        "tillora/core/ItemData.h:2: includes \"tillora/ui/InventoryPanel.h\": tillora/core never includes tillora/ui",
        // resolved beside the including file, as the compiler does
        "tillora/ui/InventoryPanel.h:3: includes \"../../platform/audio/AudioSource.h\" of platform_audio, "
        "which tillora_ui does not depend on"));
}

TEST(BoundaryChecker, RejectsUnreadableMapsAndRules) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "boundary-checker-test";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "map.txt") << "module platform_core platform/core\nmodule lonely\n";
    std::ofstream(dir / "rules.txt") << "platform: shop\nshop tillora\n";
    EXPECT_THAT([&] { boundaries::ModuleMap::Load(dir / "map.txt"); },
                testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr("map.txt:2: expected")));
    EXPECT_THAT([&] { boundaries::LayerRules::Load(dir / "rules.txt"); },
                testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr("rules.txt:2: expected")));
    EXPECT_THROW(boundaries::ModuleMap::Load(dir / "missing.txt"), std::runtime_error);
    std::filesystem::remove_all(dir);
}

}  // namespace
