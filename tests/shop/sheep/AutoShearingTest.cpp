/*
 * Tests shearing in which the player only has to stand by a sheep. Entering its volume starts a
 * circle that fills in 1.5 s; when it is full the sheep is shorn, throws two wool packs and stays
 * Busy for 12 s. The tests move the player in and out with Enter and Leave and look one step
 * before and one step after a change is due. The first shearing is also kept in the stored
 * settings, so some tests restart the world and build the scene again.
 */
#include <gtest/gtest.h>

#include "platform/animation/Animator.h"
#include "platform/render/Material.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/storage/StoredSettings.h"
#include "platform/ui/Image.h"
#include "shop/GameManager.h"
#include "shop/player/PlayerController.h"
#include "shop/sheep/Sheep.h"
#include "shop/sheep/SheepWanderAi.h"
#include "tests/shop/fixtures/ShearingScene.h"
#include "tests/shop/fixtures/ShopTest.h"

using namespace shop_fixtures;
using platform::Vector3;
using Status = Sheep::SheepStatus;

namespace {

const Vector3 kAway(20, 0, 20);

class AutoShearingTest : public ShopTest {
protected:
    // Ends with one step, because the player controller reads the stored setting at its first
    // frame. The event counter is not reset here, so a test that builds twice clears it itself.
    void Build() {
        scene = std::make_unique<ShearingScene>(*world);
        scene->PlacePlayer(kAway);
        a = scene->AddSheep("SheepA", Vector3(0, 0, 0), false);
        b = scene->AddSheep("SheepB", Vector3(0, 0, 10), false);
        for (SheepParts* s : {&a, &b}) s->wander->moveSpeed = 0;  // the volumes stay where they are
        scene->playerController->firstSheepShavedEvent.AddListener([this] { ++firstSheepEvents; });
        world->Step(0.02f);
    }
    void Enter(const SheepParts& s) { scene->PlacePlayer(s.root->transform().position() + Vector3(1, 0, 0)); }
    void Leave() { scene->PlacePlayer(kAway); }
    // Stands by the sheep until its circle is full.
    void Shear(const SheepParts& s) {
        // 1.6 s is a little more than the 1.5 s the circle needs. A failed ASSERT leaves only this
        // helper, not the test that called it.
        Enter(s);
        RunFor(1.6f);
        ASSERT_EQ(s.sheep->sheepStatus, Status::Busy);
        Leave();
        world->Step(0.02f);
    }

    // The small allowance keeps rounding in the summed step times from adding one step too many.
    void RunUntil(double time) {
        while (world->clock().time < time - 1e-6) world->Step(0.02f);
    }

