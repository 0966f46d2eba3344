/*
 * Checks how a construction looks while it is being placed, and when a finished one dies for lack
 * of a floor. In build mode the Buildable works on its own copies of the materials: see-through
 * ones, coloured by whether the spot is free, and opaque ones that go on when building finishes.
 * Both tests run the build world for short spans, since the tint and the floor check follow as
 * time passes.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/tillora/world/fixtures/BuildWorld.h"

namespace Tillora {
namespace {

using platform::Color;
using platform::Vector3;

// Adds up the differences of all four channels, so rounding is tolerated but a wrong alpha fails
// just as a wrong hue does.
testing::AssertionResult Same(const Color& got, const Color& want) {
    const float d = std::abs(got.r - want.r) + std::abs(got.g - want.g) + std::abs(got.b - want.b) + std::abs(got.a - want.a);
    if (d < 1e-5f) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "(" << got.r << ", " << got.g << ", " << got.b << ", " << got.a << ")";
}

TEST(BuildableTint, CopiesMaterialsOnlyForBuildModeAndTintsByTheTestsResult) {
    fixtures::BuildWorld w;
    w.Start();
    Construction* built = Construction::Create(*w.fence, {-3, 0, -3});
    ASSERT_NE(built, nullptr);
    EXPECT_TRUE(built->GetBuildable()->materials.empty()) << "an object built at once never needs copies";

    fixtures::FakePlayerCharacter player(0);
    w.pointer.floor = {2, 0, 4};
    Construction* fence = Construction::CreateBuildMode(*w.fence, {2, 0, 4});
    Buildable& b = *fence->GetBuildable();
    platform::MeshRenderer& model = *fence->GetComponentInChildren<platform::MeshRenderer>();
    b.StartBuild(player);
    ASSERT_EQ(b.materials.size(), 2u) << "one entry per slot";
    EXPECT_NE(b.materials[0], w.wood) << "a copy, not the shared material";
    EXPECT_EQ(b.materials[1], nullptr) << "a slot without colour is never tinted";
    EXPECT_EQ(b.materials_transparent[1], nullptr);

    w.g.Run(0.02f);
    ASSERT_EQ(model.sharedMaterials()[0], b.materials_transparent[0]);
    // On a free spot the wood keeps its own colour and only its alpha drops, from 1 to 0.5.
    EXPECT_TRUE(Same(model.sharedMaterials()[0]->color(), {0.6f, 0.4f, 0.2f, 0.5f}));
    EXPECT_EQ(model.sharedMaterials()[1], w.plain);
    EXPECT_TRUE(Same(w.wood->color(), {0.6f, 0.4f, 0.2f, 1})) << "the shared material is untouched";

    // The box stands on the fence's own spot, so the next test of the place fails and the tint
    // turns red.
    w.Box("Wall", {2, 0.5f, 4}, {1, 1, 1}, 0);
    w.g.Run(0.02f);
    EXPECT_TRUE(Same(model.sharedMaterials()[0]->color(), {0.9f, 0, 0, 0.5f}));
    // The same result again repaints nothing: a colour set by hand survives the next frames.
    b.materials_transparent[0]->SetColor({0, 1, 0, 1});
    w.g.Run(0.06f);
    EXPECT_TRUE(Same(model.sharedMaterials()[0]->color(), {0, 1, 0, 1}));

    // Puts the opaque copy on, so the colour set by hand on the see-through one disappears with
    // it.
    b.FinishBuild();
    EXPECT_EQ(model.sharedMaterials()[0], b.materials[0]);
    EXPECT_TRUE(Same(model.sharedMaterials()[0]->color(), {0.6f, 0.4f, 0.2f, 1}));
    for (const auto& c : b.colliders) EXPECT_FALSE(c->isTrigger);
    EXPECT_TRUE(fence->GetSelectable()->enabled());
}

TEST(BuildableAutoDestroy, ABuiltObjectThatLosesItsFloorDiesEvenWhilePausedButNotInBuildMode) {
    fixtures::BuildWorld w;
    w.Start();
    platform::SceneObject& island = w.Box("Island", {20, -0.1f, 0}, {4, 0.2f, 4}, fixtures::kFloorLayer);
    Construction* built = Construction::Create(*w.fence, {20, 0, 0});
    built->GetBuildable()->auto_destroy = true;
    fixtures::FakePlayerCharacter player(0);
    // Stands on the same island as the finished fence and also has auto_destroy set, so build mode
    // is the only reason for it to survive.
    Construction* preview = Construction::CreateBuildMode(*w.fence, {20, 0, 0});
    preview->GetBuildable()->auto_destroy = true;
    preview->GetBuildable()->StartBuild(player);
    w.pointer.floor = {20, 0, 0};

    w.g.Run(1);
    EXPECT_FALSE(built->IsDead()) << "its floor is there";
    // Paused before the island goes, so the floor is missing during paused time only.
    w.g.Game().Pause();
    w.g.world.Destroy(island);
    int deaths = 0;
    built->GetDestructible()->onDeath.AddListener([&deaths] { ++deaths; });
    // The reference becomes false once the object is destroyed, which the raw pointer could not
    // tell.
    const platform::Ref<Construction> alive(built);
    w.g.Run(0.6f);
    // Exactly one death is expected, even if the floor is tested several times in these 0.6 s.
    EXPECT_EQ(deaths, 1);
    EXPECT_FALSE(alive) << "the floor test keeps running while paused";
    ASSERT_TRUE(platform::Ref<Construction>(preview));
    EXPECT_FALSE(preview->IsDead());
}

}  // namespace
}  // namespace Tillora
