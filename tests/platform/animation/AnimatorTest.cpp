/*
 * Drives an Animator through a World with chosen frame times and compares its state, normalized
 * time and fired events with what a small controller should give. Events reach the Machine on the
 * same object by name, through the operations registered before the tests run, and the Machine
 * records them as strings. A typical test builds a controller, installs it with Use, sets
 * parameters and then steps the world. The order matters, since installing a controller puts
 * parameters back to their defaults.
 */
#include <gtest/gtest.h>

#include "platform/animation/Animator.h"
#include "platform/core/World.h"
#include "platform/log/LogCapture.h"

using namespace platform;

namespace {

// Receives animation events and records them.
struct Machine : Component {
    std::vector<std::string> calls;
    std::vector<std::string>* outlives = nullptr;  // also gets the calls, for tests that destroy the machine
    bool destroyOnProduce = false;
    Animator* playOnProduce = nullptr;

    void EndProduce() {
        // The frame number lets a test tell in which step the event came; Count matches by prefix
        // and so ignores it.
        calls.push_back("EndProduce@" + std::to_string(world().clock().frameCount));
        // Both records are written before the object is destroyed below, after which this
        // machine's own list can no longer be relied on.
        if (outlives) outlives->push_back(calls.back());
        if (destroyOnProduce) world().Destroy(gameObject());
        if (playOnProduce) playOnProduce->Play("Idle");
    }
    void Step(int n) {
        calls.push_back("Step " + std::to_string(n));
        if (outlives) outlives->push_back(calls.back());
    }
    void Say(std::string text) { calls.push_back("Say " + text); }

    int Count(const std::string& prefix) const {
        return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const std::string& c) {
            // Searching backwards from position 0 can match only at the very start, so this is a
            // "starts with" test.
            return c.rfind(prefix, 0) == 0;
        }));
    }
};

// The value is of no interest: initializing it runs the registrations before the first test, so
// that controllers can name these methods as events.
const bool kRegistered = [] {
    Operations::Register("EndProduce", &Machine::EndProduce);
    Operations::Register("Step", &Machine::Step);
    Operations::Register("Say", &Machine::Say);
    return true;
}();

// The world is declared first because the three references below are made from it, in this order.
// Each test gets a new fixture, so frame counts and recorded calls start afresh.
struct AnimatorTest : ::testing::Test {
    World world;
    SceneObject& object = world.CreateObject("Machine");
    Machine& machine = object.AddComponent<Machine>();
    Animator& animator = object.AddComponent<Animator>();

    // Taken by value, so a test that passes a named controller keeps its own copy. Changes made to
    // that copy afterwards do not reach the animator.
    void Use(AnimatorController controller) {
        animator.SetRuntimeAnimatorController(std::make_shared<const AnimatorController>(std::move(controller)));
    }
};

TEST_F(AnimatorTest, EventAtPointEightOfAOneSecondLoopFiresOncePerLoop) {
    // Frame times that land on, straddle and leap over the event, up to several loops a frame.
    const float frameTimes[] = {0.02f, 0.1f, 0.3f, 0.8f, 1.0f, 2.5f};
    for (float dt : frameTimes) {
        SCOPED_TRACE(dt);
        AnimatorController c;
        c.AddState("Produce", 1.0f, true).AddEvent(0.8f, "EndProduce");
        Use(c);
        // The machine lives through all the frame times, so calls of the previous round must go
        // before counting again.
        machine.calls.clear();
        // Rounding is to the nearest whole frame, so the total is not exactly ten seconds: 0.3
        // gives 33 frames or 9.9 s, and 0.8 gives 13 frames or 10.4 s. Each total still lies past
        // the tenth event at 9.8 s and before the eleventh at 10.8 s. Cutting 12.5 down to 12
        // frames would stop at 9.6 s and give only nine.
        int frames = static_cast<int>(std::lround(10.0f / dt));  // ten seconds
        world.StepFrames(frames, dt);
        EXPECT_EQ(machine.Count("EndProduce"), 10);
    }
}

