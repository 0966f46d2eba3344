/*
 * Runs a two-line conversation through the narrative manager and checks when the bubble appears,
 * whom it follows and when it hides, once for each dialogue type. Two actors share one definition,
 * so the speaker's data alone does not say where the bubble belongs. SetUp builds the actors and
 * the bubble and runs frames before each test starts the event from Talk.
 */
#include <gtest/gtest.h>

#include "talemoot/display/dialogue/ChatBubbleFX.h"
#include "tests/talemoot/display/fixtures/DisplayScene.h"

namespace Talemoot {

// The dialogue type by name in the tests' names and messages.
void PrintTo(DialogueMessageType type, std::ostream* os) {
    *os << (type == DialogueMessageType::InGame ? "InGame" : "DialoguePanel");
}

namespace {

using fixtures::DisplayScene;

// The bubble from the game's template over the speaker nearest the player, for messages of
// both dialogue types.
class ChatBubble : public ::testing::TestWithParam<DialogueMessageType> {
protected:
    DisplayScene scene;
    ChatBubbleFX* bubble = nullptr;
    Actor* near_npc = nullptr;

    void SetUp() override {
        scene.npc_data->show_bubble = true;
        scene.npc_data->bubble_offset = {0, 2, 0};
        scene.npc_data->bubble_size = 1.5f;
        scene.MakeActor("Far", scene.npc_data, {9, 0, 0});
        near_npc = &scene.MakeActor("Near", scene.npc_data, {3, 0, 0});
        bubble = scene.world.Instantiate(*scene.catalogue.Template("templates/talemoot/ChatBubble.json"))
                     .GetComponent<ChatBubbleFX>();
        scene.Frames();
    }

    // Builds the two-line event of the tested dialogue type; being manual, it waits for
    // StartEvent. At 0.1 s a frame each line's 1 s spans about ten frames, more than the tests run
    // during a line, so a line ends only when a test stops it.
    NarrativeEvent& Talk() {
        platform::SceneObject& object = scene.EventObject("Talk");
        scene.Line(object, "Hello").duration = 1;
        scene.Line(object, "Bye").duration = 1;
        return scene.Finish(object, NarrativeEventType::Manual,
                            [type = GetParam()](NarrativeEvent& e) { e.dialogue_type = type; });
    }
};

TEST_P(ChatBubble, FollowsTheNearestSpeakerAndEndsWithTheMessages) {
    ASSERT_NE(bubble, nullptr);
    EXPECT_FALSE(bubble->gameObject().activeSelf()) << "hidden until a message";
    scene.manager->StartEvent(&Talk());
    scene.Frames();
    ASSERT_TRUE(bubble->gameObject().activeSelf());
    EXPECT_EQ(bubble->target.get(), &near_npc->gameObject());
    // The actor's place plus the definition's offset: (3, 0, 0) + (0, 2, 0).
    EXPECT_EQ(bubble->transform().position(), platform::Vector3(3, 2, 0));
    EXPECT_EQ(bubble->transform().localScale(), platform::Vector3(1.5f, 1.5f, 1.5f));

    near_npc->transform().SetPosition({4, 0, 1});
    scene.Frames();
    EXPECT_EQ(bubble->transform().position(), platform::Vector3(4, 2, 1));

    scene.manager->StopDialogue();   // the next message follows within the bubble's 0.1 s
    scene.Frames(2);
    EXPECT_TRUE(bubble->gameObject().activeSelf());
    EXPECT_EQ(scene.ShownText(), "Bye");
    scene.manager->StopEvent();
    // Three frames make 0.3 s, enough to outlast the 0.1 s the bubble waits for another message.
    scene.Frames(3);
    EXPECT_FALSE(bubble->gameObject().activeSelf());
}

// A speaker destroyed while it speaks takes the bubble away at once.
TEST_P(ChatBubble, EndsWhenTheSpeakerGoes) {
    scene.manager->StartEvent(&Talk());
    scene.Frames();
    ASSERT_TRUE(bubble->gameObject().activeSelf());
    scene.world.Destroy(near_npc->gameObject());
    // The line still has most of its second left, so the hiding comes from the lost speaker. The
    // far actor of the same definition does not take over as target.
    scene.Frames(2);
    EXPECT_FALSE(bubble->gameObject().activeSelf());
    EXPECT_EQ(bubble->target.get(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Types, ChatBubble,
                         ::testing::Values(DialogueMessageType::DialoguePanel, DialogueMessageType::InGame),
                         [](const auto& info) { return ::testing::PrintToString(info.param); });

}  // namespace
}  // namespace Talemoot
