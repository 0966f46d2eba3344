/*
 * Runs events through the manager frame by frame and checks which one starts, how its lines, waits
 * and choices follow each other, and what state is left at the end. An event is built from
 * objects, completed with Finish, then either triggered, which queues it for the next frame, or
 * started directly with StartEvent. The tests advance time with Frames and RunOut and read the
 * shown text, the notifications and the trigger counts. Messages that do not end by themselves are
 * ended with StopDialogue or by picking a choice.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "tests/talemoot/narrative/fixtures/NarrativeScene.h"

namespace Talemoot {
namespace {

using fixtures::FakeEffect;
using fixtures::NarrativeScene;

// The manager's notifications as one log: "start A", "end A", "say Hello", "done Hello".
struct Journal {
    std::vector<std::string> lines;
    // Records only what is sent after it has subscribed, so it is built before the event starts.
    explicit Journal(NarrativeManager& m) {
        m.onEventStart.Add([this](NarrativeEvent* e) { lines.push_back("start " + e->name()); });
        m.onEventEnd.Add([this](NarrativeEvent* e) { lines.push_back("end " + e->name()); });
        m.onDialogueMessageStart.Add([this](NarrativeEventLine*, DialogueMessage* d) { lines.push_back("say " + d->text); });
        m.onDialogueMessageEnd.Add([this](NarrativeEventLine*, DialogueMessage* d) { lines.push_back("done " + d->text); });
    }
};

// Of several events triggered in one frame only the most urgent runs; the others are dropped.
TEST(NarrativeManagerTest, OfTwoReadyEventsTheLowerSiblingRunsAndTheOtherIsDropped) {
    NarrativeScene scene;
    platform::SceneObject& holder = scene.world.CreateObject("Events");
    platform::SceneObject& first = scene.EventObject("First", &holder);
    platform::SceneObject& second = scene.EventObject("Second", &holder);
    scene.Line(first, "first");
    scene.Line(second, "second");
    // The later sibling is finished first, so the lower priority number of the other comes from
    // its place under the holder and not from the order of creation.
    NarrativeEvent& late = scene.Finish(second, NarrativeEventType::Manual);
    NarrativeEvent& early = scene.Finish(first, NarrativeEventType::Manual);
    ASSERT_LT(early.GetPriority(), late.GetPriority());

    late.Trigger(scene.player);   // arrives first, yet waits behind the more urgent one
    early.Trigger(scene.player);
    scene.Frames();
    EXPECT_EQ(scene.manager->GetCurrent(), &early);
    EXPECT_FALSE(scene.manager->IsInTriggerList(&late));
    // The frame that picks the event does not show its line yet; the text appears one frame later.
    scene.Frames();
    EXPECT_EQ(scene.ShownText(), "first");
    scene.manager->StopDialogue();
    scene.RunOut();
    // Still 0 after the first event has run out: the losing event is discarded, not postponed.
    EXPECT_EQ(late.GetTriggerCount(), 0);
}

// A frame lasts 0.1 s. The tested times, such as 0.35, 1.05 and 0.25, fall between two frames, so
// float rounding cannot shift the frame on which they run out.
TEST(NarrativeManagerTest, LinesRunInOrderWithTheirWaitsAndPauses) {
    NarrativeScene scene;
    Journal journal(*scene.manager);
    platform::SceneObject& object = scene.EventObject("Talk");
    DialogueMessage& hello = scene.Line(object, "Hello");
    hello.pause = 0.25f;
    hello.duration = 1.05f;
    platform::SceneObject& silent = scene.world.CreateObject("Wait", &object);
    silent.AddComponent<FakeEffect>().wait = 0.15f;
    silent.AddComponent<FakeEffect>().wait = 0.1f;   // a line without message waits for the sum
    scene.Line(object, "Bye");
    auto& opening = object.AddComponent<FakeEffect>();
    opening.wait = 0.35f;   // the event's own waits delay its first line
    NarrativeEvent& event = scene.Finish(object, NarrativeEventType::Manual, [](NarrativeEvent& e) {
        // With this type the message ends by its duration; the other tests leave the type alone
        // and end their messages by hand.
        e.dialogue_type = DialogueMessageType::InGame;
    });
    scene.manager->StartEvent(&event);
    // The effect has run before any frame passes, and with a null actor because StartEvent was
    // given no triggerer.
    EXPECT_EQ(opening.runs, std::vector<Actor*>{nullptr});
    scene.Frames(3);   // 0.3 s: not yet past the 0.35 s wait
    EXPECT_EQ(scene.ShownText(), "");
    scene.Frames();
    EXPECT_EQ(scene.ShownText(), "Hello");
    // Ten frames make 1.0 s, short of the 1.05 s duration; the next frame reaches 1.1 s and clears
    // the text.
    scene.Frames(10);  // an in-game message ends after its duration
    EXPECT_EQ(scene.ShownText(), "Hello");
    scene.Frames();
    EXPECT_EQ(scene.ShownText(), "");
    ASSERT_NE(scene.manager->GetCurrentLine(), nullptr);   // held by its pause
    // The pause of 0.25 s is over after three frames, at 0.3 s.
    scene.Frames(3);
    EXPECT_EQ(scene.manager->GetCurrentLine(), nullptr);
    // The wait of 0.15 + 0.1 s takes three frames; the other two leave room for the steps from
    // line to line.
    scene.Frames(5);   // the silent line: 0.25 s
    EXPECT_EQ(scene.ShownText(), "Bye");
    scene.RunOut(100);
    // The silent line leaves no entry, as message notifications belong to lines with a message.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"start Talk", "say Hello", "done Hello", "say Bye", "done Bye", "end Talk"}));
}

TEST(NarrativeManagerTest, AnEventWithEffectsOnlyWaitsThenEnds) {
    NarrativeScene scene;
    Journal journal(*scene.manager);
    platform::SceneObject& object = scene.EventObject("Effects");
    object.AddComponent<FakeEffect>().wait = 0.2f;
    object.AddComponent<FakeEffect>().wait = 0.05f;
    NarrativeEvent& event = scene.Finish(object, NarrativeEventType::Manual);
    scene.manager->StartEvent(&event);
    // The waits add up to 0.25 s: at 0.2 s the event is still running, at 0.3 s it has ended.
    scene.Frames(2);
    EXPECT_TRUE(scene.manager->IsRunning());
    scene.Frames();
    EXPECT_FALSE(scene.manager->IsRunning());
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"start Effects", "end Effects"}));
}

// A line with choices holds its message until one is picked; each choice leads on: the first to
// the event's next line, the second to another event at once.
struct ChoiceCase {
    // Zero-based index of the choice, as passed to SelectChoice and handed to onSelect.
    int pick;
    std::vector<std::string> shown_after;
    friend void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << "choice " << c.pick; }
};

class NarrativeChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(NarrativeChoice, TheLineWaitsForTheChoiceAndTheChoiceLeadsToItsLines) {
    NarrativeScene scene;
    platform::SceneObject& other = scene.EventObject("Other");
    scene.Line(other, "other 1");
    scene.Line(other, "other 2");
    // Finished before the asking event is built, because the second choice needs a pointer to it.
    NarrativeEvent& elsewhere = scene.Finish(other, NarrativeEventType::Manual);

    platform::SceneObject& object = scene.EventObject("Ask");
    DialogueMessage& question = scene.Line(object, "Stay or go?");
    auto& stay = question.gameObject().AddComponent<DialogueChoice>();
    auto& go = question.gameObject().AddComponent<DialogueChoice>();
    go.go_to = &elsewhere;
    std::vector<int> picked;
    stay.onSelect.AddListener([&](int i) { picked.push_back(i); });
    go.onSelect.AddListener([&](int i) { picked.push_back(i); });
    // Reached through the first choice, which has no go_to; the second one leaves the event and
    // skips this line.
    scene.Line(object, "stayed");
    NarrativeEvent& ask = scene.Finish(object, NarrativeEventType::Manual);
    EXPECT_EQ(stay.choice_index, 0);
    EXPECT_EQ(go.choice_index, 1);

    ask.Trigger(scene.player);
    // Three seconds without a pick, and the question is still there.
    scene.Frames(30);
    EXPECT_EQ(scene.ShownText(), "Stay or go?");
    scene.manager->SelectChoice(2);   // no such choice: the message stays
    scene.Frames();
    EXPECT_EQ(scene.ShownText(), "Stay or go?");

    scene.manager->SelectChoice(GetParam().pick);
    // The listener is called inside SelectChoice, before the next frame, and just for the picked
    // choice.
    EXPECT_EQ(picked, std::vector<int>{GetParam().pick});
    std::vector<std::string> shown;
    // Notes each new text once and then ends it so that the next line can follow. A text that is
    // still visible a frame later is neither noted nor stopped again. The cap of 40 frames turns
    // an event that never ends into a failed comparison instead of an endless loop.
    for (int i = 0; i < 40 && scene.manager->IsRunning(); ++i) {
        scene.Frames();
        const std::string text = scene.ShownText();
        if (!text.empty() && (shown.empty() || shown.back() != text)) {
            shown.push_back(text);
            scene.manager->StopDialogue();
        }
    }
    EXPECT_EQ(shown, GetParam().shown_after);
    // The jump passes on the player who triggered the asking event; after choice 0 the other event
    // has never been started, so its triggerer stays null.
    EXPECT_EQ(elsewhere.GetLastTriggerer(), GetParam().pick == 1 ? scene.player : nullptr);
}

INSTANTIATE_TEST_SUITE_P(Picks, NarrativeChoice,
                         ::testing::Values(ChoiceCase{0, {"stayed"}}, ChoiceCase{1, {"other 1", "other 2"}}));

// An effect that starts another event at once, while the first is still starting, waits until
// that start is done: each event's lines stay its own and the notifications pair up.
TEST(NarrativeManagerTest, AnEventStartedFromAnotherEventsStartRunsAfterIt) {
    NarrativeScene scene;
    Journal journal(*scene.manager);
    platform::SceneObject& next_object = scene.EventObject("Next");
    scene.Line(next_object, "next line");
    NarrativeEvent& next = scene.Finish(next_object, NarrativeEventType::Manual);

    platform::SceneObject& object = scene.EventObject("Jump");
    // Runs while "Jump" is still starting, so the manager has to hold "Next" back until that start
    // is complete.
    object.AddComponent<FakeEffect>().action = [&](Actor* a) { next.TriggerImmediately(a); };
    scene.Line(object, "jump line");
    NarrativeEvent& jump = scene.Finish(object, NarrativeEventType::Manual);

    jump.Trigger(scene.player);
    scene.Frames();
    EXPECT_EQ(scene.manager->GetCurrent(), &next);
    // One frame covers all three steps. "Jump" ends without showing its line, and its end is
    // announced before the start of "Next".
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"start Jump", "end Jump", "start Next"}));
    scene.Frames();
    EXPECT_EQ(scene.ShownText(), "next line");
    scene.manager->StopDialogue();
    scene.RunOut();
    EXPECT_EQ(journal.lines.back(), "end Next");
    EXPECT_EQ(std::count(journal.lines.begin(), journal.lines.end(), "say jump line"), 0);
}

// Destroying the object of the running event, or of a waiting one, leaves the manager clean.
TEST(NarrativeManagerTest, DestroyedEventsLeaveTheManager) {
    NarrativeScene scene;
    platform::SceneObject& running_object = scene.EventObject("Running");
    scene.Line(running_object, "never ends");
    NarrativeEvent& running = scene.Finish(running_object, NarrativeEventType::Manual);
    NarrativeEvent& waiting = scene.Bare("Waiting");
    running.Trigger(scene.player);
    // One frame starts the event and the second shows its line.
    scene.Frames(2);
    ASSERT_EQ(scene.ShownText(), "never ends");
    // No frame follows before the destruction, so this event is still in the trigger list when its
    // object goes.
    waiting.Trigger(scene.player);
    scene.world.Destroy(running_object);
    scene.world.Destroy(waiting.gameObject());
    scene.Frames();
    EXPECT_FALSE(scene.manager->IsRunning());
    EXPECT_EQ(scene.manager->GetCurrentLine(), nullptr);
    // A destroyed event left in the list would be a dangling pointer for the next pick.
    EXPECT_EQ(scene.manager->GetPriorityTriggerList(), nullptr);
    EXPECT_TRUE(NarrativeManager::IsReady());
    EXPECT_EQ(NarrativeEvent::GetAll().size(), 0u);
}

// The choice leads from one pausing event straight to another. Gameplay stays paused in between,
// so the listeners hear one pause and one unpause, not two of each.
TEST(NarrativeManagerTest, PausingEventsPauseOnceAcrossAChainedChoice) {
    NarrativeScene scene;
    int pauses = 0, unpauses = 0;
    scene.manager->onPauseGameplay.Add([&] { ++pauses; });
    scene.manager->onUnpauseGameplay.Add([&] { ++unpauses; });
    auto pausing = [](NarrativeEvent& e) { e.pause_gameplay = true; };
    platform::SceneObject& second_object = scene.EventObject("Second");
    scene.Line(second_object, "second");
    NarrativeEvent& second = scene.Finish(second_object, NarrativeEventType::Manual, pausing);
    platform::SceneObject& first_object = scene.EventObject("First");
    // The only choice on the line has index 0 and leads to the second event.
    scene.Line(first_object, "first").gameObject().AddComponent<DialogueChoice>().go_to = &second;
    NarrativeEvent& first = scene.Finish(first_object, NarrativeEventType::Manual, pausing);

    first.Trigger(scene.player);
    scene.Frames(2);
    EXPECT_TRUE(scene.manager->IsPaused());
    scene.manager->SelectChoice(0);
    scene.Frames(3);
    EXPECT_EQ(scene.ShownText(), "second");
    scene.manager->StopDialogue();
    scene.Frames(5);
    EXPECT_FALSE(scene.manager->IsPaused());
    EXPECT_EQ(pauses, 1);
    EXPECT_EQ(unpauses, 1);
}

TEST(NarrativeManagerTest, WithoutAPauseListenerNothingPauses) {
    NarrativeScene scene;
    // The event asks for a pause, but nobody has subscribed to onPauseGameplay to carry it out, so
    // the manager must not report one.
    scene.manager->StartEvent(&scene.Bare("Pause", NarrativeEventType::Manual, [](NarrativeEvent& e) { e.pause_gameplay = true; }));
    EXPECT_FALSE(scene.manager->IsPaused());
}

TEST(NarrativeManagerTest, MessagesGoToTheHistoryWithTheirCodesReplaced) {
    NarrativeScene scene;
    // Set before the message is shown, since the history keeps the text with the value already
    // filled in: [i:gold] becomes 5.
    NarrativeData::Get()->SetCustomInt("gold", 5);
    platform::SceneObject& object = scene.EventObject("Talk");
    scene.Line(object, "You have [i:gold] coins");
    scene.Line(object, "Who said that?").actor = nullptr;   // no speaker: kept without id and title
    NarrativeEvent& event = scene.Finish(object, NarrativeEventType::Manual);
    event.Trigger(scene.player);
    // StopDialogue is called after every frame, also when no message is up, which moves both lines
    // along within the 20 frames.
    for (int i = 0; i < 20; ++i) {
        scene.Frames();
        scene.manager->StopDialogue();
    }
    const auto& history = NarrativeData::Get()->dialogue_history;
    ASSERT_EQ(history.size(), 2u);
    EXPECT_EQ(history[0], DialogueMessageData("npc", "Wren", "You have 5 coins"));
    EXPECT_EQ(history[1], DialogueMessageData("", "", "Who said that?"));
}

TEST(NarrativeManagerTest, RandomValuesStayInTheirRange) {
    NarrativeScene scene;
    std::set<int> seen;
    // If the three values are equally likely, 200 rolls miss one of them less than once in 10^34
    // runs, so the exact set can be expected. Both ends of the range count as possible results.
    for (int i = 0; i < 200; ++i) {
        scene.manager->RollRandomValue("d3", 1, 3);
        seen.insert(scene.manager->GetRandomValue("d3"));
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
    for (int i = 0; i < 50; ++i) {
        scene.manager->RollRandomValue("top", INT_MAX - 1, INT_MAX);   // max + 1 would overflow
        // No upper check is needed, as an int cannot exceed INT_MAX; a wrapped result would be
        // negative and fail here.
        EXPECT_GE(scene.manager->GetRandomValue("top"), INT_MAX - 1);
    }
    scene.manager->RollRandomValue("empty", 1, 0);   // below its minimum: the one value min
    EXPECT_EQ(scene.manager->GetRandomValue("empty"), 1);
    // A name that was never rolled reads as 0.
    EXPECT_EQ(scene.manager->GetRandomValue("never"), 0);
}

}  // namespace
}  // namespace Talemoot
