/*
 * Checks the flight that carries an item to a target, with its arc, its scale and its end
 * listeners. While an item flies the stack's stackActive is false, and it turns true again when
 * the flight lands or is broken off. Landing runs the end listeners once and drops them; hiding
 * the item ends the flight without running them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shop/stack/LerpObject.h"
#include "shop/stack/PoolingSystem.h"
#include "shop/stack/StackSystem.h"
#include "shop/stack/StackableObject.h"
#include "tests/shop/fixtures/ShopScene.h"
#include "tests/shop/fixtures/ShopTest.h"

using namespace shop_fixtures;
using platform::Vector3;

namespace {

class LerpObjectTest : public ShopTest {
protected:
    LerpObjectTest() : scene(*world) {
        world->Step(0.02f);
        item = scene.pool->PopObject(StackType::WoolPack);
        flight = item->lerpObject.get();
        target = &world->CreateObject("Target");
        target->transform().SetPosition(Vector3(4, 0, 0));
    }
    // Calling this during a flight starts it again from where the item is, with the full time
    // ahead of it.
    void Fly(float seconds = 0.3f) { flight->Lerp(item->gameObject(), *target, Vector3(2, 2, 2), seconds); }

    ShopScene scene;
    StackableObject* item = nullptr;
    LerpObject* flight = nullptr;
    platform::SceneObject* target = nullptr;
};

TEST_F(LerpObjectTest, AFlightWithoutDurationLandsWithinTheCall) {
    // Both values land inside the call, with no step of the world. Each pass adds a listener with
    // its own counter, so a count of 1 also needs the last pass's listener to be gone.
    for (float seconds : {0.0f, -1.0f}) {
        int ends = 0;
        flight->endEvent.AddListener([&] { ++ends; });
        item->transform().SetPosition(Vector3::zero);
        Fly(seconds);
        EXPECT_EQ(item->transform().position(), Vector3(4, 0, 0));
        EXPECT_EQ(ends, 1);
        EXPECT_TRUE(scene.stack->stackActive);
        EXPECT_FALSE(flight->IsFlying());
        EXPECT_FALSE(flight->targetTransform);
        EXPECT_EQ(flight->duration, seconds);
    }
}

TEST_F(LerpObjectTest, EndListenersRunOnceAtTheEndOfTheFlight) {
    std::vector<std::string> calls;
    flight->endEvent.AddListener([&] { calls.push_back("first"); });
    Fly();
    RunFor(0.1f);
    Fly();  // restarted: the first flight's listener waits for this one
    flight->endEvent.AddListener([&] { calls.push_back("second"); });
    // 0.35 s after the first start the first flight would have landed, but the restarted one needs
    // until 0.4 s, so neither listener has run.
    RunFor(0.25f);
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(scene.stack->stackActive);
    RunFor(0.1f);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    // Lands at once and would run any listener left over from before.
    Fly(0);
    EXPECT_EQ(calls.size(), 2u) << "one-shot";
}

TEST_F(LerpObjectTest, AListenerThatStartsTheNextFlightKeepsThatFlightsListener) {
    platform::SceneObject& shelf = world->CreateObject("Shelf");
    shelf.transform().SetPosition(Vector3(0, 0, 6));
    bool landedOnShelf = false;
    flight->endEvent.AddListener([&] {
        // Added while the end event is still running, so clearing the old listeners must not
        // remove this one. It belongs to the second leg.
        flight->endEvent.AddListener([&] { landedOnShelf = true; });
        flight->Lerp(item->gameObject(), shelf, Vector3::one, 0.3f);
    });
    Fly();
    // The first leg takes 0.3 s, so the second is 0.05 s old here and lands at about 0.6 s. The
    // stack stays blocked across the change of legs.
    RunFor(0.35f);
    EXPECT_TRUE(flight->IsFlying()) << "the second leg flies";
    EXPECT_FALSE(landedOnShelf);
    EXPECT_FALSE(scene.stack->stackActive);
    RunFor(0.35f);
    EXPECT_TRUE(landedOnShelf);
    EXPECT_EQ(item->transform().position(), Vector3(0, 0, 6));
    EXPECT_TRUE(scene.stack->stackActive);
}

TEST_F(LerpObjectTest, HidingAFlyingItemReleasesTheStack) {
    int ends = 0;
    flight->endEvent.AddListener([&] { ++ends; });
    Fly();
    RunFor(0.1f);
    scene.pool->PushObject(*item);
    EXPECT_FALSE(flight->IsFlying());
    EXPECT_TRUE(scene.stack->stackActive) << "the shop must not stay blocked";
    EXPECT_EQ(ends, 0) << "it did not land";

    item->gameObject().SetActive(true);
    // The listener added at the top is still waiting, since the broken flight never ran it. This
    // landing does, which makes ends 1.
    Fly();
    flight->SetEnabled(false);  // switching the component off alone does not stop a flight
    RunFor(0.35f);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(item->transform().position(), Vector3(4, 0, 0));
}

TEST_F(LerpObjectTest, AHiddenItemLandsAtOnce) {
    item->gameObject().SetActive(false);
    // The full 0.3 s is asked for, yet the item lands without a single step.
    Fly();
    EXPECT_TRUE(scene.stack->stackActive);
    EXPECT_EQ(item->transform().position(), Vector3(4, 0, 0));
}

TEST_F(LerpObjectTest, TheArcRisesByTheCurveOfTheStartDistance) {
    // Maps a start distance of 0 to height 0 and of 4 to height 2. The item starts 4 units from
    // the target, so its arc peaks at 2.
    flight->distanceToAmplitudeFunction = platform::AnimationCurve::Linear(0, 0, 4, 2);
    item->transform().SetPosition(Vector3::zero);
    Fly(0.4f);
    world->Step(0.2f);  // half way: sin(pi / 2) × height 2, from where the item was
    EXPECT_NEAR(item->transform().position().y, 2.0f, 1e-4f);
    EXPECT_NEAR(item->transform().position().x, 2.0f, 1e-4f);
    EXPECT_NEAR(item->transform().localScale().x, 1.5f, 1e-4f);
}

}  // namespace
