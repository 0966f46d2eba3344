/*
 * Pins down when a World calls the hooks of its components, from creation through frames to
 * destruction and scene changes. Probes write each hook into the journal of the fixture, and the
 * tests compare that journal or count its entries after stepping the world. Creation hooks run
 * inside Instantiate, while Start and the per-frame hooks wait for Step. A probe given its journal
 * after AddComponent leaves no trace of its earlier Awake and OnEnable, which several tests rely
 * on.
 */
#include <gtest/gtest.h>

#include "Probe.h"
#include "platform/log/LogCapture.h"

using namespace platform;
using platform::testing::CountOf;
using platform::testing::IndexOf;
using platform::testing::Probe;

namespace {

struct LifecycleTest : ::testing::Test {
    std::vector<std::string> journal;  // outlives the world, whose teardown still reports
    World world;

    // The configure step captures this and writes the journal's address into every probe made from
    // it, so the template must not be used after the fixture is gone.
    Template ProbeTemplate(const std::string& label) {
        Template t;
        t.root.name = label;
        t.root.With<Probe>([this, label](Probe& p, BuildContext&) {
            p.journal = &journal;
            p.label = label;
        });
        return t;
    }
};

// Reads a field in Awake that the template's configure step set; proves configure precedes Awake.
struct ReadsFieldInAwake : Component {
    int value = 0;
    // Starts at a value that is neither the default 0 nor the configured 7, so an Awake that did
    // not run can be told from one that ran too early.
    int seenInAwake = -1;
    void Awake() override { seenInAwake = value; }
};

TEST_F(LifecycleTest, CreationHooksRunInsideInstantiateAfterFieldsAreSet) {
    Template t;
    t.root.With<ReadsFieldInAwake>([](ReadsFieldInAwake& c, BuildContext&) { c.value = 7; });
    SceneObject& o = world.Instantiate(t);
    auto* c = o.GetComponent<ReadsFieldInAwake>();
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->awoken());
    EXPECT_EQ(c->seenInAwake, 7);

    SceneObject& made = world.Instantiate(ProbeTemplate("a"));
    // An exact comparison, so it also shows that no Start or per-frame hook runs before the first
    // Step.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    EXPECT_FALSE(made.GetComponent<Probe>()->started());
}

TEST_F(LifecycleTest, FirstFrameComesBeforePhysicsAndPerFrameHooks) {
    world.Instantiate(ProbeTemplate("a"));
    world.Step(0.05f);
    long start = IndexOf(journal, "a.Start");
    // IndexOf answers -1 for a missing entry, and -1 would pass the "less than" checks below. This
    // check has to come first.
    ASSERT_GE(start, 0);
    EXPECT_LT(start, IndexOf(journal, "a.FixedUpdate"));
    EXPECT_LT(IndexOf(journal, "a.FixedUpdate"), IndexOf(journal, "a.Update"));
    EXPECT_LT(IndexOf(journal, "a.Update"), IndexOf(journal, "a.LateUpdate"));
    EXPECT_EQ(CountOf(journal, "a.FixedUpdate"), 2);  // 0.05 s holds two steps of 0.02 s
}

struct SpawnsInUpdate : Component {
    Template* tpl = nullptr;
    SceneObject* spawned = nullptr;
    void Update() override {
        // The guard limits it to one spawn, so the counts of 0 and 1 in the test concern a single
        // object. The template is held by pointer and must live as long as this component updates.
        if (!spawned) spawned = &world().Instantiate(*tpl);
    }
};

TEST_F(LifecycleTest, ObjectCreatedDuringAFrameStartsAtTheNextFrame) {
    Template probe = ProbeTemplate("late");
    auto& spawner = world.CreateObject("spawner").AddComponent<SpawnsInUpdate>();
    spawner.tpl = &probe;
    // Awake has run by the time the spawning Update ends, but the new object's Start and Update
    // are held back until the following frame.
    world.Step(0.02f);
    EXPECT_EQ(CountOf(journal, "late.Awake"), 1);
    EXPECT_EQ(CountOf(journal, "late.Start"), 0);
    EXPECT_EQ(CountOf(journal, "late.Update"), 0);
    world.Step(0.02f);
    EXPECT_EQ(CountOf(journal, "late.Start"), 1);
    EXPECT_EQ(CountOf(journal, "late.Update"), 1);
}