    std::unique_ptr<ShearingScene> scene;
    SheepParts a, b;
    int firstSheepEvents = 0;
};

TEST_F(AutoShearingTest, LeavingPausesTheCircleAndComingBackContinuesIt) {
    Build();
    Enter(a);
    RunFor(1.0f);
    EXPECT_TRUE(a.sheep->fillActive);
    EXPECT_TRUE(a.fillHolder->activeSelf());
    // 1.0 s of the 1.5 s has passed, which fills two thirds of the circle.
    EXPECT_NEAR(a.circle->fillAmount, 2.0f / 3.0f, 0.01f);
    EXPECT_TRUE(scene->clipper->activeSelf());
    EXPECT_TRUE(scene->playerAnimator->GetBool("Shaving"));
    EXPECT_FALSE(a.wander->active);

    Leave();
    RunFor(1.0f);
    // Leaving hides the circle and puts the clipper away, but the time already gathered is kept.
    EXPECT_FALSE(a.sheep->fillActive);
    EXPECT_FALSE(a.fillHolder->activeSelf());
    EXPECT_NEAR(a.circle->fillAmount, 2.0f / 3.0f, 0.01f) << "the progress stays";
    EXPECT_NEAR(a.sheep->time, 1.0f, 0.01f);
    EXPECT_FALSE(scene->clipper->activeSelf());
    EXPECT_FALSE(scene->playerAnimator->GetBool("Shaving"));
    EXPECT_TRUE(a.wander->active);
    EXPECT_EQ(a.sheep->sheepStatus, Status::Available);

    Enter(a);
    // 1.0 + 0.46 = 1.46 s gives a fill of about 0.97, so the sheep is not finished yet; the 0.08 s
    // below takes it past 1.5 s.
    RunFor(0.46f);
    EXPECT_EQ(a.sheep->sheepStatus, Status::Available);
    EXPECT_GT(a.circle->fillAmount, 0.95f);
    RunFor(0.08f);
    EXPECT_EQ(a.sheep->sheepStatus, Status::Busy) << "full 0.5 s after coming back";
    EXPECT_FALSE(a.sheep->fillActive);
    EXPECT_FALSE(a.fillHolder->activeSelf());
    EXPECT_EQ(a.circle->fillAmount, 0);
    EXPECT_EQ(a.sheep->time, 0);
    EXPECT_FALSE(scene->clipper->activeSelf());
    EXPECT_FALSE(scene->playerAnimator->GetBool("Shaving"));
}

TEST_F(AutoShearingTest, StayingInsideWhileTheSheepBecomesAvailableStartsNothing) {
    Build();
    Enter(a);
    RunFor(1.52f);
    ASSERT_EQ(a.sheep->sheepStatus, Status::Busy);
    // The circle fills at about 1.5 s, so the rest ends at about 13.5 s. This run reaches 13.42 s,
    // and the next one 13.62 s.
    RunFor(11.9f);
    EXPECT_EQ(a.sheep->sheepStatus, Status::Busy);
    RunFor(0.2f);
    EXPECT_EQ(a.sheep->sheepStatus, Status::Available) << "12 s after the circle filled";
    RunFor(2.0f);
    EXPECT_FALSE(a.sheep->fillActive) << "the player never entered again";
    EXPECT_FALSE(a.fillHolder->activeSelf());

    // Only a new entry starts the circle, so the player has to be seen outside for a step before
    // coming back.
    Leave();
    world->Step(0.02f);
    Enter(a);
    world->Step(0.02f);
    EXPECT_TRUE(a.sheep->fillActive);
    EXPECT_TRUE(a.fillHolder->activeSelf());
}

TEST_F(AutoShearingTest, AShornSheepThrowsTwoPacksLooksShornAndRestsTwelveSeconds) {
    Build();
    Enter(a);
    // Runs close to the end and then goes on step by step, so that full is the time of the very
    // step in which the sheep turned Busy. All later times count from it.
    RunFor(1.5f);
    while (a.sheep->sheepStatus != Status::Busy) world->Step(0.02f);
    const double full = world->clock().time;
    EXPECT_EQ(scene->LooseWoolPacks(), 0) << "the first pack comes a frame later";
    // The shorn look is a texture in the fur mask slot; an empty slot, as checked after the rest,
    // shows the fleece again.
    EXPECT_EQ(a.body->material()->GetTexture(Sheep::kFurMask), a.sheep->albedoTexture);
    EXPECT_TRUE(a.animator->GetBool("isReaction"));
    EXPECT_FALSE(a.wander->active);
    world->Step(0.02f);
    EXPECT_EQ(scene->LooseWoolPacks(), 1);
    // The second pack follows 0.5 s after the circle filled: not yet at 0.48 s, but there at 0.52
    // s.
    RunUntil(full + 0.48);
    EXPECT_EQ(scene->LooseWoolPacks(), 1);
    RunUntil(full + 0.52);
    EXPECT_EQ(scene->LooseWoolPacks(), 2);

    Leave();  // entering while busy changes nothing
    world->Step(0.02f);
    Enter(a);
    world->Step(0.02f);
    EXPECT_FALSE(a.sheep->fillActive);
    RunUntil(full + 1.98);
    EXPECT_FALSE(a.wander->active);
    RunUntil(full + 2.02);
    EXPECT_TRUE(a.wander->active) << "wandering again 2 s after the circle filled";
    EXPECT_TRUE(a.wander->canMove);
    RunUntil(full + 11.98);
    EXPECT_EQ(a.body->material()->GetTexture(Sheep::kFurMask), a.sheep->albedoTexture);
    EXPECT_EQ(a.sheep->sheepStatus, Status::Busy);
    RunUntil(full + 12.02);
    EXPECT_EQ(a.body->material()->GetTexture(Sheep::kFurMask), nullptr);
    EXPECT_EQ(a.sheep->sheepStatus, Status::Available);
    EXPECT_FALSE(a.sheep->fillActive) << "the player stayed inside: nothing starts";
    EXPECT_EQ(scene->LooseWoolPacks(), 2);
}

TEST_F(AutoShearingTest, TheFirstShornSheepFiresTheEventOnceAndStoresIt) {
    Build();
    EXPECT_FALSE(platform::StoredSettings::HasKey("FirstSheepShaved"));
    int shaved = 0;
    a.sheep->sheepShaved.AddListener([&] { ++shaved; });
    Shear(a);
    EXPECT_EQ(firstSheepEvents, 1);
    EXPECT_EQ(shaved, 1);
    EXPECT_TRUE(scene->playerController->firstSheepShaved);
    EXPECT_EQ(platform::StoredSettings::GetInt("FirstSheepShaved", 0), 1);

    Shear(b);
    EXPECT_EQ(firstSheepEvents, 1) << "a second sheep does not fire it";
    // The listener sits on the first sheep only, so shearing the second must leave this count
    // alone.
    EXPECT_EQ(shaved, 1);

    // The scene goes before its world. The settings are then read from the file again, so the
    // check below does not rest on values still in memory.
    scene.reset();
    Restart();
    platform::StoredSettings::Reload();  // as a new process reads the file
    firstSheepEvents = 0;
    Build();
    EXPECT_TRUE(scene->playerController->firstSheepShaved) << "read at the first frame";
    Shear(a);
    EXPECT_EQ(firstSheepEvents, 0) << "nor a restarted game";
}

TEST_F(AutoShearingTest, OnlyTheStoredValueOneCountsAsShornBefore) {
    for (int stored : {0, 2, 1}) {
        // Stored before Build, whose first frame reads it. A 2 counts as little as a 0.
        platform::StoredSettings::SetInt("FirstSheepShaved", stored);
        scene.reset();
        Restart();
        Build();
        EXPECT_EQ(scene->playerController->firstSheepShaved, stored == 1) << stored;
    }
}

TEST_F(AutoShearingTest, OtherCollidersThanThePlayerStartNothing) {
    Build();
    // The sheep knows the player by its tag, so without it the same body standing there for 2 s,
    // longer than a full circle, does nothing.
    scene->player->tag = "Untagged";
    Enter(a);
    RunFor(2.0f);
    EXPECT_FALSE(a.sheep->fillActive);
    EXPECT_EQ(a.sheep->sheepStatus, Status::Available);
}

}  // namespace
