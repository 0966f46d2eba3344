#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerDriver.h"
#include "platform/ui/RectTransform.h"
#include "talemoot/narrative/services/NarrativeControls.h"
#include "tests/talemoot/narrative/fixtures/NarrativeScene.h"

namespace Talemoot {
namespace {

using fixtures::NarrativeScene;

// Two npcs ahead of the player and the narrative controls; counts of each npc's notifications.
class ActorScene : public NarrativeScene {
public:
    Actor* wren = nullptr;
    Actor* ash = nullptr;
    int wren_near = 0, wren_talks = 0, ash_talks = 0;

    ActorScene() {
        world.CreateObject("Controls").AddComponent<NarrativeControls>();
        wren = &MakeActor("Wren", npc_data, {0, 0, 5});
        ash = &MakeActor("Ash", Definition("ash", "Ash", false), {1, 0, 5});
        wren->onNear.AddListener([this](Actor* p) { wren_near += p == player; });
        wren->onInteract.AddListener([this](Actor* p) { wren_talks += p == player; });
        ash->onInteract.AddListener([this](Actor* p) { ash_talks += p == player; });
        Frames();
    }

    void WalkTo(float z) {
        player->transform().SetPosition({0, 0, z});
        Frames();
    }
    void Talk() {
        input().TapKey(32);
        Frames(2);   // down, then up again
    }
};

TEST(ActorTest, ThePlayerIsNearStrictlyWithinTheRangeAndOncePerApproach) {
    ActorScene scene;
    scene.WalkTo(3);   // exactly 2 from Wren
    EXPECT_EQ(scene.wren_near, 0);
    scene.WalkTo(3.01f);
    EXPECT_EQ(scene.wren_near, 1);
    scene.WalkTo(3.5f);
    EXPECT_EQ(scene.wren_near, 1);
    scene.WalkTo(0);
    scene.WalkTo(4);
    EXPECT_EQ(scene.wren_near, 2);
}

TEST(ActorTest, OneTalkPressReachesEveryActorInRange) {
    ActorScene scene;
    scene.WalkTo(4.5f);
    scene.Talk();
    EXPECT_EQ(scene.wren_talks, 1);
    EXPECT_EQ(scene.ash_talks, 1);

    scene.ash->auto_interact_enabled = false;   // ignores the talk input, still answers Interact
    scene.Talk();
    EXPECT_EQ(scene.ash_talks, 1);
    scene.ash->Interact(scene.player);
    EXPECT_EQ(scene.ash_talks, 2);

    scene.manager->StartEvent(&scene.Bare("Busy"));   // nobody reacts while an event runs
    scene.Talk();
    EXPECT_EQ(scene.wren_talks, 2);
}

// A click on the interface near an actor is no talk; the same click beside the interface is.
TEST(ActorTest, AMouseTalkOverTheInterfaceIsIgnored) {
    ActorScene scene;
    platform::SceneObject& canvas_object = scene.world.CreateObject("Canvas");
    canvas_object.AddComponent<platform::RectTransform>();
    canvas_object.AddComponent<platform::Canvas>().renderMode = platform::RenderMode::ScreenSpaceOverlay;
    platform::SceneObject& button = scene.world.CreateObject("Button", &canvas_object);
    button.AddComponent<platform::RectTransform>();
    button.AddComponent<platform::Image>();
    platform::EventSystem::current();
    scene.WalkTo(4);

    platform::PointerDriver pointer(scene.world, NarrativeScene::kFrame);
    pointer.Click(button);
    EXPECT_EQ(scene.wren_talks, 0);
    pointer.MoveTo(platform::Vector2(1, 1)).Press().Release();
    EXPECT_EQ(scene.wren_talks, 1);
}

TEST(ActorTest, DestroyedActorsLeaveTheRegistry) {
    ActorScene scene;
    ASSERT_EQ(Actor::GetPlayerActor(), scene.player);
    EXPECT_EQ(Actor::GetAll().size(), 3u);
    EXPECT_EQ(Actor::GetNearest({0, 0, 5.2f}, 3), scene.wren);
    scene.world.Destroy(scene.wren->gameObject());
    EXPECT_EQ(Actor::GetNearest({0, 0, 5.2f}, 3), scene.ash);   // gone from the destroy call on
    EXPECT_EQ(Actor::Get(scene.npc_data.get()), nullptr);
    scene.world.Destroy(scene.player->gameObject());
    scene.Frames();
    EXPECT_EQ(Actor::GetPlayerActor(), nullptr);
    EXPECT_EQ(Actor::GetAll(), std::vector<Actor*>{scene.ash});
    scene.Talk();   // the controls hold no call to the destroyed actors
}

TEST(ActorTest, EventsOfADefinitionWireToItsActorsOnce) {
    ActorScene scene;
    // Created after the actors' first frame: the event wires itself to them at its own.
    NarrativeEvent& event = scene.Bare("Greet", NarrativeEventType::InteractActor, [&](NarrativeEvent& e) {
        e.trigger_actor = scene.npc_data;
        e.trigger_limit = 0;
    });
    scene.Frames();
    Actor& twin = scene.MakeActor("Twin", scene.npc_data, {-1, 0, 5});
    scene.Frames();
    EXPECT_EQ(scene.wren->events_list.size(), 1u);
    EXPECT_EQ(twin.events_list.size(), 1u);
    std::vector<Actor*> starts;
    scene.manager->onEventStart.Add([&](NarrativeEvent*) { starts.push_back(event.GetLastTriggerer()); });
    scene.WalkTo(4.5f);
    twin.Interact(scene.player);
    scene.RunOut();
    scene.wren->Interact(scene.player);
    scene.RunOut();
    EXPECT_EQ(starts, (std::vector<Actor*>{scene.player, scene.player}));
    EXPECT_TRUE(scene.wren->HasEvents(scene.player));
}

}  // namespace
}  // namespace Talemoot

