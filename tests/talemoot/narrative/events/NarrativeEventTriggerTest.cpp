#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "talemoot/narrative/actors/Region.h"
#include "talemoot/narrative/events/OrvNarrativeGroup.h"
#include "talemoot/narrative/services/NarrativeControls.h"
#include "tests/talemoot/narrative/fixtures/NarrativeScene.h"

namespace Talemoot {
namespace {

using fixtures::NarrativeScene;

// One way of triggering: how the scene is set up for the event, and what one trigger does.
struct TriggerCase {
    const char* name;
    NarrativeEventType type;
    // Points the event at its source (the target object or actor definition).
    std::function<void(NarrativeScene&, NarrativeEvent&)> aim;
    // Does what triggers the event once, with the event idle.
    std::function<void(NarrativeScene&)> fire;
    friend void PrintTo(const TriggerCase& c, std::ostream* os) { *os << c.name; }
};

// The scene's fixed cast: an npc two units ahead of the player's start, a region and a manual
// event whose end the AfterEvent case follows.
class TriggerScene : public NarrativeScene {
public:
    Actor* npc = nullptr;
    Region* region = nullptr;
    NarrativeEvent* before = nullptr;

    TriggerScene() {
        world.CreateObject("Controls").AddComponent<NarrativeControls>();
        npc = &MakeActor("Npc", npc_data, {0, 0, 5});
        region = &world.CreateObject("Region").AddComponent<Region>();
        before = &Bare("Before", NarrativeEventType::Manual, [](NarrativeEvent& e) { e.trigger_limit = 0; });
    }

    void WalkTo(float z) {
        player->transform().SetPosition({0, 0, z});
        Frames();
    }
};

void AimAtNpc(NarrativeScene& s, NarrativeEvent& e) { e.trigger_target = &static_cast<TriggerScene&>(s).npc->gameObject(); }
void AimAtRegion(NarrativeScene& s, NarrativeEvent& e) { e.trigger_target = &static_cast<TriggerScene&>(s).region->gameObject(); }

const TriggerCase kCases[] = {
    {"Manual", NarrativeEventType::Manual, {}, [](NarrativeScene& s) { NarrativeEvent::Get("e")->TriggerIfConditionsMet(s.player); }},
    {"AutoTrigger", NarrativeEventType::AutoTrigger, {}, [](NarrativeScene& s) { s.Frames(); }},
    {"InteractActor", NarrativeEventType::InteractActor, AimAtNpc,
     [](NarrativeScene& s) {
         auto& t = static_cast<TriggerScene&>(s);
         t.WalkTo(4);   // within 2 of the npc
         t.input().TapKey(32);
         t.Frames();
         t.WalkTo(0);
     }},
    {"InteractActorByDefinition", NarrativeEventType::InteractActor,
     [](NarrativeScene& s, NarrativeEvent& e) { e.trigger_actor = s.npc_data; },
     [](NarrativeScene& s) {
         auto& t = static_cast<TriggerScene&>(s);
         t.WalkTo(4);
         t.input().TapKey(32);
         t.Frames();
         t.WalkTo(0);
     }},
    {"NearActor", NarrativeEventType::NearActor, AimAtNpc,
     [](NarrativeScene& s) {
         auto& t = static_cast<TriggerScene&>(s);
         t.WalkTo(4);
         t.WalkTo(0);
     }},
    {"EnterRegion", NarrativeEventType::EnterRegion, AimAtRegion,
     [](NarrativeScene& s) {
         auto& t = static_cast<TriggerScene&>(s);
         t.region->EnterActor(t.player);
         t.region->ExitActor(t.player);
     }},
    {"LeaveRegion", NarrativeEventType::LeaveRegion, AimAtRegion,
     [](NarrativeScene& s) {
         auto& t = static_cast<TriggerScene&>(s);
         t.region->EnterActor(t.player);
         t.region->ExitActor(t.player);
     }},
    {"AfterEvent", NarrativeEventType::AfterEvent,
     [](NarrativeScene& s, NarrativeEvent& e) { e.trigger_target = &static_cast<TriggerScene&>(s).before->gameObject(); },
     [](NarrativeScene& s) {
         static_cast<TriggerScene&>(s).before->Trigger(s.player);
         s.RunOut();
     }},
};

class NarrativeEventTrigger : public ::testing::TestWithParam<TriggerCase> {};

// Each way of triggering starts the event, and the limit caps the starts: a limit of 2 lets two
// of three triggers through, a limit of 0 lets all three through.
TEST_P(NarrativeEventTrigger, StartsTheEventWithinItsLimit) {
    for (int limit : {2, 0}) {
        SCOPED_TRACE(limit);
        TriggerScene scene;
        const TriggerCase& c = GetParam();
        NarrativeEvent& event = scene.Finish(scene.EventObject("Event"), c.type, [&](NarrativeEvent& e) {
            e.event_id = "e";
            e.trigger_limit = limit;
            if (c.aim) c.aim(scene, e);
        });
        scene.Frames();
        for (int i = 0; i < 3; ++i) {
            c.fire(scene);
            scene.RunOut();
        }
        const int expected = limit == 0 ? 3 : 2;
        if (c.type == NarrativeEventType::AutoTrigger && limit == 0) {
            EXPECT_GE(event.GetTriggerCount(), 3);   // it starts again whenever the manager is idle
        } else {
            EXPECT_EQ(event.GetTriggerCount(), expected);
        }
        EXPECT_EQ(NarrativeData::Get()->GetTriggerCount("e"), event.GetTriggerCount());
        EXPECT_EQ(event.GetLastTriggerer(), scene.player);
    }
}

INSTANTIATE_TEST_SUITE_P(Types, NarrativeEventTrigger, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NarrativeEventTriggers, AtStartRunsOnceAtTheFirstFrame) {
    NarrativeScene scene;
    NarrativeEvent& event = scene.Bare("Intro", NarrativeEventType::AtStart, [](NarrativeEvent& e) { e.trigger_limit = 0; });
    scene.Frames(20);
    EXPECT_EQ(event.GetTriggerCount(), 1);
}

// The saved count outlives the event's object: a new copy of a used-up event never starts; a
// blank id counts in memory only, so each new copy starts once.
TEST(NarrativeEventTriggers, SavedCountKeepsTheLimitAcrossNewObjects) {
    NarrativeScene scene;
    for (const char* id : {"met", ""}) {
        SCOPED_TRACE(id);
        for (int copy = 0; copy < 2; ++copy) {
            platform::SceneObject& object = scene.EventObject("Copy");
            NarrativeEvent& event = scene.Finish(object, NarrativeEventType::Manual, [&](NarrativeEvent& e) { e.event_id = id; });
            event.TriggerIfConditionsMet(scene.player);
            scene.RunOut();
            const bool blank = std::string(id).empty();
            EXPECT_EQ(event.GetTriggerCount(), (copy == 0 || blank) ? 1 : 0);
            scene.world.Destroy(object);
            scene.Frames();
        }
    }
}

TEST(NarrativeEventTriggers, ConditionsAndTheOwnActiveFlagGateTheEvent) {
    NarrativeScene scene;
    platform::SceneObject& group = scene.world.CreateObject("Group");
    auto& group_condition = group.AddComponent<fixtures::FakeCondition>();
    group.AddComponent<OrvNarrativeGroup>();
    platform::SceneObject& hidden_branch = scene.world.CreateObject("Branch", &group);
    hidden_branch.SetActive(false);
    platform::SceneObject& object = scene.EventObject("Event", &hidden_branch);
    auto& own = object.AddComponent<fixtures::FakeCondition>();
    auto& disabled = object.AddComponent<fixtures::FakeCondition>();
    disabled.result = false;
    disabled.SetEnabled(false);
    NarrativeEvent& event = scene.Finish(object, NarrativeEventType::Manual, [](NarrativeEvent& e) { e.trigger_limit = 0; });
    hidden_branch.SetActive(true);   // the event below the group is created only now

    EXPECT_TRUE(event.AreConditionsMet(scene.player));
    EXPECT_EQ(disabled.tests, 0);
    group_condition.result = false;   // the group's condition binds an event created after the group
    EXPECT_FALSE(event.AreConditionsMet(scene.player));
    group_condition.result = true;
    own.result = false;
    EXPECT_FALSE(event.AreConditionsMet(scene.player));
    const int asked = group_condition.tests;
    event.AreConditionsMet(scene.player);
    EXPECT_EQ(group_condition.tests, asked + 1);   // every condition is asked, also after one failed
    own.result = true;
    object.SetActive(false);
    EXPECT_FALSE(event.AreConditionsMet(scene.player));
}

}  // namespace
}  // namespace Talemoot

