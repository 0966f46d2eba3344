/*
 * Places one station of each kind out of the camera's reach, lets the render pass put them to
 * sleep, and compares their counters before and after a stretch of game time. The camera is then
 * moved next to them and the counters must run again without catching up. A table of functions
 * hides the differences between the stations, so the same loops build, start and read them all.
 * The order matters: the resting values are read after the pass has had time to act, and before
 * the long wait.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Template.h"
#include "tests/tillora/world/fixtures/GroveWorld.h"
#include "tests/tillora/world/fixtures/WorldFakes.h"
#include "tillora/core/render/TheRender.h"
#include "tillora/world/items/ItemProvider.h"
#include "tillora/world/regrowth/Spawner.h"
#include "tillora/world/stations/Firepit.h"
#include "tillora/world/stations/Furnace.h"

namespace Tillora {
namespace {

using platform::SceneObject;
using platform::Vector3;

// The stations that count game time frame by frame stand still while the optimiser has them
// switched off for distance, and go on from where they stood once near again: a far fire keeps
// its fuel, a far furnace its batch, a far bush its regrowth and a far spawner its timer.
TEST(FarObjectFreeze, CountersOfFarStationsStandStillUntilTheCameraComesNear) {
    fixtures::GroveWorld w;
    w.AddScene("Grove");
    fixtures::FakeCamera camera;   // the pass centres 10 units ahead of the target
    w.g.settings->optim_turn_off_gameobjects = false;
    w.Start("Grove");
    // One row of the table: add puts the component on the template before it is instantiated,
    // start gives the live object something to count, and read returns the counter to compare.
    struct Kind {
        const char* name;
        std::function<void(platform::TemplateNode&)> add;
        std::function<void(SceneObject&)> start;
        std::function<float(const SceneObject&)> read;
    };
    const auto pinecone = w.pinecone;
    const std::vector<Kind> kinds{
        {"fire pit", [](platform::TemplateNode& n) { n.With<Firepit>(); },
         [](SceneObject& o) { o.GetComponent<Firepit>()->AddFuel(10); },
         [](const SceneObject& o) { return o.GetComponent<Firepit>()->fuel; }},
        {"furnace", [](platform::TemplateNode& n) { n.With<Furnace>(); },
         [pinecone](SceneObject& o) { o.GetComponent<Furnace>()->PutItem(*pinecone, *pinecone, 100, 1); },
         [](const SceneObject& o) { return o.GetComponent<Furnace>()->timer; }},
        {"item provider",
         [](platform::TemplateNode& n) {
             n.With<ItemProvider>([](ItemProvider& p, platform::BuildContext&) {
                 // An empty provider has something to regrow, and a spawn time of 100 keeps the
                 // progress from completing and starting over during the test.
                 p.nb_item = 0;
                 p.item_spawn_time = 100;
             });
         },
         [](SceneObject&) {}, [](const SceneObject& o) { return o.GetComponent<ItemProvider>()->item_progress; }},
        {"spawner",
         [](platform::TemplateNode& n) {
             // With an interval of 100 the timer cannot reach its end and restart within the few
             // hours run here, which would spoil the comparison.
             n.With<Spawner>([](Spawner& s, platform::BuildContext&) { s.spawn_interval = 100; });
         },
         [](SceneObject&) {}, [](const SceneObject& o) { return o.GetComponent<Spawner>()->spawn_timer; }},
    };
    std::vector<SceneObject*> placed;
    for (size_t i = 0; i < kinds.size(); ++i) {
        platform::Template tpl;
        tpl.root.name = kinds[i].name;
        // The uids run from "far-0" to "far-3", so stations that store state under their uid do
        // not share an entry.
        const std::string uid = "far-" + std::to_string(i);
        tpl.root.With<UniqueID>([uid](UniqueID& id, platform::BuildContext&) { id.unique_id = uid; });
        tpl.root.With<Selectable>([](Selectable& s, platform::BuildContext&) { s.active_range = 20; });
        kinds[i].add(tpl.root);
        // The stations stand at x = 0, 3, 6 and 9 with z = 60. From a centre at z = 10 they are at
        // least 50 away, well beyond the active range of 20.
        placed.push_back(&w.g.world.Instantiate(tpl, Vector3(3.f * static_cast<float>(i), 0, 60),
                                                platform::Quaternion::identity));
    }
    w.g.world.CreateObject("Render").AddComponent<TheRender>();
    w.g.Run(0.04f);
    for (size_t i = 0; i < kinds.size(); ++i) kinds[i].start(*placed[i]);
    // Counters may still move until the pass switches the stations off, so the baseline is read
    // after this run and not taken from the starting values.
    w.g.Run(1);

    std::vector<float> asleep;
    for (size_t i = 0; i < kinds.size(); ++i) {
        EXPECT_FALSE(placed[i]->GetComponent<Selectable>()->IsActive()) << kinds[i].name;
        asleep.push_back(kinds[i].read(*placed[i]));
    }
    w.g.Run(2);   // two game hours
    for (size_t i = 0; i < kinds.size(); ++i) {
        // Exact equality is intended for these floats: a sleeping station must not tick even once.
        EXPECT_EQ(kinds[i].read(*placed[i]), asleep[i]) << kinds[i].name << " stands still while far";
    }

    // The centre moves to z = 60, which leaves the stations 0, 3, 6 and 9 units away, all within
    // 20.
    camera.target = {0, 0, 50};
    w.g.Run(1.5f);
    for (size_t i = 0; i < kinds.size(); ++i) {
        EXPECT_TRUE(placed[i]->GetComponent<Selectable>()->IsActive()) << kinds[i].name;
        EXPECT_NE(kinds[i].read(*placed[i]), asleep[i]) << kinds[i].name << " goes on once near";
        // The absolute difference serves counters that fall, like fuel, and those that rise, like
        // the spawner's timer. The bound is the 1.5 hours just run plus a little slack; a timer
        // that also made up the two slept hours would be off by about 3.5.
        EXPECT_LT(std::abs(kinds[i].read(*placed[i]) - asleep[i]), 1.6f) << kinds[i].name << " makes nothing up";
    }
}

}  // namespace
}  // namespace Tillora
