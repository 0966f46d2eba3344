/*
 * Checks how renderers own materials and meshes, and the bounds, visibility and points of the
 * mesh, line and sprite renderers. The shared accessors return what was assigned, while
 * material(), materials() and mesh() replace it with a private copy on first use, so that changes
 * do not reach other objects. The fixture supplies an object with a mesh renderer and a material
 * that is not yet assigned.
 */
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"

using namespace platform;

namespace {

struct RendererTest : ::testing::Test {
    World world;
    SceneObject& object = world.CreateObject("Model");
    // The mesh renderer starts with neither a mesh filter nor materials; tests add what they need.
    MeshRenderer& renderer = object.AddComponent<MeshRenderer>();
    std::shared_ptr<Material> shared = std::make_shared<Material>();
};

TEST_F(RendererTest, OwnMaterialIsCopiedOnceAndLeavesTheSharedOneAlone) {
    SceneObject& other = world.CreateObject("Other");
    auto& otherRenderer = other.AddComponent<MeshRenderer>();
    renderer.SetSharedMaterial(shared);
    otherRenderer.SetSharedMaterial(shared);

    auto own = renderer.material();
    ASSERT_TRUE(own);
    EXPECT_NE(own, shared);
    EXPECT_EQ(renderer.material(), own);  // the same copy on every later call
    // The copy has taken over the slot, so the shared accessor now returns it too.
    EXPECT_EQ(renderer.sharedMaterial(), own);
    own->SetColor("_HairColor", Color::red);
    EXPECT_FALSE(shared->HasColor("_HairColor"));
    EXPECT_EQ(otherRenderer.sharedMaterial(), shared);

    // A material put in the slot is used as it is, and copied again on the next own-material call.
    auto watered = std::make_shared<Material>();
    renderer.SetMaterial(watered);
    EXPECT_EQ(renderer.sharedMaterial(), watered);
    // Assigning a material ends the ownership of the earlier copy, so the next call must copy
    // again.
    EXPECT_NE(renderer.material(), watered);
}

TEST_F(RendererTest, MaterialsCopiesEverySlotAndKeepsEmptyOnes) {
    renderer.SetSharedMaterials({shared, nullptr, shared});
    const auto& own = renderer.materials();
    ASSERT_EQ(own.size(), 3u);
    EXPECT_NE(own[0], shared);
    EXPECT_EQ(own[1], nullptr);
    // Both slots held the same material, yet each gets a copy of its own.
    EXPECT_NE(own[2], own[0]);
    // A renderer with no object and no slots answers null instead of failing.
    EXPECT_EQ(Renderer().material(), nullptr);
}

TEST_F(RendererTest, MeshFilterOwnMeshAndRendererBounds) {
    auto& filter = object.AddComponent<MeshFilter>();
    auto cube = Mesh::Cube();
    filter.SetSharedMesh(cube);
    object.transform().SetPosition({10, 0, 0});
    object.transform().SetLocalScale({2, 4, 2});
    Bounds b = renderer.bounds();
    EXPECT_EQ(b.center, Vector3(10, 0, 0));
    // The cube is 1 unit on each side, so its bounds take on the scale, centred on the object's
    // position.
    EXPECT_EQ(b.size(), Vector3(2, 4, 2));

    auto own = filter.mesh();
    EXPECT_NE(own, cube);
    EXPECT_EQ(filter.mesh(), own);
    own->vertices.clear();
    // Emptying the private copy leaves the original's 24 vertices, four for each of six faces.
    EXPECT_EQ(cube->vertexCount(), 24u);

    MeshFilter empty;
    EXPECT_EQ(empty.mesh()->vertexCount(), 0u);  // a new mesh to fill
}

TEST_F(RendererTest, HiddenWhenDisabledOrItsObjectIsHidden) {
    EXPECT_TRUE(renderer.isVisible());
    renderer.SetEnabled(false);
    EXPECT_FALSE(renderer.isVisible());
    renderer.SetEnabled(true);
    object.SetActive(false);
    EXPECT_FALSE(renderer.isVisible());
}

TEST_F(RendererTest, LinePointsWidthsAndSpaces) {
    auto& line = world.CreateObject("Pointer").AddComponent<LineRenderer>();
    EXPECT_EQ(line.positionCount(), 2);
    line.SetPosition(1, {0, 2, 0});
    line.SetPosition(5, {9, 9, 9});  // out of range: ignored
    EXPECT_EQ(line.GetPosition(1), Vector3(0, 2, 0));
    // Reading out of range gives zero, which also shows that the write to index 5 did not extend
    // the line.
    EXPECT_EQ(line.GetPosition(5), Vector3::zero);
    line.SetPositionCount(3);
    EXPECT_EQ(line.GetPosition(2), Vector3::zero);
    // A negative count is treated as zero.
    line.SetPositionCount(-1);
    EXPECT_EQ(line.positionCount(), 0);

    line.SetPositions({{1, 0, 0}, {1, 0, 4}});
    line.startWidth = 0.2f;
    line.endWidth = 0.6f;
    // Width runs linearly from start to end: 0.2 + (0.6 - 0.2) * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(line.WidthAt(0.5f), 0.4f);
    line.useWorldSpace = false;
    line.transform().SetPosition({0, 5, 0});
    // With world space off, the points are relative to the object: (1, 0, 4) + (0, 5, 0).
    EXPECT_EQ(line.GetWorldPosition(1), Vector3(1, 5, 4));
}

TEST_F(RendererTest, SpriteBoundsFollowThePivot) {
    auto& sprite = world.CreateObject("Icon").AddComponent<SpriteRenderer>();
    sprite.sprite = Sprite::Create(std::make_shared<Texture2D>(200, 100), {0, 0, 200, 100}, {0, 0}, 100);
    Bounds b = sprite.bounds();
    EXPECT_EQ(b.min(), Vector3(0, 0, 0));
    // At 100 pixels per unit, 200 by 100 pixels is 2 by 1 units; the pivot 0, 0 puts the bottom
    // left corner on the object.
    EXPECT_EQ(b.max(), Vector3(2, 1, 0));
}

}  // namespace
