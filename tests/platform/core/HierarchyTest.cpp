/*
 * Checks object trees and what is looked up in them: poses under a parent, reparenting, component
 * searches, template instantiation, handles, callbacks, named operations and world systems. Each
 * test that needs objects builds its own World, so they share no objects. The small component and
 * system types exist to be found, counted or called by the tests. Several expectations depend on
 * creation order, because the lookups answer with the first match in tree order and then in the
 * order the components were added.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Callback.h"
#include "platform/core/EventList.h"
#include "platform/core/World.h"

using namespace platform;

namespace {

struct Marker : Component {
    int id = 0;
};
struct Other : Component {};

TEST(HierarchyTest, WorldPoseFollowsParentAndSurvivesReparenting) {
    World world;
    SceneObject& parent = world.CreateObject("parent");
    parent.transform().SetPosition({10, 0, 0});
    parent.transform().SetRotation(Quaternion::Euler(0, 90, 0));
    SceneObject& child = world.CreateObject("child", &parent);
    // The parent's 90 degree turn about y carries local +z onto world +x, so the child stands at x
    // = 10 + 1 = 11 and z = 0. A pose that added positions without rotating would give x = 10 and
    // z = 1.
    child.transform().SetLocalPosition({0, 0, 1});
    Vector3 p = child.transform().position();
    EXPECT_NEAR(p.x, 11, 1e-5);
    EXPECT_NEAR(p.z, 0, 1e-5);

    // With true the world pose is kept, so the detached child gets local x = 11. With false, two
    // lines below, the local numbers are kept instead and the world pose moves with the new
    // parent. The second check therefore relies on the first call having made the local x 11.
    child.transform().SetParent(nullptr, true);
    EXPECT_NEAR(child.transform().position().x, 11, 1e-5);
    child.transform().SetParent(&parent.transform(), false);
    EXPECT_NEAR(child.transform().localPosition().x, 11, 1e-5);
    EXPECT_EQ(parent.transform().Find("child"), &child.transform());
}

TEST(HierarchyTest, ParentingCannotMakeACycle) {
    World world;
    SceneObject& a = world.CreateObject("a");
    SceneObject& b = world.CreateObject("b", &a);
    // b already hangs under a, so this request would close a loop. It is refused and leaves both
    // parent links as they were.
    a.transform().SetParent(&b.transform());
    EXPECT_EQ(a.transform().parent(), nullptr);
    EXPECT_EQ(b.transform().parent(), &a.transform());
}

TEST(HierarchyTest, LookupsHonourTheIncludeInactiveFlag) {
    World world;
    SceneObject& root = world.CreateObject("root");
    // The hidden object is created before the shown one on purpose. A search that includes
    // inactive objects must then answer 2, while the default search skips it and answers 3.
    SceneObject& hidden = world.CreateObject("hidden", &root);
    hidden.SetActive(false);
    hidden.AddComponent<Marker>().id = 2;
    SceneObject& shown = world.CreateObject("shown", &root);
    shown.AddComponent<Marker>().id = 3;

    EXPECT_EQ(root.GetComponentInChildren<Marker>()->id, 3);
    EXPECT_EQ(root.GetComponentInChildren<Marker>(true)->id, 2);
    EXPECT_EQ(root.GetComponentsInChildren<Marker>().size(), 1u);
    EXPECT_EQ(root.GetComponentsInChildren<Marker>(true).size(), 2u);
    EXPECT_EQ(shown.GetComponentInParent<Marker>()->id, 3);
    EXPECT_EQ(root.GetComponent<Other>(), nullptr);
    // The search over the whole world leaves out inactive objects by default too, so one of the
    // two markers is found.
    EXPECT_EQ(world.FindObjectsOfType<Marker>().size(), 1u);
}

// Interfaces a component takes on beside its base sit at offsets inside it.
struct Heard {
    virtual ~Heard() = default;
    int heard = 0;
};
struct Seen {
    virtual ~Seen() = default;
    int seen = 0;
};
struct Listener : Component, Heard, Seen {};
// Reaches Component through Marker, so a lookup for Marker must accept a derived class and not
// just an exact type.
struct Watcher : Marker, Seen {};

TEST(HierarchyTest, LookupsAnswerAlikeForEveryObjectAndAsking) {
    World world;
    SceneObject& a = world.CreateObject("a");
    SceneObject& b = world.CreateObject("b", &a);
    Listener& onA = a.AddComponent<Listener>();
    // The watcher goes on before the second listener and both are Seen, so a single lookup on b
    // must answer with the watcher.
    Watcher& onB = b.AddComponent<Watcher>();
    Listener& alsoOnB = b.AddComponent<Listener>();
    // Asked twice over, so the second round answers from what the first learned of each class.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // The casts move the pointer to where the interface sits inside the component. Comparing
        // addresses shows that the lookup applied the same offset; returning the component's own
        // address would fail here.
        EXPECT_EQ(a.GetComponent<Seen>(), static_cast<Seen*>(&onA));
        EXPECT_EQ(a.GetComponent<Heard>(), static_cast<Heard*>(&onA));
        EXPECT_EQ(a.GetComponent<Marker>(), nullptr);
        EXPECT_EQ(b.GetComponent<Seen>(), static_cast<Seen*>(&onB));
        EXPECT_EQ(b.GetComponent<Marker>(), static_cast<Marker*>(&onB));
        EXPECT_EQ(b.GetComponent<Heard>(), static_cast<Heard*>(&alsoOnB));
        // The parent's match comes first, then the child's two in the order they were added.
        EXPECT_EQ(a.GetComponentsInChildren<Seen>(),
                  (std::vector<Seen*>{&onA, static_cast<Seen*>(&onB), static_cast<Seen*>(&alsoOnB)}));
        // The search upward begins at the object itself, so b's own listener wins over the one on
        // its parent a.
        EXPECT_EQ(b.GetComponentInParent<Heard>(), static_cast<Heard*>(&alsoOnB));
        EXPECT_EQ(b.GetComponent<Other>(), nullptr);
    }
}

TEST(HierarchyTest, TheThreePlacementsOfInstantiate) {
    World world;
    Template t;
    t.root.name = "crate";
    t.root.localPosition = {1, 2, 3};
    t.root.localRotation = Quaternion::Euler(0, 45, 0);
    SceneObject& parent = world.CreateObject("shelf");
    parent.transform().SetPosition({100, 0, 0});

    // Without a given pose the template's local position (1, 2, 3) is applied under the parent, so
    // world x = 100 + 1.
    SceneObject& asTemplate = world.Instantiate(t, &parent);
    EXPECT_NEAR(asTemplate.transform().localPosition().y, 2, 1e-6);
    EXPECT_NEAR(asTemplate.transform().position().x, 101, 1e-5);

    // A given position is meant in world space even when a parent is passed: world x stays 5, and
    // local x becomes 5 - 100 = -95.
    SceneObject& given = world.Instantiate(t, Vector3(5, 5, 5), Quaternion::identity, &parent);
    EXPECT_NEAR(given.transform().position().x, 5, 1e-5);
    EXPECT_NEAR(given.transform().localPosition().x, -95, 1e-4);

    // Ignores the position and rotation of the template's root, so the object lands exactly on its
    // parent at x = 100.
    SceneObject& identity = world.InstantiateAtIdentity(t, &parent);
    EXPECT_NEAR(identity.transform().position().x, 100, 1e-5);
    EXPECT_NEAR(Quaternion::Angle(identity.transform().localRotation(), Quaternion::identity), 0, 1e-3);
}

TEST(HierarchyTest, ConfigureStepsResolveReferencesByPathInsideTheTree) {
    World world;
    struct Holder : Component {
        Ref<SceneObject> target;
    };
    Template t;
    t.root.name = "root";
    // The path begins with the root's own name. This step is recorded before arm and hand are
    // added to the template, so it can find them only because it runs during Instantiate, once the
    // tree is there.
    t.root.With<Holder>([](Holder& h, BuildContext& ctx) { h.target = ctx.FindByPath("root/arm/hand"); });
    t.root.AddChild("arm").AddChild("hand");
    SceneObject& made = world.Instantiate(t);
    ASSERT_TRUE(made.GetComponent<Holder>()->target);
    EXPECT_EQ(made.GetComponent<Holder>()->target->name, "hand");
}

TEST(HierarchyTest, HandlesToComponentsEmptyWhenTheComponentAloneIsDestroyed) {
    World world;
    SceneObject& o = world.CreateObject("o");
    Marker& m = o.AddComponent<Marker>();
    Ref<Marker> ref(m);
    // Converting the handle to the base type must keep it tied to the same component, so both read
    // empty after the destruction.
    Ref<Component> base = ref;
    world.Destroy(m);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(base);
    EXPECT_EQ(o.GetComponent<Marker>(), nullptr);
    // Handles and lookups miss the component at once, but the object's component list is checked
    // for being empty after the next frame.
    world.Step(0.02f);
    EXPECT_TRUE(o.components().empty());
}

TEST(HierarchyTest, CallbacksAndEventLists) {
    Callback<int> onValue;
    EXPECT_FALSE(onValue);
    std::vector<int> seen;
    int token = onValue.Add([&](int v) { seen.push_back(v); });
    onValue += [&](int v) { seen.push_back(v * 10); };
    // Runs both calls in the order they were added, giving 2 and 20. After the first is removed by
    // its token, calling with 3 adds just 30.
    onValue(2);
    onValue.Remove(token);
    onValue(3);
    EXPECT_EQ(seen, (std::vector<int>{2, 20, 30}));

    EventList<> list;
    std::string order;
    list.AddListener([&] { order += "L"; });
    // Bound calls run ahead of listeners even when added later, hence "BL". RemoveAllListeners
    // leaves them in place, so the second Invoke adds one more "B".
    list.AddBoundCall([&] { order += "B"; });
    list.Invoke();
    list.RemoveAllListeners();
    list.Invoke();
    EXPECT_EQ(order, "BLB");
}

}  // namespace

#include "platform/core/Operations.h"

namespace {

struct Shearer : platform::Component {
    int shorn = 0;
    std::string said;
    void Shave() { ++shorn; }
    void Say(std::string text) { said = std::move(text); }
};

TEST(OperationsTest, ContentCallsRegisteredOperationsByName) {
    // The static local runs the registration once per process, even when the test is repeated in
    // the same run.
    static bool registered = [] {
        platform::Operations::Register("Shave", &Shearer::Shave);
        platform::Operations::Register("Say", &Shearer::Say);
        return true;
    }();
    (void)registered;
    platform::World world;
    auto& o = world.CreateObject("sheep");
    auto& s = o.AddComponent<Shearer>();
    // A second component that lacks the operation: a call made on the object must still reach the
    // Shearer. Marker is visible here because unnamed namespaces in one source file are the same
    // namespace.
    o.AddComponent<Marker>();
    EXPECT_TRUE(platform::Operations::Invoke(o, "Shave"));
    EXPECT_TRUE(platform::Operations::Invoke(s, "Say", std::string("baa")));
    EXPECT_FALSE(platform::Operations::Invoke(o, "Fly"));
    EXPECT_EQ(s.shorn, 1);
    EXPECT_EQ(s.said, "baa");
}

}  // namespace

namespace {

struct LateSystem : platform::WorldSystem {
    explicit LateSystem(platform::World&) {}
    int inputs = 0;
    void SampleInput(platform::World&) override { ++inputs; }
};
struct EagerSystem : platform::WorldSystem {
    explicit EagerSystem(platform::World&) {}
    // GetSystem creates the system on first use, so this adds to the world's systems while the
    // world is running a phase over them.
    void DispatchPointer(platform::World& w) override { w.GetSystem<LateSystem>(); }
};

TEST(WorldSystemTest, SystemCreatedDuringAPhaseJoinsWithoutBreakingTheLoop) {
    platform::World world;
    world.GetSystem<EagerSystem>();
    // The late system is created during the first frame and samples input in the second and third,
    // which makes 2 of 3.
    world.StepFrames(3, 0.02f);
    ASSERT_NE(world.FindSystem<LateSystem>(), nullptr);
    EXPECT_EQ(world.FindSystem<LateSystem>()->inputs, 2);
}

}  // namespace
