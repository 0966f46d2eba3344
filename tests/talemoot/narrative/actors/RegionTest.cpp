/*
 * Checks a trigger region through the physics: actors are moved by position, frames are run, and
 * the region's count, its activation and a log of its notifications are compared with what is
 * expected. RegionScene builds the region and records what it raises; an actor gets its body and
 * collider from Walker, so that call comes before Place can bring it in. The tests go from bounds
 * and lookup to several players at once, actors that vanish inside, an exit without entry and an
 * event started by entering.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "talemoot/narrative/actors/Region.h"
#include "tests/talemoot/narrative/fixtures/NarrativeScene.h"

namespace Talemoot {
namespace {

using fixtures::NarrativeScene;

// A 4 x 4 x 4 trigger region at (10, 0, 0) and actors that walk in and out of it as kinematic
// bodies; the region's notifications go to one log ("enter Player", "exit Player").
class RegionScene : public NarrativeScene {
public:
    // Borrowed: the component belongs to its object in the world, so the pointer is good while
    // that object lives.
    Region* region = nullptr;
    std::vector<std::string> log;

    RegionScene() {
        platform::SceneObject& object = world.CreateObject("Region");
        object.transform().SetPosition({10, 0, 0});
        auto& box = object.AddComponent<platform::BoxCollider>();
        box.isTrigger = true;
        box.size = {4, 4, 4};
        region = &object.AddComponent<Region>();
        region->region_id = "camp";
        region->onEnterRegion.AddListener([this](Actor* a) { log.push_back("enter " + (a ? a->name() : "?")); });
        region->onExitRegion.AddListener([this](Actor* a) { log.push_back("exit " + (a ? a->name() : "?")); });
        Walker(*player);
    }
    // The log goes before the scene, whose teardown takes the actors out of the region.
    ~RegionScene() {
        region->onEnterRegion.RemoveAllListeners();
        region->onExitRegion.RemoveAllListeners();
    }

    // Kinematic and without gravity, so an actor stays where Place puts it. With a radius of 0.5,
    // one at x = 11 spans 10.5 to 11.5, wholly within the region's 8 to 12.
    Actor& Walker(Actor& actor) {
        auto& body = actor.gameObject().AddComponent<platform::Rigidbody>();
        body.isKinematic = true;
        body.useGravity = false;
        actor.gameObject().AddComponent<platform::SphereCollider>().radius = 0.5f;
        return actor;
    }

    void Place(Actor& actor, float x) {
        actor.transform().SetPosition({x, 0, 0});
        // The overlap is found while frames run; without them the count and the log would be read
        // before the move had any effect.
        Frames();
    }
};

TEST(RegionTest, BoundsAreTakenAtCreationAndInsideIsStrict) {
    RegionScene scene;
    EXPECT_TRUE(scene.region->IsInside({10, 0, 0}));
    // The box is 4 wide around x = 10 and spans 8 to 12, so 12 lies on the face and the strict
    // test rejects it.
    EXPECT_FALSE(scene.region->IsInside({12, 0, 0}));   // on the face
    // Height is ignored here, so y = 50 does not matter; z = 1.9 is just within the half size of
    // 2.
    EXPECT_TRUE(scene.region->IsInsideXZ({10, 50, 1.9f}));
    EXPECT_FALSE(scene.region->IsInsideXY({10, 0, 50}) && scene.region->IsInside({10, 0, 50}));
    for (int i = 0; i < 50; ++i) EXPECT_TRUE(scene.region->bounds.Contains(scene.region->PickRandomPosition()));
    EXPECT_EQ(Region::Get("camp"), scene.region);
    // The search distance is strict as well: from x = 0 the region is 10 away and not found, from
    // x = 1 it is 9 away and found.
    EXPECT_EQ(Region::GetNearest({0, 0, 0}, 10.0f), nullptr);   // exactly 10 away
    EXPECT_EQ(Region::GetNearest({1, 0, 0}, 10.0f), scene.region);
}

TEST(RegionTest, CountsPlayersInAndRaisesExitWhenTheLastLeaves) {
    RegionScene scene;
    Actor& npc = scene.Walker(scene.MakeActor("Npc", scene.npc_data, {0, 0, 0}));
    Actor& second = scene.Walker(scene.MakeActor("Second", scene.player_data, {0, 0, 0}));
    scene.Place(npc, 10);   // only players count
    EXPECT_EQ(scene.region->nb_in_region, 0);
    scene.Place(*scene.player, 10);
    scene.Place(second, 11);
    EXPECT_EQ(scene.region->nb_in_region, 2);
    EXPECT_TRUE(scene.region->IsActivated());
    // The second player still stands at 11, so this departure adds no exit to the log.
    scene.Place(*scene.player, 0);
    EXPECT_EQ(scene.log, (std::vector<std::string>{"enter Player", "enter Second"}));
    scene.Place(second, 0);
    EXPECT_EQ(scene.log.back(), "exit Second");
    EXPECT_EQ(scene.region->nb_in_region, 0);
    EXPECT_FALSE(scene.region->IsActivated());
}

// The physics gives no exit for an actor that is destroyed or hidden inside: the region still
// counts it as gone, raises its exit, and the next entry counts again.
TEST(RegionTest, AnActorDestroyedOrHiddenInsideCountsAsGone) {
    RegionScene scene;
    Actor& visitor = scene.Walker(scene.MakeActor("Visitor", scene.player_data, {0, 0, 0}));
    scene.Place(visitor, 10);
    ASSERT_EQ(scene.region->nb_in_region, 1);
    scene.world.Destroy(visitor.gameObject());
    scene.Frames();
    EXPECT_EQ(scene.region->nb_in_region, 0);
    EXPECT_FALSE(scene.region->IsActivated());
    EXPECT_EQ(scene.log, (std::vector<std::string>{"enter Visitor", "exit Visitor"}));

    scene.Place(*scene.player, 10);
    EXPECT_EQ(scene.log.back(), "enter Player");
    // No frame runs before the next check: the deactivation itself has to raise the exit.
    scene.player->gameObject().SetActive(false);
    EXPECT_EQ(scene.region->nb_in_region, 0);
    EXPECT_EQ(scene.log.back(), "exit Player");
    scene.player->gameObject().SetActive(true);
    scene.Frames(2);
    EXPECT_EQ(scene.region->nb_in_region, 1);
    EXPECT_EQ(scene.log.back(), "enter Player");
}

TEST(RegionTest, AnExitWithoutEntryLeavesTheCountAlone) {
    RegionScene scene;
    // The count stays at 0 instead of going to -1, which would make the next entry bring it to 0
    // and not to 1.
    scene.region->ExitActor(scene.player);
    EXPECT_EQ(scene.region->nb_in_region, 0);
    scene.Place(*scene.player, 10);
    EXPECT_EQ(scene.region->nb_in_region, 1);
    EXPECT_EQ(scene.log, std::vector<std::string>{"enter Player"});
}

TEST(RegionTest, EnteringTriggersTheRegionsEventWhenItsConditionsHold) {
    RegionScene scene;
    NarrativeEvent& event = scene.Bare("Camp", NarrativeEventType::Manual, [](NarrativeEvent& e) { e.trigger_limit = 0; });
    scene.region->trigger_event = &event;
    scene.Place(*scene.player, 10);
    scene.RunOut();
    EXPECT_EQ(event.GetTriggerCount(), 1);
    EXPECT_EQ(event.GetLastTriggerer(), scene.player);
}

}  // namespace
}  // namespace Talemoot
