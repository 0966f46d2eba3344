#include <gtest/gtest.h>

#include "app/runner/ContentRegistration.h"
#include "platform/content/ContentCatalogue.h"
#include "platform/core/World.h"
#include "tests/tillora/fixtures/SaveFolder.h"
#include "tillora/core/save/PlayerData.h"
#include "tillora/world/characters/Character.h"

namespace Tillora {
namespace {

using platform::Vector3;

// The character sandbox as the runner plays it: the goat walks round the fence and the sheep
// round the rock, each to the far end of its route, and neither gets stuck on the way.
TEST(CharacterSandbox, TwoCharactersWalkRoundTheObstaclesToTheEndsOfTheirRoutes) {
    fixtures::SaveFolder folder;
    platform::World world;
    RegisterContent();
    platform::ContentCatalogue catalogue(FARM_SOURCE_DIR "/assets");
    catalogue.Attach(world);
    ASSERT_TRUE(world.LoadSceneNow("CharacterSandbox"));
    world.Step(1.0f / 60);
    Character* goat = Character::GetByUID("goat_sandbox");
    Character* sheep = Character::GetByUID("sheep_sandbox");
    ASSERT_TRUE(goat && sheep);
    EXPECT_EQ(goat->data->id, "goat");
    EXPECT_TRUE(goat->use_navmesh);

    bool goat_crossed = false, sheep_crossed = false, stuck = false;
    for (int frame = 0; frame < 60 * 20 && !(goat_crossed && sheep_crossed); ++frame) {
        world.Step(1.0f / 60);
        goat_crossed = goat_crossed || Vector3::Distance(goat->transform().position(), {6, 0, 5}) < 0.31f;
        sheep_crossed = sheep_crossed || Vector3::Distance(sheep->transform().position(), {-6, 0, -1.5f}) < 0.31f;
        // Inside the last unit a walker slows below the stuck threshold; only stalls before it count.
        for (const Character* c : {goat, sheep}) stuck = stuck || (c->IsStuck() && !c->HasReachedMoveTarget(1));
    }
    EXPECT_TRUE(goat_crossed) << "goat at " << goat->transform().position();
    EXPECT_TRUE(sheep_crossed) << "sheep at " << sheep->transform().position();
    EXPECT_FALSE(stuck);
    // Scene-placed characters keep their places in the save's scene-object records.
    ASSERT_NE(PlayerData::Get(), nullptr);
    EXPECT_NE(PlayerData::Get()->GetSceneObject("goat_sandbox"), nullptr);
}

}  // namespace
}  // namespace Tillora
