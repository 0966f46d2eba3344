/*
 * Checks the effect that turns an object half transparent while it stands between the camera and
 * the camera's target. The effect makes an opaque and a faded copy for each coloured material slot
 * when it is added, then swaps one set or the other into the renderers at intervals. The tests
 * compare material pointers to tell which set is in use. Its static list of live effects is shared
 * by all worlds, so the counts in these tests rely on earlier walls being gone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "tests/tillora/fixtures/GameWorld.h"
#include "tests/tillora/world/fixtures/Frames.h"
#include "tillora/world/effects/TransparentBehindFX.h"
#include "tillora/world/selectable/Selectable.h"

namespace Tillora {
namespace {

using platform::Material;
using platform::Vector3;

// A material with a colour of its own, which is what makes its slot get copies; the plain "Unlit"
// one below is never given a colour.
std::shared_ptr<Material> Standard(const platform::Color& colour) {
    auto m = std::make_shared<Material>("Standard");
    m->SetColor(colour);
    m->SetMainTexture(nullptr);
    m->SetFloat("_SrcBlend", 1);
    m->SetFloat("_DstBlend", 0);
    m->SetFloat("_ZWrite", 1);
    return m;
}

// A wall with a two-slot renderer (a coloured one and a plain one) and a coloured child.
struct Wall {
    // The world owns the object and its components, so these pointers are good only until the
    // object is destroyed.
    platform::SceneObject* object;
    platform::MeshRenderer* body;
    platform::MeshRenderer* trim;
    std::shared_ptr<Material> brick = Standard({0.8f, 0.3f, 0.2f, 1});
    std::shared_ptr<Material> plain = std::make_shared<Material>("Unlit");
    std::shared_ptr<Material> wood = Standard({0.5f, 0.4f, 0.2f, 0.8f});
    TransparentBehindFX* fx;

    Wall(platform::World& world, Vector3 pos, bool selectable = false) {
        object = &world.CreateObject("Wall");
        object->transform().SetPosition(pos);
        if (selectable) object->AddComponent<Selectable>();
        body = &object->AddComponent<platform::MeshRenderer>();
        body->SetSharedMaterials({brick, plain});
        trim = &world.CreateObject("Trim", object).AddComponent<platform::MeshRenderer>();
        trim->SetSharedMaterials({wood});
        // Added last, because the copies are made right here: the child and the materials of both
        // renderers must already be in place.
        fx = &object->AddComponent<TransparentBehindFX>();
    }

    // The copies form one flat list over both renderers: 0 and 1 are the body's slots, 2 is the
    // trim's. Before the first swap the renderers still hold the original materials, so Faded and
    // Opaque are then both false.
    bool Faded() const {
        return body->sharedMaterials()[0] == fx->materials_transparent[0] && trim->sharedMaterials()[0] == fx->materials_transparent[2];
    }
    bool Opaque() const { return body->sharedMaterials()[0] == fx->materials[0] && trim->sharedMaterials()[0] == fx->materials[2]; }
};

TEST(TransparentBehind, CopiesAreMadeOncePerColouredSlot) {
    platform::World world;
    Wall w(world, {0, 0, 0});
    ASSERT_EQ(w.fx->materials.size(), 3u);
    ASSERT_EQ(w.fx->materials_transparent.size(), 3u);
    EXPECT_FALSE(w.fx->materials[1]) << "a slot without colour gets no copies";
    EXPECT_FALSE(w.fx->materials_transparent[1]);
    ASSERT_TRUE(w.fx->materials[0] && w.fx->materials_transparent[0]);
    EXPECT_NE(w.fx->materials[0], w.brick) << "copies, not the shared material";
    EXPECT_FLOAT_EQ(w.fx->materials[0]->color().a, 1);
    EXPECT_FLOAT_EQ(w.fx->materials_transparent[0]->color().a, 0.5f);
    // Fading halves the alpha a material already has: 0.8 becomes 0.4, not 0.5.
    EXPECT_FLOAT_EQ(w.fx->materials_transparent[2]->color().a, 0.4f);
    EXPECT_EQ(w.fx->materials_transparent[0]->renderQueue, 3000) << "switched to the fade mode";
    EXPECT_FLOAT_EQ(w.brick->color().a, 1) << "the original is left alone";
    EXPECT_EQ(TransparentBehindFX::GetAll().size(), 1u);
}

struct PlaceCase {
    std::string name;
    Vector3 pos;   // the camera follows the origin and looks along +z
    bool faded;
};

void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }

class TransparentBehindPlace : public testing::TestWithParam<PlaceCase> {};

TEST_P(TransparentBehindPlace, FadesOnlyBetweenCameraAndTargetAndWithinDistance) {
    const PlaceCase& c = GetParam();
    platform::World world;
    fixtures::FakeCamera camera;
    Wall w(world, c.pos);
    // Called directly, so the place is tested without waiting for the refresh time.
    w.fx->UpdateSlow();
    EXPECT_EQ(w.Faded(), c.faded);
    EXPECT_EQ(w.Opaque(), !c.faded);
    EXPECT_EQ(w.body->sharedMaterials()[1], w.plain) << "a slot without copies keeps its material";
}

// The camera looks along +z, so its side of the target is negative z. Units 4 and 6 lie on either
// side of the distance limit. The wall beside the target is as near as the one that fades, so only
// its direction rules it out; the raised one is sqrt(4 + 9), about 3.6 units away.
INSTANTIATE_TEST_SUITE_P(
    Cases, TransparentBehindPlace,
    testing::Values(PlaceCase{"FourUnitsTowardTheCamera", {0, 0, -4}, true},
                    PlaceCase{"SixUnitsTowardTheCamera", {0, 0, -6}, false},
                    PlaceCase{"FarSideOfTheTarget", {0, 0, 4}, false},
                    PlaceCase{"BesideTheTarget", {4, 0, 0}, false},
                    PlaceCase{"AboveAndTowardTheCamera", {0, 2, -3}, true}),
    [](const testing::TestParamInfo<PlaceCase>& i) { return i.param.name; });

TEST(TransparentBehind, FadesAtTheNextRefreshAndComesBackWhenTheCameraTurns) {
    platform::World world;
    fixtures::FakeCamera camera;
    Wall w(world, {0, 0, -3});
    // The checks fall at 0.2, 0.3, 0.4 and 0.6 s, so each change has to come from a refresh
    // between two of them and not from the frame in which the camera moved.
    fixtures::RunFor(world, 0.2f);
    EXPECT_EQ(w.body->sharedMaterials()[0], w.brick) << "no test before the refresh time";
    fixtures::RunFor(world, 0.1f);
    EXPECT_TRUE(w.Faded());

    camera.facing = {0, 0, -1};   // the camera went round: the wall is now past the target
    fixtures::RunFor(world, 0.1f);
    EXPECT_TRUE(w.Faded()) << "still waiting for the next refresh";
    fixtures::RunFor(world, 0.2f);
    EXPECT_TRUE(w.Opaque());
}

TEST(TransparentBehind, AnInactiveSelectableSkipsTheTest) {
    platform::World world;
    fixtures::FakeCamera camera;
    Wall w(world, {0, 0, -3}, true);
    w.object->GetComponent<Selectable>()->is_active = false;
    // Twice the 0.3 s in which the wall faded above, yet the original material is still there, so
    // not even the opaque copy was put in.
    fixtures::RunFor(world, 0.6f);
    EXPECT_EQ(w.body->sharedMaterials()[0], w.brick);
    w.object->GetComponent<Selectable>()->is_active = true;
    fixtures::RunFor(world, 0.3f);
    EXPECT_TRUE(w.Faded());
}

TEST(TransparentBehind, KeepsRefreshingWhileTheGameIsPaused) {
    fixtures::GameWorld g;
    fixtures::FakeCamera camera;
    PlayerData::NewGame("player");
    g.Start("Meadow");
    Wall w(g.world, {0, 0, -3});
    g.Game().Pause();
    ASSERT_TRUE(g.Game().IsPaused());
    // The same 0.3 s that suffice in a running game.
    g.Run(0.3f);
    EXPECT_TRUE(w.Faded());
}

TEST(TransparentBehind, DestructionLeavesTheListAndFreesTheCopies) {
    platform::World world;
    auto w = std::make_unique<Wall>(world, Vector3{0, 0, -3});
    // A second wall that stays, to show that only the destroyed one leaves the list.
    Wall other(world, {5, 0, 0});
    ASSERT_EQ(TransparentBehindFX::GetAll().size(), 2u);
    std::weak_ptr<Material> faded = w->fx->materials_transparent[0];
    std::weak_ptr<Material> opaque = w->fx->materials[0];
    // Puts the faded copies into the renderers, so these hold them as well as the effect does; the
    // copies can expire only when both let go.
    w->fx->SetMaterial(true);
    // Must come before the reset, which frees the Wall that holds the pointer to the object.
    world.Destroy(*w->object);
    w.reset();
    world.Step(0.02f);
    ASSERT_EQ(TransparentBehindFX::GetAll().size(), 1u);
    EXPECT_EQ(TransparentBehindFX::GetAll()[0], other.fx);
    EXPECT_TRUE(faded.expired());
    EXPECT_TRUE(opaque.expired());
}

}  // namespace
}  // namespace Tillora
