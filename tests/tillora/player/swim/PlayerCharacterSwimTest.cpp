#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "tillora/player/camera/TheCamera.h"
#include "tests/tillora/player/fixtures/FieldWorld.h"
#include "tillora/player/swim/PlayerCharacterSwim.h"

namespace Tillora {
namespace {

using platform::Vector3;

constexpr int kWaterLayer = 4;
constexpr int kObstacleLayer = 14;

// A field whose floor ends at x = 10 in a pond (water layer 4, its top level with the floor) out to
// x = 30; swimmers have a visual child "Mesh", a splash template and a running effect template.
struct Pond {
    fixtures::FieldWorld w;
    std::shared_ptr<platform::Template> splash = std::make_shared<platform::Template>();
    std::shared_ptr<platform::Template> ripples = std::make_shared<platform::Template>();

    Pond() {
        splash->root.name = "Splash";
        ripples->root.name = "Ripples";
        w.Start();
        platform::SceneObject& water = w.g.world.CreateObject("Water");
        water.SetLayer(kWaterLayer);
        water.transform().SetPosition({20, -0.1f, 0});
        water.AddComponent<platform::BoxCollider>().size = {20, 0.2f, 20};
    }

    PlayerCharacterSwim& Swimmer(const Vector3& pos, std::function<void(PlayerCharacterSwim&)> setup = {}) {
        PlayerCharacter& p = w.Player(pos, [&](PlayerCharacter& body) {
            platform::SceneObject& mesh = w.g.world.CreateObject("Mesh", &body.gameObject());
            PlayerCharacterSwim& swim = body.gameObject().AddComponent<PlayerCharacterSwim>();
            swim.swim_mesh_offset = &mesh;
            swim.swim_start_fx = splash;
            swim.swim_ongoing_fx = ripples;
            if (setup) setup(swim);
        });
        return *p.GetComponent<PlayerCharacterSwim>();
    }
    // Scene roots of that name.
    int Count(const std::string& name) const {
        int n = 0;
        for (platform::SceneObject* o : w.g.world.roots())
            if (o->name == name) ++n;
        return n;
    }
    bool Ignored(int a, int b) { return w.g.world.GetSystem<platform::PhysicsWorld>().GetIgnoreLayerCollision(a, b); }
};

TEST(PlayerCharacterSwim, WalkingIntoWaterStartsASwimOnceAndWalkingOutEndsIt) {
    Pond p;
    PlayerCharacterSwim& swim = p.Swimmer({8, 0, 0});
    PlayerCharacter& body = *swim.character;
    platform::SceneObject& mesh = *swim.swim_mesh_offset;
    p.w.Run(0.1f);
    EXPECT_FALSE(body.IsSwimming());
    ASSERT_TRUE(swim.swimming_fx);
    EXPECT_EQ(swim.swimming_fx->transform().parent(), &body.transform());
    EXPECT_FALSE(swim.swimming_fx->activeSelf());

    body.MoveTo({14, 0, 0});
    for (int i = 0; i < 200 && !body.IsSwimming(); ++i) p.w.Run(0.02f);
    ASSERT_TRUE(body.IsSwimming());
    EXPECT_GT(body.transform().position().x, 9.4f);
    EXPECT_TRUE(body.IsDoingAction()) << "busy for 0.25 s on entering";
    EXPECT_EQ(p.Count("Splash"), 1);
    EXPECT_TRUE(swim.swimming_fx->activeSelf());
    p.w.Run(0.3f);
    EXPECT_FALSE(body.IsDoingAction());
    EXPECT_EQ(p.Count("Splash"), 1) << "one splash per entry";
    EXPECT_NEAR(mesh.transform().localPosition().y, -1, 0.01f) << "the visual sinks";

    body.Teleport({5, 0, 0}, body.transform().rotation());
    p.w.Run(0.1f);
    EXPECT_FALSE(body.IsSwimming());
    EXPECT_FALSE(swim.swimming_fx->activeSelf());
    for (int i = 0; i < 3; ++i) {
        swim.StartSwim();
        swim.StartSwim();
        swim.StopSwimming();
    }
    p.w.Run(0.5f);
    EXPECT_NEAR(mesh.transform().localPosition().y, 0, 0.01f) << "entries and exits balance out";
}

TEST(PlayerCharacterSwim, SwimmingIsSlowerAndCostsItsEnergyPerSecond) {
    Pond p;
    p.w.energy.value = 50;
    PlayerCharacterSwim& swim = p.Swimmer({15, 0, 0});
    PlayerCharacter& body = *swim.character;
    p.w.Run(0.5f);
    ASSERT_TRUE(body.IsSwimming());
    EXPECT_FLOAT_EQ(body.GetMoveSpeed(), 1);

    const float start = p.w.energy.value;
    body.MoveTo({15, 0, 9});
    p.w.Run(0.8f);
    EXPECT_LT(body.transform().position().z, 0.85f) << "at about 1 per second, where walking makes 4";
    EXPECT_GT(body.transform().position().z, 0.45f);
    p.w.Run(9.2f);
    EXPECT_NEAR(start - p.w.energy.value, 10, 0.1f) << "10 s of swimming";

    body.Teleport({0, 0, 0}, body.transform().rotation());
    p.w.Run(0.5f);
    EXPECT_FLOAT_EQ(body.GetMoveSpeed(), body.move_speed);
    const float dry = p.w.energy.value;
    p.w.Run(1);
    EXPECT_FLOAT_EQ(p.w.energy.value, dry) << "no drain on land";
}

TEST(PlayerCharacterSwim, ObstacleLayersAreSwitchedBackOnWhenTheLastSwimmerGoes) {
    Pond p;
    auto& physics = p.w.g.world.GetSystem<platform::PhysicsWorld>();
    physics.IgnoreLayerCollision(0, 15, true);
    auto masks = [](PlayerCharacterSwim& s) { s.water_obstacle_layer = (1 << kObstacleLayer) | (1 << 15); };
    PlayerCharacterSwim& first = p.Swimmer({0, 0, 0}, masks);
    PlayerCharacterSwim& second = p.Swimmer({3, 0, 0}, masks);
    EXPECT_TRUE(p.Ignored(0, kObstacleLayer));

    p.w.g.world.Destroy(first.gameObject());
    p.w.Run(0.1f);
    EXPECT_TRUE(p.Ignored(0, kObstacleLayer)) << "the other swimmer still passes through";
    p.w.g.world.Destroy(second.gameObject());
    p.w.Run(0.1f);
    EXPECT_FALSE(p.Ignored(0, kObstacleLayer)) << "no swimmer left";
    EXPECT_TRUE(p.Ignored(0, 15)) << "a pair that was off before stays off";
}

class SwimCamera : public testing::TestWithParam<bool> {};

TEST_P(SwimCamera, FollowsTheSwimmerDownOnlyWhenAskedTo) {
    Pond p;
    platform::Template tpl;
    tpl.root.name = "Camera";
    tpl.root.With<platform::Camera>().With<TheCamera>();
    TheCamera& camera = *p.w.g.world.Instantiate(tpl).GetComponent<TheCamera>();
    const bool follow = GetParam();
    PlayerCharacterSwim& swim = p.Swimmer({15, 0, 0}, [follow](PlayerCharacterSwim& s) { s.swim_offset_camera = follow; });
    p.w.Run(0.1f);
    ASSERT_TRUE(swim.IsSwimming());
    EXPECT_EQ(camera.custom_offset, follow ? Vector3(0, -1, 0) : Vector3::zero);
    swim.StopSwimming();
    EXPECT_EQ(camera.custom_offset, Vector3::zero);
}

INSTANTIATE_TEST_SUITE_P(PlayerCharacterSwim, SwimCamera, testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Follows" : "Stays"); });

}  // namespace
}  // namespace Tillora