TEST_F(AnimatorTest, EventFiresInTheFrameThatReachesItsTime) {
    AnimatorController c;
    c.AddState("Produce", 1.0f, true).AddEvent(0.8f, "EndProduce");
    Use(c);
    world.StepFrames(7, 0.1f);  // 0.7 s
    EXPECT_TRUE(machine.calls.empty());
    // Two frames lead to 0.9 s, clear of the event time, so a rounding error in the summed 0.1 s
    // steps cannot decide the result.
    world.StepFrames(2, 0.1f);
    EXPECT_EQ(machine.Count("EndProduce"), 1);
}

TEST_F(AnimatorTest, StartAndEndEventsOfLoopingAndOneShotClips) {
    struct Case {
        const char* label;
        bool loop;
        float eventTime;
        int expected;  // after 3.5 s of a 1 s clip
    };
    const Case cases[] = {
        {"looping, at the start: entry and every wrap", true, 0.0f, 4},
        {"looping, at the end", true, 1.0f, 3},
        {"one-shot, at the start", false, 0.0f, 1},
        {"one-shot, at the end: once though the clip holds", false, 1.0f, 1},
        {"one-shot, past the end is taken as the end", false, 5.0f, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.label);
        AnimatorController c;
        c.AddState("Run", 1.0f, k.loop).AddEvent(k.eventTime, "EndProduce");
        Use(c);
        machine.calls.clear();
        // Stops at 3.5 s, halfway between two wraps. Looping start events fall at 0, 1, 2 and 3 s,
        // which makes four; looping end events fall at 1, 2 and 3 s, which makes three.
        world.StepFrames(35, 0.1f);
        EXPECT_EQ(machine.Count("EndProduce"), k.expected);
    }
}

// The events are added out of order, and one step leaps over them all. They must be sorted by
// time, while the two at 0.5 keep the order in which they were added.
TEST_F(AnimatorTest, EventsFireInTimeOrderWithTheirArguments) {
    AnimatorController c;
    c.AddState("Talk", 1.0f, false)
        .AddEvent(0.5f, "Say", std::string("second"))
        .AddEvent(0.2f, "Step", 3)
        .AddEvent(0.5f, "Say", std::string("third"));
    Use(c);
    world.Step(1.0f);
    EXPECT_EQ(machine.calls, (std::vector<std::string>{"Step 3", "Say second", "Say third"}));
}

TEST_F(AnimatorTest, EventWithoutAReceiverWarnsOnce) {
    LogCapture log;
    AnimatorController c;
    c.AddState("Idle", 0.5f, true).AddEvent(0.1f, "NobodyHasThis");
    Use(c);
    // Two seconds of a 0.5 s loop reach the event four times, at 0.1, 0.6, 1.1 and 1.6 s, yet only
    // the first may warn.
    world.StepFrames(20, 0.1f);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "NobodyHasThis"));
}

TEST_F(AnimatorTest, EventThatDestroysItsObjectEndsTheStep) {
    AnimatorController c;
    c.AddState("Produce", 1.0f, true).AddEvent(0.2f, "EndProduce").AddEvent(0.4f, "Step", 1);
    c.AddState("Other");
    c.AddTransition("Produce", "Other").ExitTime(0.3f);
    Use(c);
    // Held outside the machine so that the calls can still be read once its object is destroyed.
    std::vector<std::string> calls;
    machine.outlives = &calls;
    machine.destroyOnProduce = true;
    world.Step(1.0f);
    // The single step would also pass the exit at 0.3 and the event at 0.4. Both must be dropped
    // once the event at 0.2 has destroyed the object.
    EXPECT_EQ(calls, (std::vector<std::string>{"EndProduce@1"}));
    world.Step(1.0f);  // removed: no more events
    // Asks the world by name, because the fixture's references to the object may no longer be
    // valid.
    EXPECT_EQ(world.Find("Machine"), nullptr);
}

