/*
 * Checks when coroutines started on a component run, wait, resume and end. Runner offers one
 * routine for each kind of wait and records its progress in a counter, which the tests read after
 * stepping the world by known frame lengths. A routine runs to its first wait inside StartRoutine,
 * so counts include that first part before any frame. Handles report whether a routine is still
 * alive.
 */
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/log/LogCapture.h"

using namespace platform;

namespace {

// Counts how far each of its routines got; the waits are chosen per test.
struct Runner : Component {
    int reached = 0;
    unsigned long long resumedAtFrame = 0;

    Routine WaitSeconds(double s) {
        reached = 1;
        co_await WaitForSeconds(s);
        reached = 2;
        resumedAtFrame = world().clock().frameCount;
    }
    Routine WaitRealSeconds(double s) {
        reached = 1;
        co_await WaitForSecondsRealtime(s);
        reached = 2;
        resumedAtFrame = world().clock().frameCount;
    }
    Routine WaitPhysics(std::vector<std::string>* journal) {
        co_await WaitForPhysicsStep();
        journal->push_back("resumed");
    }
    Routine Forever() {
        // Counts 1 when started and one more for each frame it is resumed in, so the tests can
        // tell exactly how many frames reached it.
        for (;;) {
            ++reached;
            co_await NextFrame();
        }
    }
    Routine Throws() {
        reached = 1;
        co_await NextFrame();
        throw std::runtime_error("routine failed");
    }
    Routine WaitsOnOther(RoutineHandle other) {
        co_await WaitFor(other);
        reached = 100;
    }
    Routine StopsItself() {
        reached = 1;
        // The stop is asked for while the body is still running, so the code carries on to the
        // next co_await and is not resumed from there. A reached of 2 would mean it was.
        StopAllRoutines();
        co_await NextFrame();
        reached = 2;
    }
};

struct PhysicsJournal : Component {
    std::vector<std::string>* journal = nullptr;
    void FixedUpdate() override { journal->push_back("FixedUpdate"); }
};

struct RoutineTest : ::testing::Test {
    World world;
    // Built from world, so it must be declared after it: members are initialised in the order of
    // their declaration.
    Runner& runner = world.CreateObject("runner").AddComponent<Runner>();
};

TEST_F(RoutineTest, StartedRoutineHasRunToItsFirstWaitWhenStartReturns) {
    RoutineHandle h = runner.StartRoutine(runner.WaitSeconds(1));
    EXPECT_EQ(runner.reached, 1);
    EXPECT_TRUE(h.IsRunning());
}

TEST_F(RoutineTest, WaitsResumeAtTheExpectedFrame) {
    struct Case {
        double seconds;
        float frame;
        unsigned long long framesAfter;
    };
    // The wait ends in the first frame that reaches the time: 0.2 s at 0.05 s is 4 frames. Zero
    // and negative waits still take one frame.
    for (Case c : {Case{0, 0.05f, 1}, Case{-1, 0.05f, 1}, Case{0.2, 0.05f, 4}, Case{0.1, 0.02f, 5},
                   Case{0.3, 0.1f, 3}, Case{1.0, 0.0166667f, 60}}) {
        World w;
        auto& r = w.CreateObject().AddComponent<Runner>();
        w.Step(c.frame);  // the routine starts in a frame that has already run
        unsigned long long startFrame = w.clock().frameCount;
        r.StartRoutine(r.WaitSeconds(c.seconds));
        // The limit of 200 frames lets a wait that does not end fail the check below instead of
        // hanging the run.
        for (int i = 0; i < 200 && r.reached < 2; ++i) w.Step(c.frame);
        EXPECT_EQ(r.resumedAtFrame - startFrame, c.framesAfter) << c.seconds << " s at " << c.frame;
    }
}

TEST_F(RoutineTest, ScaledWaitsFollowTimeScaleAndRealWaitsDoNot) {
    world.clock().timeScale = 0.5f;
    auto& other = world.CreateObject().AddComponent<Runner>();
    runner.StartRoutine(runner.WaitSeconds(0.1));
    other.StartRoutine(other.WaitRealSeconds(0.1));
    // Five frames are 0.1 s of real time but 0.05 s at half speed, so just the real wait is over.
    // Five more bring the scaled time to 0.1 s.
    world.StepFrames(5, 0.02f);
    EXPECT_EQ(runner.reached, 1);
    EXPECT_EQ(other.reached, 2);
    world.StepFrames(5, 0.02f);
    EXPECT_EQ(runner.reached, 2);
}

TEST_F(RoutineTest, PhysicsWaitResumesAfterTheNextStep) {
    std::vector<std::string> journal;
    world.CreateObject().AddComponent<PhysicsJournal>().journal = &journal;
    runner.StartRoutine(runner.WaitPhysics(&journal));
    world.Step(0.01f);  // no step due yet
    EXPECT_TRUE(journal.empty());
    // The two halves add up to one physics step of 0.02 s. Both components write to the same
    // journal, which shows that the routine resumes after the step's FixedUpdate.
    world.Step(0.01f);
    EXPECT_EQ(journal, (std::vector<std::string>{"FixedUpdate", "resumed"}));
}

TEST_F(RoutineTest, DeactivatingTheObjectEndsRoutinesButDisablingTheComponentDoesNot) {
    RoutineHandle h = runner.StartRoutine(runner.Forever());
    runner.SetEnabled(false);
    world.StepFrames(2, 0.02f);
    // One from the start and two from the frames, so the disabled component's routine kept
    // running.
    EXPECT_EQ(runner.reached, 3);
    EXPECT_TRUE(h.IsRunning());

    runner.gameObject().SetActive(false);
    EXPECT_FALSE(h.IsRunning());
    // Activating the object again does not bring the routine back, so the count stays at 3.
    runner.gameObject().SetActive(true);
    world.StepFrames(2, 0.02f);
    EXPECT_EQ(runner.reached, 3);
}

TEST_F(RoutineTest, DestroyingTheComponentEndsItsRoutines) {
    RoutineHandle h = runner.StartRoutine(runner.Forever());
    // The handle reads as ended straight after Destroy, before the frame that follows.
    world.Destroy(runner.gameObject());
    EXPECT_FALSE(h.IsRunning());
    world.Step(0.02f);
}

TEST_F(RoutineTest, StopOneAndStopAll) {
    auto& a = world.CreateObject().AddComponent<Runner>();
    RoutineHandle first = a.StartRoutine(a.Forever());
    RoutineHandle second = a.StartRoutine(a.Forever());
    // Stopping by handle ends that routine alone, although both run the same body on the same
    // component.
    a.StopRoutine(first);
    EXPECT_FALSE(first.IsRunning());
    EXPECT_TRUE(second.IsRunning());
    a.StopAllRoutines();
    EXPECT_FALSE(second.IsRunning());
}

TEST_F(RoutineTest, RoutineStoppingItselfEndsAtItsNextWait) {
    RoutineHandle h = runner.StartRoutine(runner.StopsItself());
    EXPECT_EQ(runner.reached, 1);
    EXPECT_FALSE(h.IsRunning());
    world.StepFrames(2, 0.02f);
    EXPECT_EQ(runner.reached, 1);
}

TEST_F(RoutineTest, ExceptionEndsOnlyThatRoutine) {
    LogCapture log;
    auto& other = world.CreateObject().AddComponent<Runner>();
    RoutineHandle bad = runner.StartRoutine(runner.Throws());
    other.StartRoutine(other.Forever());
    world.StepFrames(3, 0.02f);
    EXPECT_FALSE(bad.IsRunning());
    // One at the start and three frames make 4, so the failure on the other component cost this
    // routine no frame.
    EXPECT_EQ(other.reached, 4);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "routine failed"));
}

TEST_F(RoutineTest, WaitingOnAnotherRoutineResumesWhenItEnds) {
    RoutineHandle slow = runner.StartRoutine(runner.WaitSeconds(0.1));
    auto& waiter = world.CreateObject().AddComponent<Runner>();
    waiter.StartRoutine(waiter.WaitsOnOther(slow));
    // The slow routine needs five frames of 0.02 s. After four the waiter has not moved; by the
    // sixth it must have seen the other one end.
    world.StepFrames(4, 0.02f);
    EXPECT_EQ(waiter.reached, 0);
    world.StepFrames(2, 0.02f);
    EXPECT_EQ(waiter.reached, 100);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefused) {
    LogCapture log;
    runner.gameObject().SetActive(false);
    // Calling Forever only creates the routine. Its body has not begun when StartRoutine refuses
    // it, so reached stays 0 and the handle reads as not running.
    RoutineHandle h = runner.StartRoutine(runner.Forever());
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(runner.reached, 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

}  // namespace
