#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/content/ContentCatalogue.h"
#include "platform/content/ContentError.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "tests/support/TempFolder.h"

namespace {

using platform::kMaxTreeDepth;
using platform::testing::TempFolder;

// `levels` objects named "Level", each the only child of the one before; the last holds `inner`
// (more objects, or a template copy) when it is given.
std::string Nest(int levels, const std::string& inner = "") {
    std::string text;
    for (int i = 0; i < levels; ++i) text += "{\"name\": \"Level\", \"children\": [";
    text += inner;
    for (int i = 0; i < levels; ++i) text += "]}";
    return text;
}

std::string Copy(const std::string& overrides = "") {
    return "{\"template\": \"templates/Tower.json\"" + (overrides.empty() ? "" : ", \"overrides\": " + overrides) + "}";
}

// A content folder with scenes/Deep.json holding `scene_root` and templates/Tower.json holding
// `tower_root`, when given.
struct DeepCase {
    const char* name;
    std::string scene_root;
    std::string tower_root;
    const char* refused_file;   // null: the scene loads
};

const std::vector<DeepCase>& Cases() {
    static const std::vector<DeepCase> cases = {
        {"a scene at the limit loads", Nest(kMaxTreeDepth), "", nullptr},
        {"a scene one level beyond", Nest(kMaxTreeDepth + 1), "", "scenes/Deep.json"},
        {"a scene 20000 levels deep", Nest(20000), "", "scenes/Deep.json"},
        {"a template 20000 levels deep", Copy(), Nest(20000), "templates/Tower.json"},
        {"a copy that reaches the limit loads", Nest(200, Copy()), Nest(kMaxTreeDepth - 200), nullptr},
        {"a copy that goes one level beyond", Nest(200, Copy()), Nest(kMaxTreeDepth - 199), "scenes/Deep.json"},
        {"children added by an override",
         Copy("[{\"path\": \"Level/Level\", \"children\": [" + Nest(20000) + "]}]"), Nest(3), "scenes/Deep.json"},
        {"override children at the limit load",
         Copy("[{\"path\": \"Level/Level\", \"children\": [" + Nest(kMaxTreeDepth - 3) + "]}]"), Nest(3), nullptr},
    };
    return cases;
}

// Every tree read from a file is bounded, wherever its levels come from: a refused file names
// itself and builds nothing; one at the limit builds every level.
TEST(DeepTree, FilesNestedBeyondTheLimitAreRefusedNamingTheFile) {
    for (const DeepCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        TempFolder folder("farm-deep");
        TempFolder::Write(folder / "scenes/Deep.json", "{\"roots\": [" + c.scene_root + "]}");
        if (!c.tower_root.empty()) TempFolder::Write(folder / "templates/Tower.json", "{\"root\": " + c.tower_root + "}");
        platform::ContentCatalogue catalogue(folder.Path());
        platform::World world;
        catalogue.Attach(world);
        if (!c.refused_file) {
            ASSERT_TRUE(world.LoadSceneNow("Deep"));
            const platform::SceneObject* object = world.roots().front();
            int levels = 1;
            while (!object->transform().children().empty()) {
                object = &object->transform().children().front()->gameObject();
                ++levels;
            }
            EXPECT_EQ(levels, kMaxTreeDepth);
            continue;
        }
        try {
            world.LoadSceneNow("Deep");
            ADD_FAILURE() << "loaded";
        } catch (const platform::ContentError& e) {
            EXPECT_EQ(e.file(), c.refused_file);
            EXPECT_EQ(e.problem(), "objects nest deeper than 256 levels");
        }
        EXPECT_EQ(world.objectCount(), 0u);
    }
}

}  // namespace