TEST_F(AnimatorTest, EventThatPlaysAStateStopsTheRestOfTheStep) {
    AnimatorController c;
    c.AddState("Idle");
    c.AddState("Produce", 1.0f, false).AddEvent(0.2f, "EndProduce").AddEvent(0.4f, "Step", 1);
    c.AddState("Done");
    c.AddTransition("Produce", "Done").ExitTime(0.5f);
    // Needed because Idle was added first, and a controller that names no default starts in its
    // first state.
    c.defaultState = "Produce";
    Use(c);
    machine.playOnProduce = &animator;
    // Play is called from inside the event at 0.2. Carrying on with the old state would record
    // "Step 1" at 0.4 and leave for Done at 0.5, so one call and the state Idle show that the rest
    // of the step was given up.
    world.Step(1.0f);
    EXPECT_EQ(machine.calls.size(), 1u);
    EXPECT_EQ(animator.GetCurrentStateName(), "Idle");
}

// Idle -> Produce on the trigger "Produce"; Produce -> Idle at its end.
AnimatorController ProduceController() {
    AnimatorController c;
    // Speed and Mode have defaults other than zero, so a test can tell restoring the defaults from
    // merely clearing the values.
    c.AddTrigger("Produce").AddBool("Working", false).AddFloat("Speed", 0.5f).AddInt("Mode", 2);
    c.AddState("Idle", 1.0f, true);
    // The event lies before the exit at 1.0, so a full run through the state fires it once before
    // returning to Idle.
    c.AddState("Produce", 1.0f, false).AddEvent(0.9f, "EndProduce");
    c.AddTransition("Idle", "Produce").AddCondition(AnimatorConditionMode::If, 0, "Produce");
    c.AddTransition("Produce", "Idle").ExitTime(1.0f);
    return c;
}

TEST_F(AnimatorTest, ATriggerFiresOneTransitionAndIsConsumed) {
    Use(ProduceController());
    EXPECT_EQ(animator.GetCurrentStateName(), "Idle");
    animator.SetTrigger("Produce");
    // GetBool reads a trigger too, which makes it visible that the step below both takes the
    // transition and clears the flag.
    EXPECT_TRUE(animator.GetBool("Produce"));
    world.Step(0.1f);
    EXPECT_EQ(animator.GetCurrentStateName(), "Produce");
    EXPECT_FALSE(animator.GetBool("Produce"));

    world.StepFrames(12, 0.1f);  // plays out and returns, and stays: the trigger is gone
    EXPECT_EQ(animator.GetCurrentStateName(), "Idle");
    // Three more seconds in Idle would give a leftover trigger time to start Produce again, which
    // the count below would show as a second event.
    world.StepFrames(30, 0.1f);
    EXPECT_EQ(animator.GetCurrentStateName(), "Idle");
    EXPECT_EQ(machine.Count("EndProduce"), 1);
}

TEST_F(AnimatorTest, ATriggerNoTransitionUsesStaysSetUntilReset) {
    Use(ProduceController());
    animator.Play("Produce");
    animator.SetTrigger("Produce");  // Produce has no transition on it
    world.StepFrames(5, 0.1f);
    EXPECT_TRUE(animator.GetBool("Produce"));
    // Reset at about 0.5 s, before the clip ends. A trigger still set on the return to Idle would
    // lead straight back into Produce.
    animator.ResetTrigger("Produce");
    world.StepFrames(10, 0.1f);
    EXPECT_EQ(animator.GetCurrentStateName(), "Idle");
    world.StepFrames(3, 0.1f);
    EXPECT_EQ(animator.GetCurrentStateName(), "Idle");
}

