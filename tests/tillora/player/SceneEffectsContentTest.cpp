/*
 * Places the templates apart from one another in one world, steps a single frame and then checks
 * the references and meshes their components hold. Objects are kept by reference from placement to
 * check, so all of them live through the same frame. Pointers are asserted before they are
 * followed, while plain values use expectations, so one wrong value does not hide the rest.
 */
#include <gtest/gtest.h>

#include "platform/animation/Animator.h"
#include "platform/render/MeshFilter.h"
#include "tests/tillora/player/fixtures/ContentWorld.h"
#include "tillora/core/save/PlayerData.h"
#include "tillora/world/birds/Bird.h"
#include "tillora/world/effects/ChestAnim.h"
#include "tillora/world/effects/GrassCircle.h"
#include "tillora/world/effects/GrassMesh.h"
#include "tillora/world/effects/HideShowObject.h"
#include "tillora/world/effects/SpawnFX.h"
#include "tillora/world/effects/TransparentBehindFX.h"

namespace Tillora {
namespace {

using platform::Quaternion;
using platform::Vector3;

// The grass, bird, chest and effect templates, as a scene places them.
TEST(SceneEffectsContent, TheGrassBirdChestAndEffectTemplatesComeWired) {
    fixtures::ContentWorld content;
    PlayerData::NewGame("content");
    platform::World& world = content.world;
    // Returns a reference to an object that the world owns; the template path must exist, because
    // the result of the lookup is dereferenced unchecked.
    auto place = [&](const char* path, Vector3 pos) -> platform::SceneObject& {
        return world.Instantiate(*content.catalogue.Template(path), pos, Quaternion::identity);
    };
    platform::SceneObject& field = place("templates/tillora/world/GrassField.json", {0, 0, 0});
    platform::SceneObject& patch = place("templates/tillora/world/GrassPatch.json", {10, 0, 0});
    platform::SceneObject& bird = place("templates/tillora/animals/Bird.json", {0, 0, 5});
    platform::SceneObject& chest = place("templates/tillora/world/Chest.json", {-5, 0, 0});
    platform::SceneObject& wall = place("templates/tillora/effects/SeeThroughWall.json", {0, 0, -5});
    platform::SceneObject& bridge = place("templates/tillora/effects/HiddenBridge.json", {5, 0, -5});
    platform::SceneObject& puff = place("templates/tillora/effects/Puff.json", {0, 0, 8});
    // These three have no checks of their own: they only have to load, instantiate and get through
    // the frame below.
    for (const char* path : {"templates/tillora/effects/RainFollow.json", "templates/tillora/effects/FrameRate.json",
                             "templates/tillora/effects/ShadowedLeaf.json"})
        place(path, {0, 0, 0});
    world.Step(0.02f);

    ASSERT_NE(field.GetComponent<GrassMesh>(), nullptr);
    // 17 * 17 = 289 vertices, as a square grid of 16 by 16 cells needs. Changing the template's
    // size or spacing can change this number.
    EXPECT_EQ(field.GetComponent<platform::MeshFilter>()->sharedMesh()->vertexCount(), 17u * 17u);
    ASSERT_NE(patch.GetComponent<GrassCircle>(), nullptr);
    // 6 * 25 + 1 = 151 vertices, so the count also catches a missing or doubled single vertex.
    EXPECT_EQ(patch.GetComponent<platform::MeshFilter>()->sharedMesh()->vertexCount(), 6u * 25u + 1u);

    const Bird* b = bird.GetComponent<Bird>();
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->character);
    EXPECT_TRUE(b->destruct);
    ASSERT_TRUE(b->sit_model && b->fly_model);
    EXPECT_EQ(b->sit_model->gameObject().name, "Sit");
    EXPECT_EQ(b->fly_model->gameObject().name, "Fly");
    EXPECT_FALSE(b->colliders.empty());

    const ChestAnim* lid = chest.GetComponent<ChestAnim>();
    ASSERT_NE(lid, nullptr);
    ASSERT_TRUE(lid->chest_lid);
    EXPECT_EQ(lid->chest_lid->name, "Lid");
    EXPECT_TRUE(lid->select);

    const TransparentBehindFX* fx = wall.GetComponent<TransparentBehindFX>();
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->renders.size(), 2u);
    // The size is asserted because the next line reads element 0; it must also match the two
    // renders, one material for each.
    ASSERT_EQ(fx->materials_transparent.size(), 2u);
    EXPECT_TRUE(fx->materials_transparent[0]) << "the planks' colour can fade";

    ASSERT_NE(bridge.GetComponent<HideShowObject>(), nullptr);
    // The component can still be fetched from the inactive object, so the check above holds
    // although the bridge is hidden.
    EXPECT_FALSE(bridge.activeSelf()) << "hidden until something shows it";
    EXPECT_NE(puff.GetComponent<SpawnFX>(), nullptr);
}

}  // namespace
}  // namespace Tillora