TEST_F(LifecycleTest, PhysicsStepsPerFrameFollowScaledTimeAndAreCapped) {
    struct Case {
        float frame;
        float scale;
        int steps;
    };
    // Steps are 0.02 s of scaled time, rounded down: 0.1 s at half speed is 0.05 s and gives 2. A
    // full second would hold 50 steps but is cut to 16, so a long frame cannot pile up physics
    // work.
    for (Case c : {Case{0.02f, 1, 1}, Case{0.01f, 1, 0}, Case{0.1f, 1, 5}, Case{0.1f, 0.5f, 2}, Case{0.0f, 1, 0},
                   Case{1.0f, 1, 16}}) {
        std::vector<std::string> j;
        // A fresh world for each case, so no time left over from one frame length counts toward
        // the next.
        World w;
        auto& p = w.CreateObject().AddComponent<Probe>();
        p.journal = &j;
        w.clock().timeScale = c.scale;
        w.Step(c.frame);
        EXPECT_EQ(CountOf(j, "probe.FixedUpdate"), c.steps) << c.frame << " x" << c.scale;
    }
}

template <int N>
struct OrderedProbe : Probe {
    int ExecutionOrder() const override { return N; }
};

TEST_F(LifecycleTest, PerFrameHooksRunByExecutionOrderThenCreationOrder) {
    // The pointer argument is there just to name the component type; it is null and is not read.
    auto add = [&]<class P>(const char* label, P*) {
        auto& p = world.CreateObject(label).AddComponent<P>();
        p.journal = &journal;
        p.label = label;
    };
    // Added in an order that differs from the expected one. The probes without an order of their
    // own run between -100 and 100, and the two of them keep their creation order.
    add("ui", static_cast<OrderedProbe<100>*>(nullptr));
    add("game1", static_cast<Probe*>(nullptr));
    add("input", static_cast<OrderedProbe<-100>*>(nullptr));
    add("game2", static_cast<Probe*>(nullptr));
    // Half a physics step long, so the frame brings the Update calls without a FixedUpdate.
    world.Step(0.01f);
    std::vector<std::string> updates;
    for (auto& e : journal) {
        if (e.ends_with(".Update")) updates.push_back(e);
    }
    EXPECT_EQ(updates, (std::vector<std::string>{"input.Update", "game1.Update", "game2.Update", "ui.Update"}));
}

TEST_F(LifecycleTest, DestroyedObjectReadsEmptyAtOnceAndGetsNoMoreHooks) {
    SceneObject& o = world.Instantiate(ProbeTemplate("a"));
    Ref<SceneObject> objectRef(o);
    Ref<Probe> probeRef(o.GetComponent<Probe>());
    world.Step(0.02f);
    // Drops the entries of the first frame, so the exact comparison below covers just what
    // destruction adds.
    journal.clear();

    // Handles read empty and Find misses the object before any further frame. By the end of the
    // next Step it has had its OnDisable and OnDestroy, in that order, and no longer counts as an
    // object.
    world.Destroy(o);
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(probeRef);
    EXPECT_EQ(world.Find("a"), nullptr);
    world.Step(0.02f);
    EXPECT_EQ(CountOf(journal, "a.Update"), 0);
    EXPECT_EQ(CountOf(journal, "a.FixedUpdate"), 0);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.OnDisable", "a.OnDestroy"}));
    EXPECT_EQ(world.objectCount(), 0u);
}