// Each case has one transition from A to B that depends on its condition alone, so the state after
// one step tells whether the condition held. Greater is strict: 0.5 against 0.5 is refused. The
// missing parameter is tried with IfNot because a lookup that fell back to false would pass there,
// and If on a float fails even at 1 because the kinds must match.
TEST_F(AnimatorTest, ConditionsCompareParameters) {
    struct Case {
        const char* label;
        AnimatorConditionMode mode;
        const char* parameter;
        float threshold;
        std::function<void(Animator&)> set;
        bool taken;
    };
    const std::vector<Case> cases = {
        {"bool If true", AnimatorConditionMode::If, "Walking", 0, [](Animator& a) { a.SetBool("Walking", true); }, true},
        {"bool If false", AnimatorConditionMode::If, "Walking", 0, [](Animator&) {}, false},
        {"bool IfNot false", AnimatorConditionMode::IfNot, "Walking", 0, [](Animator&) {}, true},
        {"float Greater above", AnimatorConditionMode::Greater, "Blend", 0.5f, [](Animator& a) { a.SetFloat("Blend", 0.6f); }, true},
        {"float Greater equal", AnimatorConditionMode::Greater, "Blend", 0.5f, [](Animator& a) { a.SetFloat("Blend", 0.5f); }, false},
        {"float Less below", AnimatorConditionMode::Less, "Blend", 0.5f, [](Animator& a) { a.SetFloat("Blend", -1); }, true},
        {"int Equals", AnimatorConditionMode::Equals, "Mode", 3, [](Animator& a) { a.SetInteger("Mode", 3); }, true},
        {"int Equals other", AnimatorConditionMode::Equals, "Mode", 3, [](Animator& a) { a.SetInteger("Mode", 4); }, false},
        {"int NotEqual", AnimatorConditionMode::NotEqual, "Mode", 3, [](Animator& a) { a.SetInteger("Mode", 4); }, true},
        {"int Greater", AnimatorConditionMode::Greater, "Mode", 3, [](Animator& a) { a.SetInteger("Mode", 4); }, true},
        {"missing parameter", AnimatorConditionMode::IfNot, "Nothing", 0, [](Animator&) {}, false},
        {"If on a float", AnimatorConditionMode::If, "Blend", 0, [](Animator& a) { a.SetFloat("Blend", 1); }, false},
    };
    LogCapture quiet;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.label);
        AnimatorController c;
        c.AddBool("Walking").AddFloat("Blend").AddInt("Mode");
        c.AddState("A");
        c.AddState("B");
        c.AddTransition("A", "B").AddCondition(k.mode, k.threshold, k.parameter);
        Use(c);
        // Must follow Use, which would put the parameter back to its default.
        k.set(animator);
        world.Step(0.1f);
        EXPECT_EQ(animator.GetCurrentStateName(), k.taken ? "B" : "A");
    }
}

TEST_F(AnimatorTest, ExitTimesBelowOneRecurEveryLoopAndWaitForTheirConditions) {
    AnimatorController c;
    c.AddBool("Go");
    c.AddState("Walk", 1.0f, true);
    c.AddState("Stop");
    c.AddTransition("Walk", "Stop").ExitTime(0.5f).AddCondition(AnimatorConditionMode::If, 0, "Go");
    Use(c);
    world.StepFrames(6, 0.1f);  // past 0.5 with the condition false
    animator.SetBool("Go", true);
    world.StepFrames(3, 0.1f);  // 0.9: the exit point of this loop has gone by
    // A plain test for a time of at least 0.5 would have left for Stop in the first frame after Go
    // was set. Below one, the exit point counts only when it is crossed.
    EXPECT_EQ(animator.GetCurrentStateName(), "Walk");
    world.StepFrames(6, 0.1f);  // 1.5: the next loop's exit point
    EXPECT_EQ(animator.GetCurrentStateName(), "Stop");
}

TEST_F(AnimatorTest, ExitTimeOfOneOrMoreHoldsOnceReached) {
    AnimatorController c;
    c.AddBool("Go");
    c.AddState("Jump", 1.0f, false);
    c.AddState("Land");
    c.AddTransition("Jump", "Land").ExitTime(1.0f).AddCondition(AnimatorConditionMode::If, 0, "Go");
    Use(c);
    world.StepFrames(20, 0.1f);
    EXPECT_EQ(animator.GetCurrentStateName(), "Jump");
    EXPECT_NEAR(animator.normalizedTime(), 2.0f, 1e-4f);  // counts on past the end of the clip
    // The exit at 1.0 was passed a whole clip length ago, yet the next step takes it. Unlike an
    // exit time below one, it stays open once reached.
    animator.SetBool("Go", true);
    world.Step(0.1f);
    EXPECT_EQ(animator.GetCurrentStateName(), "Land");
}

