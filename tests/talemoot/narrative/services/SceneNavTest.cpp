/*
 * Checks that SceneNav moves between registered scenes, stays put for an unknown name and rebuilds
 * the current scene on restart, with each request followed by a world step before its result is
 * read.
 */
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "talemoot/narrative/services/SceneNav.h"

namespace Talemoot {
namespace {

platform::SceneDefinition Scene(const char* name) {
    platform::SceneDefinition scene;
    scene.name = name;
    // The root is named after its scene, Forest giving ForestRoot, so finding it shows that the
    // scene's objects were built.
    scene.roots.emplace_back().name = std::string(name) + "Root";
    return scene;
}

TEST(SceneNavTest, GoesOnlyToScenesThatExist) {
    platform::World world;
    world.RegisterScene(Scene("Village"));
    world.RegisterScene(Scene("Forest"));
    world.LoadSceneNow("Village");
    EXPECT_EQ(SceneNav::GetCurrentScene(), "Village");
    EXPECT_TRUE(SceneNav::DoSceneExist("Forest"));
    EXPECT_FALSE(SceneNav::DoSceneExist("Nowhere"));
    SceneNav::GoTo("Nowhere");
    world.Step(0.1f);
    EXPECT_EQ(SceneNav::GetCurrentScene(), "Village");
    SceneNav::GoTo("Forest");
    world.Step(0.1f);
    EXPECT_EQ(SceneNav::GetCurrentScene(), "Forest");
    EXPECT_NE(world.Find("ForestRoot"), nullptr);
    // Marks the loaded object: the old name can only be found again if the restart builds a new
    // root.
    world.Find("ForestRoot")->name = "Changed";
    SceneNav::RestartLevel();
    world.Step(0.1f);
    EXPECT_NE(world.Find("ForestRoot"), nullptr);
}

}  // namespace
}  // namespace Talemoot