TEST_F(LifecycleTest, DestroyNowRemovesTheSubtreeBeforeReturning) {
    SceneObject& parent = world.Instantiate(ProbeTemplate("p"));
    SceneObject& child = world.Instantiate(ProbeTemplate("c"), &parent);
    Ref<SceneObject> childRef(child);
    // Unlike Destroy followed by a frame, this finishes the whole subtree before it returns. The
    // checks on the hooks and the roots therefore stand ahead of the Step.
    world.DestroyImmediate(parent);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(CountOf(journal, "p.OnDestroy"), 1);
    EXPECT_EQ(CountOf(journal, "c.OnDestroy"), 1);
    EXPECT_TRUE(world.roots().empty());
    world.Step(0.02f);
    EXPECT_EQ(CountOf(journal, "c.Update"), 0);
}

TEST_F(LifecycleTest, DelayedDestroyHappensOnceTheTimeHasPassed) {
    SceneObject& o = world.CreateObject("timed");
    Ref<SceneObject> ref(o);
    world.Destroy(o, 0.1f);
    // Four frames make 0.08 s, short of the 0.1 s delay; the fifth reaches it.
    world.StepFrames(4, 0.02f);
    EXPECT_TRUE(ref);
    world.Step(0.02f);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, ExceptionInOneHookLeavesTheOthersRunning) {
    LogCapture log;
    auto& bad = world.CreateObject("bad").AddComponent<Probe>();
    bad.journal = &journal;
    bad.label = "bad";
    // The probe notes Update before it throws. Two entries after two frames show that a throwing
    // component is neither disabled nor dropped, and its LateUpdate still follows.
    bad.throwInUpdate = true;
    auto& good = world.CreateObject("good").AddComponent<Probe>();
    good.journal = &journal;
    good.label = "good";
    world.Step(0.02f);
    world.Step(0.02f);
    EXPECT_EQ(CountOf(journal, "bad.Update"), 2);
    EXPECT_EQ(CountOf(journal, "good.Update"), 2);
    EXPECT_EQ(CountOf(journal, "bad.LateUpdate"), 2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "boom"));
}

TEST_F(LifecycleTest, InactiveObjectWakesAtItsFirstActivation) {
    Template t = ProbeTemplate("sleeper");
    // An object that starts inactive gets no hooks at all, not even Awake, until SetActive(true)
    // runs Awake and OnEnable before returning.
    t.root.active = false;
    SceneObject& o = world.Instantiate(t);
    EXPECT_TRUE(journal.empty());
    world.Step(0.02f);
    EXPECT_TRUE(journal.empty());
    o.SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"sleeper.Awake", "sleeper.OnEnable"}));
    o.SetActive(false);
    EXPECT_EQ(journal.back(), "sleeper.OnDisable");
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesChildrenAndStopsTheirHooks) {
    SceneObject& parent = world.CreateObject("parent");
    SceneObject& child = world.Instantiate(ProbeTemplate("c"), &parent);
    world.Step(0.02f);
    // The child's own switch stays on; it is inactive because an ancestor is. Turning the parent
    // back on therefore enables the child again, without a second Awake or Start.
    parent.SetActive(false);
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    journal.clear();
    world.Step(0.02f);
    EXPECT_TRUE(journal.empty());
    parent.SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"c.OnEnable"}));
}

TEST_F(LifecycleTest, DisabledComponentGetsNoPerFrameHooksAndStartsWhenEnabled) {
    auto& p = world.CreateObject("p").AddComponent<Probe>();
    p.journal = &journal;
    // Disabled before its first frame, so Start is not lost but held until the first frame in
    // which the component is enabled.
    p.SetEnabled(false);
    world.Step(0.02f);
    EXPECT_EQ(CountOf(journal, "probe.Start"), 0);
    EXPECT_EQ(CountOf(journal, "probe.Update"), 0);
    p.SetEnabled(true);
    world.Step(0.02f);
    EXPECT_EQ(CountOf(journal, "probe.Start"), 1);
    EXPECT_EQ(CountOf(journal, "probe.Update"), 1);
}