TEST_F(AnimatorTest, AnyStateTransitionsComeFirstAndMayRefuseThemselves) {
    AnimatorController c;
    c.AddTrigger("Death").AddBool("Move");
    c.AddState("Idle");
    c.AddState("Walk");
    c.AddState("Dead", 1.0f, false);
    c.AddTransition("Idle", "Walk").AddCondition(AnimatorConditionMode::If, 0, "Move");
    c.AddAnyStateTransition("Dead").AddCondition(AnimatorConditionMode::If, 0, "Death").canTransitionToSelf = false;
    Use(c);
    animator.SetBool("Move", true);
    animator.SetTrigger("Death");
    // Both conditions hold in this step, and Idle lists its own way to Walk first, so reaching
    // Dead shows that any-state transitions have precedence.
    world.Step(0.1f);
    EXPECT_EQ(animator.GetCurrentStateName(), "Dead");
    world.StepFrames(5, 0.1f);
    animator.SetTrigger("Death");
    world.Step(0.1f);
    EXPECT_EQ(animator.GetCurrentStateName(), "Dead");
    // Six steps of 0.1 s have passed since Dead was entered, so its time is about 0.6; a restart
    // in the last step would have put it near zero.
    EXPECT_GT(animator.normalizedTime(), 0.5f);  // not restarted
    EXPECT_TRUE(animator.GetBool("Death"));      // and not consumed
}

TEST_F(AnimatorTest, TransitionWithNeitherConditionsNorExitTimeIsNeverTaken) {
    AnimatorController c;
    c.AddState("A");
    c.AddState("B");
    c.AddTransition("A", "B");
    Use(c);
    world.StepFrames(30, 0.1f);
    EXPECT_EQ(animator.GetCurrentStateName(), "A");
    // The transition is itself the single fault. The controller can still be asked here because
    // Use was given a copy.
    EXPECT_EQ(c.Validate().size(), 1u);
}

TEST_F(AnimatorTest, RebindRestoresDefaults) {
    Use(ProduceController());
    animator.SetTrigger("Produce");
    world.Step(0.1f);
    animator.SetBool("Working", true);
    animator.SetFloat("Speed", 3);
    animator.SetInteger("Mode", 7);
    // Set while already in Produce, where no transition uses it, so it is still pending when
    // Rebind is called and Rebind has to clear it.
    animator.SetTrigger("Produce");
    world.Step(0.3f);
    // An assertion that ends the test, since Rebind would prove nothing if the animator were
    // already back in Idle.
    ASSERT_EQ(animator.GetCurrentStateName(), "Produce");

    animator.Rebind();
    EXPECT_EQ(animator.GetCurrentStateName(), "Idle");
    EXPECT_FLOAT_EQ(animator.normalizedTime(), 0.0f);
    EXPECT_FALSE(animator.GetBool("Working"));
    EXPECT_FALSE(animator.GetBool("Produce"));
    EXPECT_FLOAT_EQ(animator.GetFloat("Speed"), 0.5f);
    EXPECT_EQ(animator.GetInteger("Mode"), 2);
    // With Idle current, a surviving trigger would move the animator to Produce in the first of
    // these frames.
    world.StepFrames(5, 0.1f);
    EXPECT_EQ(animator.GetCurrentStateName(), "Idle");  // the trigger really is gone
}

