/*
 * Checks that copying a mesh renderer yields a new root object with just the mesh and a renderer,
 * placed where the source appears in the world. The source gets a scaled parent, a child, two
 * material slots and an extra behaviour, so that anything wrongly carried over shows up.
 */
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/MeshRendererCopy.h"

namespace platform {
namespace {

// Counts its creations: a copy of the renderer must not create another one.
class Counted : public Behaviour {
public:
    static inline int awakened = 0;
    void Awake() override { ++awakened; }
};

TEST(MeshRendererCopy, CopiesTheMeshAloneWithTheMaterialInEverySlotAtTheWorldPose) {
    World world;
    auto mesh = std::make_shared<Mesh>();
    auto outline = std::make_shared<Material>();
    SceneObject& root = world.CreateObject("Root");
    root.transform().SetLocalScale({2, 2, 2});
    SceneObject& part = world.CreateObject("Part", &root);
    part.transform().SetLocalPosition({1, 0, 0});
    part.transform().SetLocalScale({1, 3, 1});
    part.AddComponent<MeshFilter>().SetSharedMesh(mesh);
    auto& renderer = part.AddComponent<MeshRenderer>();
    renderer.SetSharedMaterials({std::make_shared<Material>(), std::make_shared<Material>()});
    // The count is static and may hold earlier creations, so it is cleared before the one expected
    // Awake.
    Counted::awakened = 0;
    part.AddComponent<Counted>();
    world.CreateObject("Child", &part).AddComponent<MeshRenderer>();

    SceneObject& copy = MeshRendererCopy::Make(renderer, "OutlineMesh", outline);
    EXPECT_EQ(copy.name, "OutlineMesh");
    EXPECT_EQ(copy.transform().parent(), nullptr);
    // The copy has no parent, so the root's scale of 2 is folded in: position 1 * 2 = 2, and scale
    // 2 * 1, 2 * 3, 2 * 1.
    EXPECT_EQ(copy.transform().position(), Vector3(2, 0, 0));
    EXPECT_EQ(copy.transform().localScale(), Vector3(2, 6, 2));
    EXPECT_EQ(copy.GetComponent<MeshFilter>()->sharedMesh(), mesh);
    const MeshRenderer* drawn = copy.GetComponent<MeshRenderer>();
    ASSERT_NE(drawn, nullptr);
    // The source has two slots, so the outline material appears twice.
    EXPECT_EQ(drawn->sharedMaterials(), (std::vector<std::shared_ptr<Material>>{outline, outline}));
    EXPECT_EQ(drawn->shadowCastingMode, ShadowCastingMode::Off);
    EXPECT_FALSE(drawn->receiveShadows);
    EXPECT_EQ(copy.components().size(), 2u) << "only the mesh and its renderer";
    EXPECT_TRUE(copy.transform().children().empty());
    EXPECT_EQ(Counted::awakened, 1);
}

}  // namespace
}  // namespace platform
