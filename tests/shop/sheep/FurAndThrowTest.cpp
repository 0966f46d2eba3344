/*
 * Covers shearing by hand, where a clipper steered by touch takes fur parts off the fleece, and
 * the throwing of fur parts and wool packs. Build sets up a sheep that stands still and turns the
 * scene's tool into a shaving machine, AddFur hangs parts on the fleece, and StartShearing brings
 * the player in so that the sheep goes into Shave. Some tests steer the clipper through touches,
 * while others call the machine, a part or a pack directly and check the result against the clock
 * or a repeated random seed.
 */
#include <gtest/gtest.h>

#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/random/Random.h"
#include "platform/render/Camera.h"
#include "shop/sheep/Fur.h"
#include "shop/tools/MoveOnSurface.h"
#include "shop/stack/PoolingSystem.h"
#include "shop/tools/ShavingMachine.h"
#include "shop/sheep/Sheep.h"
#include "shop/sheep/SheepWanderAi.h"
#include "shop/tools/Tool.h"
#include "shop/sheep/WoolPack.h"
#include "tests/shop/fixtures/ShearingScene.h"
#include "tests/shop/fixtures/ShopTest.h"

using namespace shop_fixtures;
using platform::Vector2;
using platform::Vector3;
using Status = Sheep::SheepStatus;

namespace {

class FurAndThrowTest : public ShopTest {
protected:
    void Build(int furCount) {
        scene = std::make_unique<ShearingScene>(*world);
        scene->PlacePlayer(Vector3(20, 0, 20));
        // With true the sheep goes into Shave when the player enters, instead of filling a circle.
        s = scene->AddSheep("Sheep", Vector3::zero, true);
        s.wander->moveSpeed = 0;
        // The count is set by hand and need not match the parts that AddFur creates, so one part
        // is enough to test any count.
        s.sheep->activeFurCount = furCount;
        auto& blade = scene->tool->gameObject().AddComponent<platform::SphereCollider>();
        blade.isTrigger = true;
        blade.radius = 0.1f;
        machine = &scene->tool->gameObject().AddComponent<ShavingMachine>();
    }
    // A fur part on the front of the fleece, as the scene places them.
    Fur& AddFur(const std::string& name, const Vector3& local) {
        platform::SceneObject& part = world->CreateObject(name, s.fleece);
        part.tag = "FurPart";
        part.transform().SetLocalPosition(local);
        part.transform().SetLocalScale(Vector3(100, 100, 100));
        auto& body = part.AddComponent<platform::Rigidbody>();
        // Kinematic and without gravity, so the part stays on the fleece until it is thrown.
        body.isKinematic = true;
        body.useGravity = false;
        part.AddComponent<platform::SphereCollider>().radius = 0.0005f;  // 0.05 at the part's scale
        return part.AddComponent<Fur>();
    }
    void StartShearing() {
        // Gives parts just added their first frame before the player enters; the second step is
        // the one that notices the entry.
        world->Step(0.02f);
        scene->PlacePlayer(Vector3(1, 0, 0));
        world->Step(0.02f);
        ASSERT_EQ(s.sheep->sheepStatus, Status::Shave);
    }
    void RunUntil(double time) {
        while (world->clock().time < time - 1e-6) world->Step(0.02f);
    }