// The frame loop calls only the per-frame hooks a class overrides, wherever it overrides them.
struct NoFrameHooks : Behaviour {
    // Start is not a per-frame hook, so overriding it must leave the hook set empty.
    void Start() override {}
};
struct CountsHooks : Component {
    std::vector<std::string>* journal = nullptr;

protected:  // as game classes declare their hooks
    void FixedUpdate() override { journal->push_back("FixedUpdate"); }
    void LateUpdate() override { journal->push_back("LateUpdate"); }
};
struct InheritsCountedHooks : CountsHooks {
    void Update() override { journal->push_back("Update"); }
};
// Settled while compiling: the hook set follows from the class alone. InheritsCountedHooks reaches
// the full set with its own Update and the two hooks of its base, and protected overrides count as
// well.
static_assert(Component::FrameHooksOf<Component>() == 0);
static_assert(Component::FrameHooksOf<NoFrameHooks>() == 0);
static_assert(Component::FrameHooksOf<CountsHooks>() == (Component::kFixedUpdateHook | Component::kLateUpdateHook));
static_assert(Component::FrameHooksOf<InheritsCountedHooks>() == Component::kEveryFrameHook);
static_assert(Component::FrameHooksOf<Probe>() == Component::kEveryFrameHook);

TEST_F(LifecycleTest, PerFrameHooksReachOverridesInBaseClassesAndComponentsMadeElsewhere) {
    auto& inherited = world.CreateObject("a").AddComponent<InheritsCountedHooks>();
    inherited.journal = &journal;
    EXPECT_EQ(inherited.frameHooks(), Component::kEveryFrameHook);
    EXPECT_EQ(world.CreateObject("b").AddComponent<NoFrameHooks>().frameHooks(), 0u);
    // Handed over already made, its class is not known here: every hook is called.
    auto made = std::make_unique<CountsHooks>();
    made->journal = &journal;
    // The pointer type is the sole thing known here, so the set is wider than what CountsHooks
    // overrides. Its Update then does nothing, as the journal below shows.
    Component& handed = world.CreateObject("c").AddComponent(std::move(made));
    EXPECT_EQ(handed.frameHooks(), Component::kEveryFrameHook);

    world.Step(0.02f);
    // Each phase goes through both components before the next begins: two FixedUpdate, the single
    // Update of the first object, then two LateUpdate.
    EXPECT_EQ(journal, (std::vector<std::string>{"FixedUpdate", "FixedUpdate", "Update", "LateUpdate", "LateUpdate"}));
}

TEST_F(LifecycleTest, ScenesLoadByNameAndKeepObjectsMarkedToSurvive) {
    SceneDefinition farm;
    farm.name = "Farm";
    farm.roots.push_back(ProbeTemplate("barn").root);
    world.RegisterScene(farm);
    EXPECT_TRUE(world.SceneExists("Farm"));
    EXPECT_FALSE(world.SceneExists("Moon"));

    SceneObject& keeper = world.CreateObject("keeper");
    // Exempts this object from the clearing a scene load does; "gone" is left unmarked to show the
    // contrast.
    world.DontDestroyOnLoad(keeper);
    Ref<SceneObject> keeperRef(keeper);
    Ref<SceneObject> gone(world.CreateObject("gone"));

    ASSERT_TRUE(world.LoadScene("Farm"));
    EXPECT_TRUE(gone);  // the load happens at the end of the frame
    world.Step(0.02f);
    EXPECT_FALSE(gone);
    EXPECT_TRUE(keeperRef);
    EXPECT_NE(world.Find("barn"), nullptr);
    EXPECT_EQ(world.activeSceneName(), "Farm");

    LogCapture log;
    // An unregistered name is refused with false at once, with no frame needed.
    EXPECT_FALSE(world.LoadScene("Moon"));
}

TEST_F(LifecycleTest, WorldTeardownRunsDestructionHooks) {
    {
        World local;
        auto& p = local.CreateObject("p").AddComponent<Probe>();
        p.journal = &journal;
    }
    EXPECT_EQ(CountOf(journal, "probe.OnDestroy"), 1);
}

}  // namespace
