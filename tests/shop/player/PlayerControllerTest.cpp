/*
 * Runs a player in a simulated shop scene frame by frame and checks what its controller does to
 * the motor, the carried stack, the clipper and the visible parts. The fixture builds the scene on
 * the world of its base class, and the tests step that world first, since pick-ups and movement
 * happen during steps. Turning control off and on is checked twice: once by its end state, and
 * once by its order, with probe components that write into a shared journal at the moment they are
 * switched.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/physics/CharacterMotor.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/touch/DualStickAnimator.h"
#include "shop/player/PlayerController.h"
#include "shop/stack/StackSystem.h"
#include "shop/stack/StackableObject.h"
#include "tests/shop/fixtures/ShearingScene.h"
#include "tests/shop/fixtures/ShopTest.h"

using namespace shop_fixtures;
using platform::Vector3;

namespace {

class PlayerControllerTest : public ShopTest {
protected:
    explicit PlayerControllerTest(ShopOptions options = {}) : scene(*world, options) {}
    ShearingScene scene;
};

TEST_F(PlayerControllerTest, TheFirstFrameGivesTheMotorThePlayersSpeed) {
    EXPECT_FLOAT_EQ(scene.motor->speed, 5);
    // The motor starts with a speed of 5 and holds 3 after one step, so the player's speed is
    // applied in the first frame and not while the scene is built.
    world->Step(0.02f);
    EXPECT_FLOAT_EQ(scene.motor->speed, 3);
    EXPECT_FALSE(scene.playerController->firstSheepShaved);
}

TEST_F(PlayerControllerTest, PicksUpLooseItemsThatStayInItsVolumeOnePerFlight) {
    world->Step(0.02f);
    // Inside the pick-up volume, clear of the motor's capsule, which would push them away.
    StackableObject& first = scene.LooseItem(StackType::WoolPack, Vector3(0.9f, 0, 0));
    // Both items touch the volume from the same step on, so it is the running flight that holds
    // the second one back.
    StackableObject& second = scene.LooseItem(StackType::TShirt, Vector3(-0.9f, 0, 0));
    world->Step(0.02f);
    EXPECT_EQ(scene.CarriedTypes(), std::vector<StackType>{StackType::WoolPack});
    EXPECT_EQ(first.gameObject().tag, "Untagged");
    EXPECT_EQ(second.gameObject().tag, "StackableObject") << "not while the first is flying";
    // With the step above, 0.02 + 0.28 = 0.30 s have passed and the count is still 1; the 0.06 s
    // that follow are enough for the flight to end and the second item to be taken.
    RunFor(0.28f);
    EXPECT_EQ(scene.stack->currentCapacity, 1);
    RunFor(0.06f);
    EXPECT_EQ(scene.CarriedTypes(), (std::vector<StackType>{StackType::WoolPack, StackType::TShirt}))
        << "taken on a later step while it still touches";
}

TEST_F(PlayerControllerTest, LeavesItemsOfOtherTagsAndOutsideItsVolume) {
    world->Step(0.02f);
    StackableObject& untagged = scene.LooseItem(StackType::WoolPack, Vector3(0.9f, 0, 0));
    untagged.gameObject().tag = "Untagged";
    scene.LooseItem(StackType::Dress, Vector3(3, 0, 0));
    RunFor(0.5f);
    EXPECT_EQ(scene.stack->currentCapacity, 0);
}

class FullStackTest : public PlayerControllerTest {
protected:
    FullStackTest() : PlayerControllerTest(ShopOptions{2, 5, 0}) {}
};

TEST_F(FullStackTest, AFullStackTakesNothingMore) {
    world->Step(0.02f);
    for (float x : {0.9f, -0.9f}) scene.LooseItem(StackType::WoolPack, Vector3(x, 0, 0));
    StackableObject& third = scene.LooseItem(StackType::TShirt, Vector3(0, 0, 0.9f));
    // Two flights of about 0.3 s fit into 2 s several times over, so the shirt is left because the
    // stack is full and not because time ran out.
    RunFor(2.0f);
    EXPECT_EQ(scene.stack->currentCapacity, 2);
    EXPECT_EQ(third.gameObject().tag, "StackableObject");
}

TEST_F(PlayerControllerTest, ToggleShaveShowsTheClipperAndSetsTheAnimator) {
    world->Step(0.02f);
    scene.playerController->ToggleShave(true);
    EXPECT_TRUE(scene.clipper->activeSelf());
    EXPECT_TRUE(scene.playerAnimator->GetBool("Shaving"));
    scene.playerController->ToggleShave(false);
    EXPECT_FALSE(scene.clipper->activeSelf());
    EXPECT_FALSE(scene.playerAnimator->GetBool("Shaving"));
}

TEST_F(PlayerControllerTest, ControlOffHidesThePlayerAndStopsTheMotorUntilItIsBack) {
    world->Step(0.02f);
    StackableObject& carried = scene.LooseItem(StackType::WoolPack, Vector3(0.9f, 0, 0));
    // Waits for the flight to end, so that the position read below is the item's resting place in
    // the stack and not a point on its way.
    RunFor(0.4f);
    ASSERT_EQ(scene.stack->currentCapacity, 1);
    const Vector3 cell = carried.transform().localPosition();

    scene.playerController->DeActivateControl();
    EXPECT_FALSE(scene.motor->enabled());
    EXPECT_FALSE(scene.stickLink->activate);
    EXPECT_FALSE(scene.skin->enabled());
    EXPECT_EQ(scene.stack->transform().localScale(), Vector3::zero);
    EXPECT_FALSE(scene.hat->activeSelf());

    const Vector3 at = scene.player->transform().position();
    // A direction is given while the motor is disabled: a motor that still ran would move the
    // player during the next 0.5 s.
    scene.motor->direction = Vector3::forward;
    RunFor(0.5f);
    EXPECT_EQ(scene.player->transform().position(), at) << "the motor is off";
    EXPECT_EQ(carried.transform().localPosition(), cell) << "the items keep their places";

    scene.playerController->ActivateControl();
    EXPECT_TRUE(scene.motor->enabled());
    EXPECT_TRUE(scene.stickLink->activate);
    EXPECT_TRUE(scene.skin->enabled());
    EXPECT_EQ(scene.stack->transform().localScale(), Vector3::one);
    EXPECT_TRUE(scene.hat->activeSelf());
    scene.motor->direction = Vector3::forward;
    scene.stickLink->activate = false;  // no stick in this scene: the direction is set by hand
    RunFor(0.5f);
    EXPECT_GT(scene.player->transform().position().z, at.z + 1) << "walking again";
}

// Records, when the body or the hat is switched, which of the other switches are already done.
struct SwitchJournal {
    std::vector<std::string> lines;
    ShearingScene* scene = nullptr;
    // The words before the colon name the switch that just ran, the words after it the parts that
    // are on at that moment. With motor and stick already off, switching the body off gives "body
    // off: stack hat".
    void Note(const std::string& what) {
        // The body is read through the controller and not through the scene, because the order
        // test replaces the controller's skin with a probe.
        lines.push_back(what + (scene->motor->enabled() ? " motor" : "") + (scene->stickLink->activate ? " stick" : "") +
                        (scene->playerController->playerSkin->enabled() ? " body" : "") +
                        (scene->stack->transform().localScale() == Vector3::one ? " stack" : "") +
                        (scene->hat->activeSelf() ? " hat" : ""));
    }
};

// Silent until a journal is set, so switches during set-up leave no line.
struct ProbeSkin : platform::SkinnedMeshRenderer {
    SwitchJournal* journal = nullptr;
    void OnEnable() override {
        if (journal) journal->Note("body on:");
    }
    void OnDisable() override {
        if (journal) journal->Note("body off:");
    }
};

struct ProbeHat : platform::Behaviour {
    SwitchJournal* journal = nullptr;
    void OnEnable() override {
        if (journal) journal->Note("hat on:");
    }
    void OnDisable() override {
        if (journal) journal->Note("hat off:");
    }
};

TEST_F(PlayerControllerTest, TheControlSwitchesRunInTheirFixedOrder) {
    SwitchJournal journal;
    journal.scene = &scene;
    auto& skin = scene.player->AddComponent<ProbeSkin>();
    // Set before the first step, so that the controller works with the probe from its first frame
    // on.
    scene.playerController->playerSkin = &skin;
    world->Step(0.02f);
    skin.journal = &journal;
    auto& hat = scene.hat->AddComponent<ProbeHat>();
    hat.journal = &journal;

    scene.playerController->DeActivateControl();
    scene.playerController->ActivateControl();
    skin.journal = hat.journal = nullptr;  // the world outlives the journal
    EXPECT_EQ(journal.lines, (std::vector<std::string>{
                                 "body off: stack hat",  // motor and stick first, then the body
                                 "hat off:",             // the stack holder before the hat
                                 "body on: motor stick body",  // the body is on by then
                                 "hat on: motor stick body stack hat",
                             }));
}

}  // namespace