    std::unique_ptr<ShearingScene> scene;
    SheepParts s;
    ShavingMachine* machine = nullptr;
};

TEST_F(FurAndThrowTest, FurPartsTouchedByTheClipperComeOffAndTheSecondOfSixEndsTheShearing) {
    Build(6);
    Fur& first = AddFur("FurA", Vector3(0, 0, -0.06f));
    // Far enough to the side that the clipper in the middle of the fleece takes only the first
    // part.
    Fur& second = AddFur("FurB", Vector3(0.3f, 0, -0.06f));
    StartShearing();
    RunUntil(world->clock().time + 0.7);
    scene->Touch(Vector2(640, 360));  // the clipper goes to the middle of the fleece
    RunUntil(world->clock().time + 0.5);
    EXPECT_EQ(first.gameObject().tag, "Untagged");
    EXPECT_EQ(first.transform().parent(), &scene->pool->transform()) << "thrown off the sheep";
    ASSERT_TRUE(first.rb);
    EXPECT_FALSE(first.rb->isKinematic);
    EXPECT_FLOAT_EQ(first.rb->angularDrag, 3);
    EXPECT_EQ(s.sheep->activeFurCount, 5);
    EXPECT_EQ(s.sheep->sheepStatus, Status::Shave);
    EXPECT_EQ(second.gameObject().tag, "FurPart");

    // Touches are given in screen points, so the part's place is projected through the camera that
    // shows the close-up.
    const Vector3 onScreen = scene->closeUpCamera->WorldToScreenPoint(second.transform().position());
    scene->Touch(Vector2(onScreen.x, onScreen.y));
    RunUntil(world->clock().time + 0.5);
    EXPECT_EQ(second.gameObject().tag, "Untagged");
    EXPECT_EQ(s.sheep->activeFurCount, 4);
    EXPECT_EQ(s.sheep->sheepStatus, Status::Busy) << "4 parts left end the shearing";
    EXPECT_FALSE(scene->controller->isStart);
}

TEST_F(FurAndThrowTest, TheFurCountDecidesWhenShearingEnds) {
    const struct {
        int count;
        int after;
        // A part taken lowers the count by one, and a result of 4 or less ends the shearing: 6
        // becomes 5 and goes on, 5 becomes 4 and ends. At 0 or below nothing is taken, so the
        // count, the status and the part stay as they were.
        Status status;
    } cases[] = {{6, 5, Status::Shave}, {5, 4, Status::Busy}, {4, 3, Status::Busy}, {0, 0, Status::Shave},
                 {-1, -1, Status::Shave}};
    for (const auto& c : cases) {
        scene.reset();
        Restart();
        Build(c.count);
        Fur& fur = AddFur("Fur", Vector3(0, 0.4f, -0.06f));
        StartShearing();
        machine->ShaveFurPart(fur);
        EXPECT_EQ(s.sheep->activeFurCount, c.after) << c.count;
        EXPECT_EQ(s.sheep->sheepStatus, c.status) << c.count;
        // The part moves to the pool exactly when the count was above zero.
        EXPECT_EQ(fur.transform().parent() == &scene->pool->transform(), c.count > 0) << c.count;
    }
}

TEST_F(FurAndThrowTest, OnlyTaggedPartsOfASheepBeingShornAreTaken) {
    Build(6);
    Fur& fur = AddFur("Fur", Vector3(0, 0, -0.06f));
    world->Step(0.02f);
    auto& collider = *fur.GetComponent<platform::SphereCollider>();
    // Set by hand so that the first call has a sheep to look at and is turned down for its status
    // alone.
    scene->controller->currentSheep = s.sheep;
    machine->OnTriggerEnter(collider);  // the sheep is not in Shave
    EXPECT_EQ(fur.gameObject().tag, "FurPart");
    EXPECT_EQ(s.sheep->activeFurCount, 6);

    scene->PlacePlayer(Vector3(1, 0, 0));
    world->Step(0.02f);
    ASSERT_EQ(s.sheep->sheepStatus, Status::Shave);
    fur.gameObject().tag = "Untagged";
    machine->OnTriggerEnter(collider);
    EXPECT_EQ(s.sheep->activeFurCount, 6);
    fur.gameObject().tag = "FurPart";
    machine->OnTriggerEnter(collider);
    // Taking a part also removes its tag, so the same part cannot be counted twice if the clipper
    // touches it again.
    EXPECT_EQ(fur.gameObject().tag, "Untagged");
    EXPECT_EQ(s.sheep->activeFurCount, 5);
}

TEST_F(FurAndThrowTest, AThrownFurPartFallsThroughAfterTwoSecondsAndVanishesAfterFour) {
    Build(6);
    Fur& fur = AddFur("Fur", Vector3(0, 0.4f, -0.06f));
    // The part looks up its collider in its first frame, so this step has to come before the
    // throw.
    world->Step(0.02f);
    auto& collider = *fur.GetComponent<platform::SphereCollider>();
    EXPECT_EQ(fur.sphereCollider.get(), &collider) << "taken at the first frame";
    const double thrown = world->clock().time;
    fur.ReleaseFur();
    RunUntil(thrown + 1.98);
    EXPECT_FALSE(collider.isTrigger);
    RunUntil(thrown + 2.02);
    // As a trigger the part no longer rests on anything and falls through. It keeps its full size
    // until the end, when it is solid again with a scale of zero.
    EXPECT_TRUE(collider.isTrigger);
    EXPECT_EQ(fur.transform().localScale(), Vector3(100, 100, 100));
    RunUntil(thrown + 4.02);
    EXPECT_FALSE(collider.isTrigger);
    EXPECT_EQ(fur.transform().localScale(), Vector3::zero);
}

TEST_F(FurAndThrowTest, APartPutBackReturnsToItsPlaceAndGrowsBackInFourSeconds) {
    Build(6);
    Fur& fur = AddFur("Fur", Vector3(0.2f, 0.3f, -0.06f));
    world->Step(0.02f);
    fur.Activate();
    EXPECT_EQ(fur.parent.get(), s.fleece);
    EXPECT_TRUE(fur.rb->isKinematic);
    fur.ReleaseFur();
    RunUntil(world->clock().time + 4.1);
    ASSERT_EQ(fur.transform().localScale(), Vector3::zero);

    // Set by hand so that the check below shows DeActivate putting the tag back.
    fur.gameObject().tag = "Untagged";
    fur.DeActivate();
    const double back = world->clock().time;
    EXPECT_EQ(fur.gameObject().tag, "FurPart");
    EXPECT_TRUE(fur.rb->isKinematic);
    EXPECT_EQ(fur.transform().parent(), &s.fleece->transform());
    EXPECT_EQ(fur.transform().localPosition(), Vector3(0.2f, 0.3f, -0.06f));
    RunUntil(back + 2);
    const float half = fur.transform().localScale().x;
    // Steady growth from 0 to 100 would stand at 50 after two of the four seconds; being above
    // that shows that it grows faster at first.
    EXPECT_GT(half, 50);
    EXPECT_LT(half, 100);
    RunUntil(back + 4.02);
    EXPECT_EQ(fur.transform().localScale(), Vector3(100, 100, 100));

    fur.transform().SetLocalScale(Vector3::zero);
    fur.StartLerpScale(0);
    EXPECT_EQ(fur.transform().localScale(), Vector3(100, 100, 100)) << "no duration: at once";
}

// The throw draws the lift, then the spin about the pack's own right, then about its forward.
TEST_F(FurAndThrowTest, TheThrowDrawsLiftThenSpinAboutRightThenForward) {
    Build(0);
    world->Step(0.02f);
    // The test draws the three values itself in the expected order. The same seed is set again
    // right before Release, so that the pack draws the same numbers; a draw in between or in
    // another order would shift them.
    platform::Random::InitState(1234);
    const float lift = platform::Random::Range(125.0f, 175.0f);
    const float aboutRight = platform::Random::Range(-75.0f, 150.0f);
    const float aboutForward = platform::Random::Range(-75.0f, 150.0f);

    auto* pack = dynamic_cast<WoolPack*>(scene->pool->PopObject(StackType::WoolPack));
    ASSERT_NE(pack, nullptr);
    pack->Activate();
    // Held still while it is placed and turned; Release has to switch this off again.
    pack->rb->isKinematic = true;
    // Without drag and with a very high speed limit the spin stays as the throw made it, so its
    // direction can be compared.
    pack->rb->angularDrag = 0;
    pack->rb->maxAngularVelocity = 1e6f;
    pack->transform().SetPosition(Vector3(50, 0, 0));
    pack->transform().SetRotation(platform::Quaternion::Euler(0, 90, 0));  // right is -z, forward is +x
    platform::Random::InitState(1234);
    pack->Release();
    EXPECT_FALSE(pack->rb->isKinematic);
    world->Step(0.02f);

    EXPECT_NEAR(pack->rb->velocity().y, lift * 0.02f / pack->rb->mass, 1e-3f) << "a plain force for one step";
    const Vector3 spin = pack->rb->angularVelocity();
    // With right at -z and forward at +x, draws of 100 about right and 50 about forward give (50,
    // 0, -100).
    const Vector3 expected = Vector3(aboutForward, 0, -aboutRight);  // right × r2 + forward × r3
    // Only the direction is compared; the speed of the spin is left open.
    EXPECT_NEAR(Vector3::Angle(spin, expected), 0, 0.5f) << spin << " against " << expected;
}

TEST_F(FurAndThrowTest, ThrowsStayWithinTheirRanges) {
    Build(0);
    world->Step(0.02f);
    auto* pack = dynamic_cast<WoolPack*>(scene->pool->PopObject(StackType::WoolPack));
    ASSERT_NE(pack, nullptr);
    pack->Activate();
    pack->transform().SetPosition(Vector3(50, 0, 0));
    for (int i = 0; i < 20; ++i) {
        // Clears the last throw's speed, so that the speed after one step comes from this throw
        // alone.
        pack->rb->SetVelocity(Vector3::zero);
        pack->Release();
        world->Step(0.02f);
        // Speed divided by the step time gives the force only for a pack of mass 1: a speed of 3
        // after 0.02 s means a lift of 150.
        const float lift = pack->rb->velocity().y / 0.02f;
        EXPECT_GE(lift, 125 - 1e-2f);
        EXPECT_LE(lift, 175 + 1e-2f);
    }
}

}  // namespace
