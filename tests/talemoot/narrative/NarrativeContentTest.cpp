/*
 * Instantiates an event template from the test content and drives it through its whole course:
 * blocked, allowed by a custom value, triggered, then judged by what its effects changed in the
 * saved data, the scene and the manager.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/content/ContentCatalogue.h"
#include "platform/core/World.h"
#include "talemoot/narrative/NarrativeContent.h"
#include "talemoot/narrative/events/NarrativeEvent.h"
#include "talemoot/narrative/manager/NarrativeManager.h"
#include "talemoot/narrative/save/NarrativeData.h"
#include "tests/talemoot/narrative/fixtures/NarrativeFolder.h"

namespace Talemoot {
namespace {

// A template carries conditions and effects by their registered names and field names.
TEST(NarrativeContentTest, TemplatesCarryConditionsAndEffects) {
    // Comes before the template is used, because its conditions and effects are found by
    // registered name.
    RegisterNarrativeContent();
    fixtures::NarrativeFolder folder;
    platform::ContentCatalogue catalogue{std::string(FARM_SOURCE_DIR) + "/tests/talemoot/narrative/fixtures/content"};
    platform::World world;
    NarrativeManager& manager = world.CreateObject("Narrative").AddComponent<NarrativeManager>();
    platform::SceneObject& gate = world.Instantiate(*catalogue.Template("templates/GateEvent.json"));
    world.Step(0.1f);
    NarrativeEvent* event = NarrativeEvent::Get("gate");
    ASSERT_NE(event, nullptr);
    EXPECT_FALSE(event->AreConditionsMet(nullptr));
    // The condition reads this value: unset it fails, at 1 it passes.
    NarrativeData::Get()->SetCustomInt("gates", 1);
    ASSERT_TRUE(event->AreConditionsMet(nullptr));
    event->Trigger(nullptr);
    // The effects run over the following steps, so their results are read only after these.
    world.StepFrames(5, 0.1f);
    EXPECT_EQ(NarrativeData::Get()->GetQuestStatus("wood"), 1);
    // Back from 1 to 0, so an effect wrote the same value that the condition reads.
    EXPECT_EQ(NarrativeData::Get()->GetCustomInt("gates"), 0);
    EXPECT_FALSE(gate.transform().Find("Door")->gameObject().activeSelf());
    EXPECT_EQ(manager.quest_list.size(), 1u);
}

}  // namespace
}  // namespace Talemoot