TEST_F(AnimatorTest, SwappingTheControllerStartsItFromItsDefaults) {
    Use(ProduceController());
    animator.SetBool("Working", true);
    EXPECT_EQ(animator.parameterCount(), 4);

    AnimatorController portrait;
    portrait.AddTrigger("Smile").AddFloat("Gain", 0.25f);
    portrait.AddState("Neutral");
    portrait.AddState("Rest");
    // Rest is the second state, so starting there cannot come from falling back to the first.
    portrait.defaultState = "Rest";
    Use(portrait);
    EXPECT_EQ(animator.GetCurrentStateName(), "Rest");
    // Ends the test on a wrong size, as the checks below index into the list.
    ASSERT_EQ(animator.parameters().size(), 2u);
    EXPECT_EQ(animator.parameters()[0].name, "Smile");
    EXPECT_EQ(animator.parameters()[0].type, AnimatorControllerParameterType::Trigger);
    EXPECT_TRUE(animator.HasParameter("Gain"));
    EXPECT_FALSE(animator.HasParameter("Working"));
    EXPECT_FLOAT_EQ(animator.GetFloat("Gain"), 0.25f);

    // Null is a valid argument and removes the controller: the parameter list and the state name
    // become empty, and stepping must still work.
    animator.SetRuntimeAnimatorController(nullptr);
    EXPECT_TRUE(animator.parameters().empty());
    EXPECT_EQ(animator.GetCurrentStateName(), "");
    world.Step(0.1f);  // nothing to run
}

TEST_F(AnimatorTest, UnknownOrMistypedParametersChangeNothingAndWarnOnce) {
    LogCapture log;
    Use(ProduceController());
    animator.SetBool("Missing", true);
    animator.SetBool("Missing", true);
    EXPECT_FALSE(animator.GetBool("Missing"));
    animator.SetFloat("Working", 1);  // a bool
    EXPECT_FALSE(animator.GetBool("Working"));
    animator.SetBool("Produce", true);  // a trigger is set with SetTrigger only
    EXPECT_FALSE(animator.GetBool("Produce"));
    // One warning for each of Missing, Working and Produce. Missing was set twice and read once,
    // but counts a single time.
    EXPECT_EQ(log.Count(LogLevel::Warning), 3);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"Missing\" does not exist"));

    Animator& bare = world.CreateObject("Bare").AddComponent<Animator>();
    bare.SetTrigger("Eat");  // no controller: silent, as callers skip animators they lack
    EXPECT_EQ(log.Count(LogLevel::Warning), 3);
    // Unlike SetTrigger, Play does warn when there is no controller, which brings the count to
    // four.
    bare.Play("Idle");
    EXPECT_EQ(log.Count(LogLevel::Warning), 4);
}

TEST_F(AnimatorTest, PlayJumpsToAStateAtANormalizedTime) {
    Use(ProduceController());
    // Takes effect at once, without a step. The second argument is a share of the clip, so on this
    // 1 s clip the next 0.1 s leads from 0.85 to 0.95.
    animator.Play("Produce", 0.85f);
    EXPECT_EQ(animator.GetCurrentStateName(), "Produce");
    world.Step(0.1f);  // crosses 0.9
    EXPECT_EQ(machine.Count("EndProduce"), 1);
    AnimatorStateInfo info = animator.GetCurrentAnimatorStateInfo();
    EXPECT_TRUE(info.IsName("Produce"));
    EXPECT_NEAR(info.normalizedTime, 0.95f, 1e-4f);
    EXPECT_FALSE(info.loop);
}

TEST_F(AnimatorTest, SpeedsScaleTheClock) {
    AnimatorController c;
    c.AddFloat("Pace", 2.0f);
    auto& s = c.AddState("Run", 2.0f, true);
    // Both speed settings must be made before Use, which copies the controller.
    s.speed = 0.5f;
    s.speedParameter = "Pace";
    Use(c);
    animator.speed = 3.0f;
    world.Step(0.2f);  // 0.2 * 3 * 0.5 * 2 = 0.6 s of a 2 s clip
    // Normalized time is seconds over clip length: 0.6 / 2 = 0.3.
    EXPECT_NEAR(animator.normalizedTime(), 0.3f, 1e-5f);
    animator.speed = -1.0f;  // holds
    world.Step(0.2f);
    // Running backwards would have taken off 0.2 s, or 0.1 of the clip, and left 0.2. A negative
    // product therefore counts as standing still.
    EXPECT_NEAR(animator.normalizedTime(), 0.3f, 1e-5f);
}