namespace Talemoot {
namespace {

// Each actor of a definition creates its own copy of the definition's dialogue object (authors:
// two actors of one definition duplicate its events).
TEST(ActorDialogueTest, EveryActorOfADefinitionCreatesItsDialogue) {
    fixtures::NarrativeScene scene;
    auto tpl = std::make_shared<platform::Template>();
    tpl->root.name = "WrenDialogue";
    auto data = fixtures::NarrativeScene::Definition("wren", "Wren", false);
    data->load_dialogue = tpl;
    for (auto definition : {data, data, std::shared_ptr<ActorData>()}) {
        platform::SceneObject& object = scene.world.CreateObject("Actor");
        object.SetActive(false);   // the definition is set before the actor is created
        object.AddComponent<Actor>().data = definition;
        object.SetActive(true);
    }
    int copies = 0;
    for (platform::SceneObject* root : scene.world.roots()) copies += root->name == "WrenDialogue";
    EXPECT_EQ(copies, 2);
}

// Listeners hold their events weakly: sources that outlive an event never call into it.
TEST(ActorDialogueTest, DestroyedEventsAreNotCalledBySourcesThatOutliveThem) {
    fixtures::NarrativeScene scene;
    Actor& npc = scene.MakeActor("Npc", scene.npc_data, {0, 0, 1});
    NarrativeEvent& before = scene.Bare("Before", NarrativeEventType::Manual, [](NarrativeEvent& e) { e.trigger_limit = 0; });
    scene.Bare("Talk", NarrativeEventType::InteractActor, [&](NarrativeEvent& e) { e.trigger_target = &npc.gameObject(); });
    scene.Bare("After", NarrativeEventType::AfterEvent, [&](NarrativeEvent& e) { e.trigger_target = &before.gameObject(); });
    scene.Frames();
    for (NarrativeEvent* event : NarrativeEvent::GetAll()) {
        if (event != &before) scene.world.Destroy(event->gameObject());
    }
    scene.Frames();
    npc.Interact(scene.player);
    before.Trigger(scene.player);
    scene.RunOut();
    EXPECT_EQ(before.GetTriggerCount(), 1);
    EXPECT_EQ(NarrativeEvent::GetAll(), std::vector<NarrativeEvent*>{&before});
}

}  // namespace
}  // namespace Talemoot
