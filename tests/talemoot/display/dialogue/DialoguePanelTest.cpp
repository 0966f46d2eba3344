#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/animation/AnimatorController.h"
#include "platform/render/Texture2D.h"
#include "tests/talemoot/display/fixtures/DisplayScene.h"

namespace Talemoot {
namespace {

using fixtures::DisplayScene;
using fixtures::FakeCondition;
using fixtures::FakeEffect;

constexpr int kTalk = 32, kCancel = 8, kRight = 275;

// A key down for one frame, then up for one.
void Press(DisplayScene& scene, int key) {
    scene.input().HoldKey(key);
    scene.Frames();
    scene.input().ReleaseKey(key);
    scene.Frames();
}

// An event of one line asking a question; the last answer leads to `go_to`.
NarrativeEvent& Ask(DisplayScene& scene, const std::string& question, const std::vector<std::string>& answers,
                    NarrativeEvent* go_to = nullptr) {
    platform::SceneObject& object = scene.EventObject("Ask");
    DialogueMessage& message = scene.Line(object, question);
    DialogueChoice* last = nullptr;
    for (const std::string& answer : answers) {
        last = &message.gameObject().AddComponent<DialogueChoice>();
        last->text = answer;
    }
    if (last) last->go_to = go_to;
    return scene.Finish(object, NarrativeEventType::Manual);
}

// At 10 characters a second and frames of 0.1 s the box types one character a frame, starting
// the frame after the message opens it; the talk key first completes the text, then ends the
// message, and the next line keeps the box open.
TEST(DialoguePanel, TypesTheTextAtItsSpeedAndTheTalkKeyCompletesThenEndsIt) {
    DisplayScene scene;
    scene.Box().type_fx_speed = 10;
    scene.npc_data->portrait = platform::Sprite::Create(std::make_shared<platform::Texture2D>(8, 8, platform::Color::red));
    platform::SceneObject& object = scene.EventObject("Talk");
    scene.Line(object, "Good morning, traveller.");
    scene.Line(object, "Next");
    NarrativeEvent& event = scene.Finish(object, NarrativeEventType::Manual);

    scene.manager->StartEvent(&event);
    scene.Frames();
    ASSERT_TRUE(scene.Box().IsVisible());
    EXPECT_EQ(scene.Typed(), "");
    EXPECT_EQ(scene.Box().title->text, "Wren");
    EXPECT_EQ(scene.Box().portrait->sprite, scene.npc_data->portrait);
    EXPECT_TRUE(scene.Box().portrait->gameObject().activeSelf());
    scene.Frames(4);
    EXPECT_EQ(scene.Typed(), "Good");
    EXPECT_FALSE(scene.Box().IsTextAnimCompleted());

    Press(scene, kTalk);
    EXPECT_EQ(scene.Typed(), "Good morning, traveller.");
    EXPECT_TRUE(scene.Box().IsTextAnimCompleted());
    EXPECT_EQ(scene.ShownText(), "Good morning, traveller.");

    Press(scene, kTalk);
    scene.Frames();
    EXPECT_EQ(scene.ShownText(), "Next");
    EXPECT_TRUE(scene.Box().IsVisible());
    EXPECT_EQ(scene.Typed(), "N");
}

// With typing off, or at 1 character a second or less, the text shows whole and the first talk
// press ends the message; an in-game event shows in the in-game box, not in this one, and the
// talk key ends nothing (the message's duration does).
struct SkipCase {
    const char* name;
    bool type_fx;
    float speed;
    DialogueMessageType event_type;
    bool shown;
    int presses_to_end;   // 0: the talk key never ends it
    friend void PrintTo(const SkipCase& c, std::ostream* os) { *os << c.name; }
};

class DialogueSkip : public ::testing::TestWithParam<SkipCase> {};

TEST_P(DialogueSkip, TheTalkKeyEndsTheMessageAfterTheTypingOrNotAtAll) {
    const SkipCase& c = GetParam();
    DisplayScene scene;
    scene.Box().type_fx = c.type_fx;
    scene.Box().type_fx_speed = c.speed;
    platform::SceneObject& object = scene.EventObject("Talk");
    DialogueMessage& message = scene.Line(object, "A long enough line to be still typing.");
    message.duration = 100;
    NarrativeEvent& event = scene.Finish(object, NarrativeEventType::Manual,
                                         [&](NarrativeEvent& e) { e.dialogue_type = c.event_type; });
    scene.manager->StartEvent(&event);
    scene.Frames();
    EXPECT_EQ(scene.Box().IsVisible(), c.shown);
    for (DialoguePanel* box : scene.world.FindObjectsOfType<DialoguePanel>(true)) {
        if (box->type != DialogueMessageType::InGame) continue;
        EXPECT_EQ(box->IsVisible(), !c.shown) << "the in-game box";
    }
    if (c.shown && c.presses_to_end == 1) {
        EXPECT_EQ(scene.Typed(), message.text);
    }

    for (int press = 1; press <= 3; ++press) {
        Press(scene, kTalk);
        const bool ended = scene.manager->GetCurrentMessage() == nullptr;
        EXPECT_EQ(ended, c.presses_to_end != 0 && press >= c.presses_to_end) << "after press " << press;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DialogueSkip,
    ::testing::Values(SkipCase{"TypingOff", false, 30, DialogueMessageType::DialoguePanel, true, 1},
                      SkipCase{"SpeedOfOne", true, 1, DialogueMessageType::DialoguePanel, true, 1},
                      SkipCase{"Typing", true, 10, DialogueMessageType::DialoguePanel, true, 2},
                      SkipCase{"InGameEvent", true, 10, DialogueMessageType::InGame, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Characters beyond two bytes of UTF-8, or outside the basic plane (two UTF-16 units), are
// typed whole: every step shows whole characters, and the timing still counts UTF-16 units.
TEST(DialoguePanel, TypingNeverShowsPartOfACharacter) {
    DisplayScene scene;
    scene.Box().type_fx_speed = 10;
    const std::string text = "a\xF0\x9F\x98\x80" "b\xC3\xA9";   // a, a face, b, e with an accent
    platform::SceneObject& object = scene.EventObject("Talk");
    scene.Line(object, text);
    scene.manager->StartEvent(&scene.Finish(object, NarrativeEventType::Manual));
    std::vector<std::string> steps;
    for (int frame = 0; frame < 8 && !(steps.size() > 1 && scene.Box().IsTextAnimCompleted()); ++frame) {
        scene.Frames();
        steps.push_back(scene.Typed());
    }
    EXPECT_EQ(steps, (std::vector<std::string>{"", "a", "a", "a\xF0\x9F\x98\x80", "a\xF0\x9F\x98\x80" "b", text, text}));
}

// Two choices on two buttons: the talk key does nothing while the text types, the arrow moves the
// highlight and the arrow image beside the button, and the talk key then takes the choice, whose
// event runs its effects and skips its line whose condition fails.
TEST(DialoguePanel, ChoicesAreTakenByArrowAndTalkKeyAndLeadToTheirEvent) {
    DisplayScene scene;
    scene.Box().type_fx_speed = 10;
    platform::SceneObject& next_object = scene.EventObject("Accepted");
    FakeEffect& reward = next_object.AddComponent<FakeEffect>();
    scene.Line(next_object, "Not for you").gameObject().AddComponent<FakeCondition>().result = false;
    scene.Line(next_object, "Thank you!");
    NarrativeEvent& accepted = scene.Finish(next_object, NarrativeEventType::Manual);
    scene.manager->StartEvent(&Ask(scene, "Help me?", {"No", "Yes"}, &accepted));
    scene.Frames();

    EXPECT_TRUE(scene.Button(0).gameObject().activeSelf());
    EXPECT_TRUE(scene.Button(1).gameObject().activeSelf());
    EXPECT_FALSE(scene.Button(2).gameObject().activeSelf());
    EXPECT_EQ(scene.Button(1).text->text, "Yes");
    Press(scene, kTalk);   // still typing: neither skipped nor chosen
    EXPECT_FALSE(scene.Box().IsTextAnimCompleted());
    EXPECT_EQ(scene.ShownText(), "Help me?");

    scene.Frames(8);
    Press(scene, kRight);
    EXPECT_EQ(scene.Box().selected_arrow, 1);
    EXPECT_TRUE(scene.Button(1).highlight->gameObject().activeSelf());
    EXPECT_FALSE(scene.Button(0).highlight->gameObject().activeSelf());
    const platform::RectTransform& button = *scene.Button(1).GetRect();
    const platform::RectTransform& arrow = *scene.Box().arrow_rect;
    EXPECT_TRUE(arrow.gameObject().activeSelf());
    EXPECT_FLOAT_EQ(arrow.anchoredPosition().x,
                    button.anchoredPosition().x - button.rect().width / 2 - arrow.rect().width / 2);
    EXPECT_FLOAT_EQ(arrow.anchoredPosition().y, button.anchoredPosition().y);

    Press(scene, kTalk);
    scene.Frames(2);
    EXPECT_EQ(reward.runs.size(), 1u);
    EXPECT_EQ(scene.manager->GetCurrent(), &accepted);
    EXPECT_EQ(scene.ShownText(), "Thank you!");
}

// A click on a choice's button takes it; the press of the left button does not skip the line.
TEST(DialoguePanel, AChoiceIsTakenByClickingItsButton) {
    DisplayScene scene;
    scene.Box().type_fx = false;
    platform::SceneObject& next_object = scene.EventObject("Left");
    FakeEffect& went = next_object.AddComponent<FakeEffect>();
    scene.Line(next_object, "You went left.");
    NarrativeEvent& left = scene.Finish(next_object, NarrativeEventType::Manual);
    scene.manager->StartEvent(&Ask(scene, "Which way?", {"Right", "Left"}, &left));
    scene.Frames(2);

    scene.Pointer().Click(scene.Button(1).gameObject());
    scene.Frames(2);
    EXPECT_EQ(went.runs.size(), 1u);
    EXPECT_EQ(scene.ShownText(), "You went left.");
}

// Two choices a row: right and left step by one, up and down by two, and the index stays on the
// choices the box has buttons for (five choices, four buttons).
struct ArrowCase {
    int choices;
    int from;
    platform::Vector2 dir;
    int to;
    friend void PrintTo(const ArrowCase& c, std::ostream* os) {
        *os << c.choices << " choices, " << c.from << " by (" << c.dir.x << ", " << c.dir.y << ")";
    }
};

class DialogueArrow : public ::testing::TestWithParam<ArrowCase> {};

TEST_P(DialogueArrow, TheArrowStaysOnTheShownChoices) {
    const ArrowCase& c = GetParam();
    DisplayScene scene;
    scene.Box().type_fx = false;
    std::vector<std::string> answers;
    for (int i = 0; i < c.choices; ++i) answers.push_back(std::to_string(i));
    scene.manager->StartEvent(&Ask(scene, "Pick", answers));
    scene.Frames();
    scene.Box().selected_arrow = c.from;
    scene.Box().OnClickArrow(c.dir);
    EXPECT_EQ(scene.Box().selected_arrow, c.to);
    Press(scene, kTalk);
    scene.Frames();
    EXPECT_EQ(scene.manager->GetCurrentMessage(), nullptr) << "the talk key takes a shown choice";
}

INSTANTIATE_TEST_SUITE_P(Cases, DialogueArrow,
                         ::testing::Values(ArrowCase{4, 0, {0, 1}, 2}, ArrowCase{4, 0, {0, -1}, 0},
                                           ArrowCase{4, 3, {1, 0}, 3}, ArrowCase{4, 2, {-1, 0}, 1},
                                           ArrowCase{5, 2, {0, 1}, 3}, ArrowCase{5, 3, {1, 0}, 3},
                                           ArrowCase{2, 0, {1, 1}, 1}));

// The cancel key ends a skipable event and closes the box; another event ignores it. A message
// without a speaker shows no title or portrait. The box closes 0.2 s after the last message.
TEST(DialoguePanel, CancelEndsOnlyASkipableEventAndTheBoxClosesAfterTheLastMessage) {
    DisplayScene scene;
    scene.Box().type_fx = false;
    for (bool skipable : {false, true}) {
        platform::SceneObject& object = scene.EventObject(skipable ? "Skipable" : "Fixed");
        DialogueMessage& message = scene.Line(object, "Listen.");
        message.actor = nullptr;
        NarrativeEvent& event = scene.Finish(object, NarrativeEventType::Manual,
                                             [&](NarrativeEvent& e) { e.skipable = skipable; });
        scene.manager->StartEvent(&event);
        scene.Frames();
        EXPECT_FALSE(scene.Box().title->gameObject().activeSelf());
        EXPECT_FALSE(scene.Box().portrait->gameObject().activeSelf());
        Press(scene, kCancel);
        EXPECT_EQ(scene.manager->IsRunning(), !skipable) << (skipable ? "skipable" : "fixed");
        EXPECT_EQ(scene.Box().IsVisible(), !skipable);
        if (!skipable) {
            Press(scene, kTalk);
            EXPECT_TRUE(scene.Box().IsVisible()) << "within 0.2 s of the end";
            scene.Frames(3);
            EXPECT_FALSE(scene.Box().IsVisible());
            EXPECT_FALSE(scene.manager->IsRunning());
        }
    }
    scene.Frames(10);
    EXPECT_FALSE(scene.Box().gameObject().activeSelf()) << "faded out and switched off";
}

// The portrait takes the speaker's animation and, the frame after the message opens, the trigger
// its message names; a name the controller lacks puts the portrait back to its first state.
TEST(DialoguePanel, ThePortraitPlaysTheMessagesAnimation) {
    DisplayScene scene;
    scene.Box().type_fx = false;
    auto faces = std::make_shared<platform::AnimatorController>();
    faces->AddTrigger("Smile");
    faces->AddState("Idle");
    faces->AddState("Smile");
    faces->AddAnyStateTransition("Smile").AddCondition(platform::AnimatorConditionMode::If, 0, "Smile");
    scene.npc_data->animation = faces;
    platform::SceneObject& object = scene.EventObject("Talk");
    scene.Line(object, "Hello!").anim = "Smile";
    scene.Line(object, "Hmm.").anim = "Frown";
    scene.manager->StartEvent(&scene.Finish(object, NarrativeEventType::Manual));
    scene.Frames(3);
    platform::Animator& portrait = *scene.Box().portrait_animator;
    EXPECT_EQ(portrait.runtimeAnimatorController(), faces);
    EXPECT_TRUE(portrait.IsInState("Smile"));
    Press(scene, kTalk);
    scene.Frames(2);
    EXPECT_EQ(scene.ShownText(), "Hmm.");
    EXPECT_TRUE(portrait.IsInState("Idle"));
    EXPECT_TRUE(scene.Box().set_anim.empty());
}

}  // namespace
}  // namespace Talemoot
