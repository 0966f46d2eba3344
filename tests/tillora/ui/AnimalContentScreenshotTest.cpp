#include <gtest/gtest.h>

#include <memory>

#include "app/runner/ContentRegistration.h"
#include "platform/content/ContentCatalogue.h"
#include "platform/content/Resources.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "tests/support/GlTestContext.h"
#include "tests/tillora/fixtures/SaveFolder.h"
#include "tillora/core/data/CharacterData.h"
#include "tillora/core/save/PlayerData.h"
#include "tillora/world/animals/AnimalWild.h"
#include "tillora/world/characters/Character.h"

namespace Tillora {
namespace {

using platform::Rgba8;
using platform::Vector3;

bool Brownish(const Rgba8& c) { return c.r > c.b + 15 && c.r >= c.g && c.r > 60 && c.r < 200; }
bool Grass(const Rgba8& c) { return c.g > c.r + 20 && c.g > c.b + 20; }

class AnimalContentScreenshot : public platform::testing::DrawingTest {};

// The hare standing on a meadow, seen from the side and above as the farm's camera sees it: a
// brown body in the middle of the picture, the grass round it.
TEST_F(AnimalContentScreenshot, TheHareStandsOutBrownOnTheGrass) {
    fixtures::SaveFolder folder;
    platform::World world;
    platform::ContentCatalogue catalogue{FARM_SOURCE_DIR "/assets"};
    RegisterContent();
    catalogue.Attach(world);
    PlayerData::NewGame("content");
    auto hare = platform::Resources::Load<CharacterData>("tillora/animals/Hare");
    ASSERT_TRUE(hare);

    platform::SceneObject& ground = world.CreateObject("Ground");
    ground.transform().SetPosition({0, -0.1f, 0});
    ground.transform().SetLocalScale({20, 0.2f, 20});
    ground.AddComponent<platform::BoxCollider>();
    ground.AddComponent<platform::MeshFilter>().SetSharedMesh(platform::Mesh::Cube());
    auto grass = std::make_shared<platform::Material>();
    grass->SetColor(platform::Color(0.35f, 0.6f, 0.3f, 1));
    ground.AddComponent<platform::MeshRenderer>().SetSharedMaterial(grass);
    platform::SceneObject& sun = world.CreateObject("Sun");
    sun.transform().SetEulerAngles({50, -30, 0});
    sun.AddComponent<platform::Light>().type = platform::LightType::Directional;
    platform::SceneObject& eye = world.CreateObject("Camera");
    eye.tag = "MainCamera";
    eye.transform().SetPosition({2.2f, 2, 2.2f});
    eye.transform().LookAt({0, 0.35f, 0});
    auto& camera = eye.AddComponent<platform::Camera>();
    camera.clearFlags = platform::CameraClearFlags::SolidColor;
    camera.backgroundColor = platform::Color(0.55f, 0.75f, 0.95f, 1);

    Character* c = Character::Create(*hare, {0, 0, 0}, platform::Quaternion::Euler(0, 90, 0));
    ASSERT_NE(c, nullptr);
    c->GetComponent<AnimalWild>()->wander = WanderBehavior::None;   // it holds still for its picture
    world.Step(1.0f / 30);
    const platform::RgbaImage shot = Render(world, 1280, 720);

    int brown = 0;
    for (int y = 260; y < 460; y += 4)
        for (int x = 540; x < 740; x += 4) brown += Brownish(shot.At(x, y));
    EXPECT_GT(brown, 150) << "the hare's body fills the middle";
    EXPECT_TRUE(Grass(shot.At(200, 600))) << "the meadow round it";
}

}  // namespace
}  // namespace Tillora
