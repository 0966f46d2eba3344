#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/math/AnimationCurve.h"
#include "platform/math/Vector2.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "shop/camera/CameraFollow.h"
#include "shop/GameManager.h"
#include "shop/grass/Grass.h"
#include "shop/grass/GrassGenerator.h"
#include "shop/grass/GrassPart.h"
#include "shop/stack/LerpObject.h"
#include "shop/stack/StackSystem.h"
#include "tests/shop/fixtures/ShopScene.h"
#include "tests/shop/fixtures/ShopTest.h"

using namespace shop_fixtures;
using platform::SceneObject;
using platform::Vector2;
using platform::Vector3;

namespace {

const Vector3 kPartPosition(0, 0.5f, 0);
const Vector3 kPartScale(1, 0.5f, 1);

// A tile as the field's template gives it: a trigger volume, the uncut look, the hidden stubble
// and the hidden top part (a body with gravity, a solid box and a flat flight).
platform::TemplateRef TileTemplate(bool isStack = false) {
    auto tpl = std::make_shared<platform::Template>();
    tpl->path = "Field/Grass";
    tpl->root.name = "Grass";
    tpl->root.AddChild("Default");
    tpl->root.AddChild("Cutted").active = false;
    platform::TemplateNode& part = tpl->root.AddChild("Part");
    part.active = false;
    part.localPosition = kPartPosition;
    part.localScale = kPartScale;
    part.With<platform::Rigidbody>([](platform::Rigidbody& body, platform::BuildContext&) { body.isKinematic = true; });
    part.With<platform::BoxCollider>([](platform::BoxCollider& box, platform::BuildContext&) {
        box.size = Vector3(0.5f, 0.5f, 0.5f);
    });
    part.With<LerpObject>([](LerpObject& flight, platform::BuildContext&) {
        flight.distanceToAmplitudeFunction = platform::AnimationCurve::Constant(0, 100, 0);
    });
    part.With<GrassPart>([isStack](GrassPart& grassPart, platform::BuildContext&) { grassPart.isStack = isStack; });
    tpl->root.With<platform::BoxCollider>([](platform::BoxCollider& box, platform::BuildContext&) {
        box.isTrigger = true;
        box.size = Vector3(1, 1, 1);
    });
    tpl->root.With<Grass>([](Grass& grass, platform::BuildContext& ctx) {
        grass.grassDefault = ctx.FindByPath("Grass/Default");
        grass.grassCutted = ctx.FindByPath("Grass/Cutted");
    });
    return tpl;
}

struct FieldScene : ShopScene {
    explicit FieldScene(platform::World& w) : ShopScene(w) {
        SceneObject& camera = world.CreateObject("Camera");
        camera.transform().SetPosition(Vector3(0, 10, -20));
        auto& follow = camera.AddComponent<CameraFollow>();
        collectPoint = &world.CreateObject("Collect", &camera);
        collectPoint->transform().SetLocalPosition(Vector3(0, -1, 2));
        follow.collectTransfrom = collectPoint;
        hub->cameraFollow = &follow;
        fieldObject = &world.CreateObject("Field");
        fieldObject->transform().SetPosition(Vector3(100, 0, 0));
        generator = &fieldObject->AddComponent<GrassGenerator>();
    }

    SceneObject& Saw(const std::string& tag, const Vector3& position) {
        SceneObject& saw = world.CreateObject("Saw");
        saw.tag = tag;
        auto& body = saw.AddComponent<platform::Rigidbody>();
        body.isKinematic = true;
        saw.AddComponent<platform::SphereCollider>().radius = 0.3f;
        saw.transform().SetPosition(position);
        return saw;
    }
    std::vector<Grass*> Tiles() const { return fieldObject->GetComponentsInChildren<Grass>(); }

    SceneObject* collectPoint = nullptr;
    SceneObject* fieldObject = nullptr;
    GrassGenerator* generator = nullptr;
};

class GrassFieldTest : public ShopTest {
protected:
    void Open(bool isStack = false) {
        scene = std::make_unique<FieldScene>(*world);
        scene->generator->gridRangeX = Vector2(-10, 10);
        scene->generator->gridRangeZ = Vector2(10, -10);
        scene->generator->gridSize = Vector2(4, 2);
        scene->generator->grassPrefab = TileTemplate(isStack);
    }
    std::unique_ptr<FieldScene> scene;
};

TEST_F(GrassFieldTest, TheFieldHasATileAtEveryStepBothEdgesIncluded) {
    struct Case {
        Vector2 rangeX, rangeZ, size;
        std::vector<float> xs, zs;
    };
    const Case cases[] = {
        {{-10, 10}, {10, -10}, {4, 2}, {-10, -5, 0, 5, 10}, {10, 0, -10}},
        {{0, 6}, {0, -3}, {3, 1}, {0, 2, 4, 6}, {0, -3}},
        {{2, 4}, {1, 1}, {0, 0}, {2}, {1}},  // no steps: one tile at the start
        {{2, 4}, {1, 1}, {-1, 2}, {}, {}},   // a negative count: none
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.size.x) + " x " + std::to_string(c.size.y));
        scene = std::make_unique<FieldScene>(*world);
        scene->generator->gridRangeX = c.rangeX;
        scene->generator->gridRangeZ = c.rangeZ;
        scene->generator->gridSize = c.size;
        scene->generator->grassPrefab = TileTemplate();
        EXPECT_TRUE(scene->Tiles().empty()) << "made at the first frame";
        world->Step(0.02f);
        std::vector<Vector3> expected;
        for (float z : c.zs) {
            for (float x : c.xs) expected.push_back(Vector3(x, 0, z));
        }
        std::vector<Vector3> made;
        for (const Grass* tile : scene->Tiles()) {
            EXPECT_EQ(tile->transform().parent(), &scene->fieldObject->transform());
            made.push_back(tile->transform().localPosition());
        }
        EXPECT_EQ(made, expected);
        scene.reset();
        Restart();
    }
}

