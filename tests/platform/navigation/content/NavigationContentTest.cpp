/*
 * Writes small JSON scenes, loads them and checks that the navigation components come out as the
 * engine's own classes with the values from the file. The content types have to be registered
 * before a scene is loaded, and each test does so itself so that it can run alone.
 */
#include <gtest/gtest.h>

#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/navigation/content/NavigationContent.h"
#include "tests/platform/fixtures/SceneFiles.h"

namespace {

using namespace platform;

TEST(NavigationContentTest, SurfaceAndAgentAreTheEngineClassesWithWhatTheFileSets) {
    RegisterNavigationContent();
    platform_fixtures::SceneFiles files;
    files.Write("scenes/Field.json", R"({"roots": [{"name": "Thing", "components": [
        {"type": "NavMeshSurface", "fields": {"agentRadius": 0.25, "useColliders": false}},
        {"type": "NavMeshAgent", "fields": {"speed": 2, "autoBraking": false}}]}]})");
    SceneObject& thing = files.Load("Field");

    NavMeshSurface* surface = thing.GetComponent<NavMeshSurface>();
    ASSERT_NE(surface, nullptr);
    // typeid on the object gives its dynamic type, so a class derived from NavMeshSurface would
    // fail here.
    EXPECT_EQ(typeid(*surface), typeid(NavMeshSurface));
    EXPECT_EQ(surface->settings.agentRadius, 0.25f);  // a field of its build settings
    EXPECT_FALSE(surface->useColliders);
    // Not named in the scene, so it must keep its default with every layer bit set.
    EXPECT_EQ(surface->layerMask, ~0);

    NavMeshAgent* agent = thing.GetComponent<NavMeshAgent>();
    ASSERT_NE(agent, nullptr);
    EXPECT_EQ(typeid(*agent), typeid(NavMeshAgent));
    EXPECT_EQ(agent->speed, 2);
    EXPECT_FALSE(agent->autoBraking);
}

TEST(NavigationContentTest, NestedFieldReportsItsOwnName) {
    RegisterNavigationContent();
    platform_fixtures::SceneFiles files;
    // The value has the wrong type on purpose, a string where a number belongs.
    files.WriteComponent("Wide", "NavMeshSurface", R"({"agentRadius": "wide"})");
    ContentError e = files.LoadError("Wide");
    // The member sits inside settings, but the error has to name the field as the scene's author
    // wrote it, without that level.
    EXPECT_EQ(e.field(), "NavMeshSurface.agentRadius");
    EXPECT_NE(e.problem().find("expected a number, got a string"), std::string::npos) << e.what();
}

}  // namespace