TEST_F(AnimatorTest, ADisabledAnimatorStandsStillAndHidingRebinds) {
    Use(ProduceController());
    animator.SetBool("Working", true);
    world.StepFrames(3, 0.1f);
    animator.SetEnabled(false);
    world.StepFrames(3, 0.1f);
    // The three frames while disabled add nothing; had they counted, the time would be 0.6.
    EXPECT_NEAR(animator.normalizedTime(), 0.3f, 1e-5f);
    animator.SetEnabled(true);
    EXPECT_TRUE(animator.GetBool("Working"));  // disabling the component keeps the state

    // Hiding the whole object differs from disabling the component: showing it again starts the
    // controller from its defaults, even with no step in between.
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_FALSE(animator.GetBool("Working"));
    EXPECT_FLOAT_EQ(animator.normalizedTime(), 0.0f);

    // This flag turns the reset off, so the same hiding and showing now keeps the parameter.
    animator.keepAnimatorStateOnDisable = true;
    animator.SetBool("Working", true);
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_TRUE(animator.GetBool("Working"));
}

TEST_F(AnimatorTest, AnimatorsMadeDuringTheFrameRunFromTheNext) {
    AnimatorController c;
    c.AddState("Idle", 1.0f, true).AddEvent(0.0f, "EndProduce");
    // Shared directly, because Use serves only the fixture's own animator and this test sets up a
    // second object.
    auto shared = std::make_shared<const AnimatorController>(c);
    SceneObject& late = world.CreateObject("Late");
    Machine& m = late.AddComponent<Machine>();
    Animator& a = late.AddComponent<Animator>();
    // The event at time 0 belongs to entering the state, but installing the controller must not
    // fire it. It comes with the first step, hence frame 1 in the expected call.
    a.SetRuntimeAnimatorController(shared);
    EXPECT_TRUE(m.calls.empty());  // nothing until the world advances it
    world.Step(0.1f);
    EXPECT_EQ(m.calls, (std::vector<std::string>{"EndProduce@1"}));
}

// Works on controllers alone, so it needs no world. Every faulty line is built to give one fault:
// the two transitions from Idle to itself, for example, have valid ends and fail only because If
// does not fit a float and Greater does not fit a bool.
TEST(AnimatorControllerTest, ValidateNamesTheFaults) {
    AnimatorController c;
    c.AddBool("Walk").AddBool("Walk").AddFloat("Blend");
    c.AddState("Idle");
    c.AddState("Idle");
    c.defaultState = "Sleep";
    c.AddTransition("Idle", "Nowhere").ExitTime(1);
    c.AddTransition("Ghost", "Idle").AddCondition(AnimatorConditionMode::If, 0, "Missing");
    c.AddTransition("Idle", "Idle").AddCondition(AnimatorConditionMode::If, 0, "Blend");
    c.AddTransition("Idle", "Idle").AddCondition(AnimatorConditionMode::Greater, 0, "Walk");
    std::vector<std::string> faults = c.Validate();
    const char* expected[] = {"duplicate parameter \"Walk\"", "duplicate state \"Idle\"", "default state \"Sleep\"",
                              "no state \"Nowhere\"", "no state \"Ghost\"", "no parameter \"Missing\"",
                              "wrong kind for \"Blend\"", "wrong kind for \"Walk\""};
    // The exact count catches faults reported twice or without cause, while the search below
    // accepts them in whatever order and wording around the expected text.
    EXPECT_EQ(faults.size(), std::size(expected));
    for (const char* e : expected) {
        EXPECT_TRUE(std::any_of(faults.begin(), faults.end(), [&](const std::string& f) { return f.find(e) != std::string::npos; }))
            << e;
    }
    // The counterpart: a proper controller gives no faults, even though it names no default state.
    AnimatorController sound;
    sound.AddTrigger("Go");
    sound.AddState("A");
    sound.AddState("B");
    sound.AddTransition("A", "B").AddCondition(AnimatorConditionMode::If, 0, "Go");
    EXPECT_TRUE(sound.Validate().empty());
}

}  // namespace