TEST_F(GrassFieldTest, ASawCutsATileWhoseTopFliesToTheCameraAndWhichGrowsBackAfterItsTime) {
    Open();
    world->Step(0.02f);
    Grass& tile = *scene->Tiles()[7];  // (100, 0, 0) in the world: the middle of the field
    GrassPart& part = *tile.grassPart;
    ASSERT_EQ(tile.transform().position(), Vector3(100, 0, 0));
    EXPECT_EQ(tile.grassPartDefaultPosition, kPartPosition);
    EXPECT_EQ(tile.grassPartDefaultScale, kPartScale);

    scene->Saw("Saw", Vector3(100, 0.5f, 0));
    world->Step(0.02f);
    ASSERT_TRUE(tile.harvest);
    const double cut = world->clock().time;
    EXPECT_FALSE(tile.grassDefault->activeSelf());
    EXPECT_TRUE(tile.grassCutted->activeSelf());
    EXPECT_TRUE(part.gameObject().activeSelf());
    EXPECT_FALSE(part.rb->isKinematic);
    RunFor(0.3f);
    EXPECT_GT(part.transform().position().y, 0.5f) << "thrown up";
    EXPECT_EQ(scene->Tiles()[6]->harvest, false) << "only the touched tile is cut";

    RunFor(static_cast<float>(cut + 2.02 - world->clock().time));
    EXPECT_TRUE(part.rb->isKinematic);
    EXPECT_TRUE(part.lerpObject->IsFlying());
    EXPECT_FALSE(scene->stack->stackActive) << "the flight holds the carried stack's transfers";
    RunFor(0.52f);
    EXPECT_FALSE(part.gameObject().activeSelf()) << "hidden on reaching the camera point";
    EXPECT_EQ(part.transform().position(), scene->collectPoint->transform().position());
    EXPECT_TRUE(scene->stack->stackActive);

    RunFor(static_cast<float>(cut + 16.9 - world->clock().time));
    EXPECT_TRUE(tile.harvest);
    EXPECT_TRUE(tile.grassCutted->activeSelf());
    RunFor(0.2f);
    EXPECT_FALSE(tile.harvest);
    EXPECT_TRUE(tile.grassDefault->activeSelf());
    EXPECT_FALSE(tile.grassCutted->activeSelf());
    EXPECT_FALSE(part.gameObject().activeSelf()) << "the top stays hidden until the next cut";
    EXPECT_EQ(part.transform().parent(), &tile.transform());
    EXPECT_EQ(part.transform().localPosition(), kPartPosition);
    EXPECT_EQ(part.transform().localScale(), kPartScale);
}

TEST_F(GrassFieldTest, OnlyASawCutsAndACutTileIgnoresFurtherCuts) {
    Open();
    world->Step(0.02f);
    Grass& tile = *scene->Tiles()[7];
    SceneObject& stick = scene->Saw("Player", Vector3(100, 0.5f, 0));
    RunFor(0.1f);
    EXPECT_FALSE(tile.harvest);
    EXPECT_TRUE(tile.grassDefault->activeSelf());

    stick.tag = "Saw";
    stick.transform().SetPosition(Vector3(100, 5, 0));
    world->Step(0.02f);
    stick.transform().SetPosition(Vector3(100, 0.5f, 0));
    world->Step(0.02f);
    ASSERT_TRUE(tile.harvest);
    RunFor(1.0f);
    const Vector3 tumbling = tile.grassPart->transform().position();
    stick.transform().SetPosition(Vector3(100, 5, 0));
    world->Step(0.02f);
    stick.transform().SetPosition(Vector3(100, 0.5f, 0));
    world->Step(0.02f);
    EXPECT_LT(tile.grassPart->transform().position().y, tumbling.y + 0.01f) << "a second cut throws nothing up";
    RunFor(16.5f);
    EXPECT_FALSE(tile.harvest) << "the first cut's time holds";
}

TEST_F(GrassFieldTest, ATileWhoseTopIsStackedStaysCut) {
    Open(true);
    world->Step(0.02f);
    Grass& tile = *scene->Tiles()[0];
    scene->Saw("Saw", tile.transform().position() + Vector3(0, 0.5f, 0));
    world->Step(0.02f);
    ASSERT_TRUE(tile.harvest);
    RunFor(25);
    EXPECT_TRUE(tile.harvest);
    EXPECT_TRUE(tile.grassCutted->activeSelf());
    EXPECT_FALSE(tile.grassDefault->activeSelf());
}

}  // namespace