namespace Talemoot {
namespace {

// Lines are the direct children with an effect or a message; choices are numbered in component
// order; a choice's own conditions are all it answers to, enabled or not.
TEST(NarrativeEventLines, AreBuiltFromTheDirectChildren) {
    NarrativeScene scene;
    platform::SceneObject& object = scene.EventObject("Event");
    scene.world.CreateObject("OnlyCondition", &object).AddComponent<fixtures::FakeCondition>();
    platform::SceneObject& effect_only = scene.world.CreateObject("EffectOnly", &object);
    effect_only.AddComponent<fixtures::FakeEffect>();
    DialogueMessage& message = scene.Line(object, "Pick one");
    scene.Line(message.gameObject(), "too deep");
    auto& first = message.gameObject().AddComponent<DialogueChoice>();
    auto& second = message.gameObject().AddComponent<DialogueChoice>();
    auto& gate = message.gameObject().AddComponent<fixtures::FakeCondition>();
    NarrativeEvent& event = scene.Finish(object, NarrativeEventType::Manual);

    const auto& lines = event.GetLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]->dialogue.get(), nullptr);
    EXPECT_EQ(lines[0]->effects.size(), 1u);
    EXPECT_EQ(lines[1]->dialogue.get(), &message);
    EXPECT_EQ(lines[1]->GetChoice(1), &second);
    EXPECT_EQ(lines[1]->GetChoice(2), nullptr);
    EXPECT_EQ(first.choice_index, 0);
    EXPECT_EQ(second.choice_index, 1);
    gate.result = false;
    gate.SetEnabled(false);
    EXPECT_TRUE(lines[1]->AreConditionsMet(nullptr));   // the line skips a disabled condition
    EXPECT_FALSE(first.AreConditionsMet(nullptr));      // the choice does not
}

}  // namespace
}  // namespace Talemoot
