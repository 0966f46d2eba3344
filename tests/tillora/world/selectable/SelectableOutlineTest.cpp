/*
 * Builds a chest with a lid, lets a selectable generate its outline, and checks that the copy
 * holds nothing but what is needed to draw it. The registries, colliders and behaviours are
 * inspected because a plain clone of the chest would bring a second Selectable and Craftable with
 * it, along with extra colliders.
 */
#include <gtest/gtest.h>

#include "platform/physics/BoxCollider.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "tests/tillora/world/fixtures/WorldFakes.h"
#include "tillora/world/objects/Craftable.h"

namespace Tillora {
namespace {

// A crafted chest whose own object and a lid child both draw a mesh and carry colliders.
TEST(SelectableOutline, OutlineMeshesAddNoRegistryEntryNoColliderAndNoDuplicate) {
    fixtures::WorldScope w;
    // Both parts share one mesh, so the copies can be checked by pointer: an outline must refer to
    // the same mesh and not to a duplicate of it.
    auto mesh = std::make_shared<platform::Mesh>();
    auto glow = std::make_shared<platform::Material>();
    platform::SceneObject& chest = w.world.CreateObject("Chest");
    chest.transform().SetPosition({2, 0, 0});
    chest.AddComponent<platform::MeshFilter>().SetSharedMesh(mesh);
    chest.AddComponent<platform::MeshRenderer>();
    chest.AddComponent<platform::BoxCollider>();
    platform::SceneObject& lid = w.world.CreateObject("Lid", &chest);
    lid.AddComponent<platform::MeshFilter>().SetSharedMesh(mesh);
    lid.AddComponent<platform::MeshRenderer>();
    lid.AddComponent<platform::BoxCollider>();
    chest.AddComponent<Craftable>();
    Selectable& select = chest.AddComponent<Selectable>();
    // Set after AddComponent but before the first step, which is early enough for the outline to
    // be generated with this material.
    select.generate_outline = true;
    select.outline_material = glow;

    w.world.Step(0.02f);
    ASSERT_TRUE(select.outline);
    platform::SceneObject& outline = *select.outline;
    EXPECT_EQ(outline.name, "OutlineMesh");
    EXPECT_EQ(outline.transform().parent(), &chest.transform());
    EXPECT_EQ(Selectable::GetAll().size(), 1u);
    EXPECT_EQ(Craftable::GetAll().size(), 1u);
    // The argument true includes inactive objects. It is needed here because the outline is
    // switched off, and without it the emptiness checks below would prove nothing.
    const auto outline_renderers = outline.GetComponentsInChildren<platform::MeshRenderer>(true);
    EXPECT_EQ(outline_renderers.size(), 2u) << "one copy per renderer, the lid's under the first";
    for (const platform::MeshRenderer* r : outline_renderers) {
        EXPECT_EQ(r->sharedMaterials(), std::vector<std::shared_ptr<platform::Material>>{glow});
        EXPECT_FALSE(r->receiveShadows);
        EXPECT_EQ(r->shadowCastingMode, platform::ShadowCastingMode::Off);
        EXPECT_EQ(r->GetComponent<platform::MeshFilter>()->sharedMesh(), mesh);
    }
    EXPECT_TRUE(outline.GetComponentsInChildren<platform::Collider>(true).empty());
    EXPECT_TRUE(outline.GetComponentsInChildren<platform::Behaviour>(true).empty());
    EXPECT_FALSE(outline.activeSelf()) << "hidden until hovered";
    // Two original renderers plus two outline copies; a higher number would mean that the outline
    // had been copied again.
    EXPECT_EQ(chest.GetComponentsInChildren<platform::MeshRenderer>(true).size(), 4u);
}

}  // namespace
}  // namespace Tillora
