/*
 * Runs narrative events as a state machine stepped by Update, with event_timer and pause_duration
 * as the shared clock. Triggered events wait in trigger_list until nothing runs; StartEvent then
 * runs the chosen event's effects and queues its lines, a line runs its effects and may show a
 * message, and StopEvent closes the event once the queue is empty. Starting or ending a line or
 * message sets the timer back to 0, so a wait counts from that moment. Events and messages are
 * held by handles that read null after destruction, but lines are plain pointers owned by their
 * event and must be dropped with it.
 */
#include "talemoot/narrative/manager/NarrativeManager.h"

#include <algorithm>
#include <climits>

#include "platform/core/Time.h"
#include "platform/random/Random.h"
#include "talemoot/narrative/actors/Actor.h"
#include "talemoot/narrative/actors/Region.h"
#include "talemoot/narrative/events/DialogueChoice.h"
#include "talemoot/narrative/events/DialogueMessage.h"
#include "talemoot/narrative/events/NarrativeEvent.h"
#include "talemoot/narrative/events/NarrativeEventLine.h"
#include "talemoot/narrative/manager/NarrativeTool.h"
#include "talemoot/narrative/quests/QuestAutoData.h"
#include "talemoot/narrative/save/NarrativeData.h"

namespace Talemoot {

namespace {
constexpr float kUnpauseDelay = 0.1f;   // seconds after an event before gameplay resumes
}  // namespace

platform::Ref<NarrativeManager> NarrativeManager::_instance;

NarrativeManager* NarrativeManager::Get() { return _instance.get(); }

bool NarrativeManager::IsActive() {
    const NarrativeManager* manager = Get();
    return manager && manager->enabled();
}

bool NarrativeManager::IsReady() { return IsActive() && !Get()->IsRunning(); }

void NarrativeManager::Declare(platform::Declaration<NarrativeManager>& d) {
    d.Field("use_custom_audio", &NarrativeManager::use_custom_audio)
        .Field("actor_list", &NarrativeManager::actor_list)
        .Field("quest_list", &NarrativeManager::quest_list);
}

void NarrativeManager::Awake() {
    _instance = this;
    SetNarrative(this);
    NarrativeData::LoadLast();
}

void NarrativeManager::OnDestroy() {
    // Another manager may have registered itself since; its registration must survive the end of
    // this one.
    if (Narrative() == this) SetNarrative(nullptr);
}

NarrativeEvent* NarrativeManager::GetCurrent() const { return current_event.get(); }

DialogueMessage* NarrativeManager::GetCurrentMessage() const { return current_message.get(); }

void NarrativeManager::Update() {
    // Must come first: the code below dereferences current_event while running_ is set, and Purge
    // ends an event whose object is gone.
    Purge();
    event_timer += platform::Time::deltaTime();

    if (running_) {
        // A shown message holds its line. Only an InGame message times out here; other types stay
        // until StopDialogue is called. With duration 4 and pause 1, the message ends just after 4
        // s and its line just over 1 s later.
        if (message_shown_) {
            const DialogueMessage* message = current_message.get();
            if (!message) {
                // The message's object was destroyed while it showed: the line goes on without it.
                message_shown_ = false;
                current_actor = nullptr;
            } else if (current_event->dialogue_type == DialogueMessageType::InGame && event_timer > message->duration) {
                StopDialogue();
            }
        } else if (current_event_line && event_timer > pause_duration) {
            StopEventLine();
        }
    }

    // At most one step per frame: take a line, end the event or start another. If StopEventLine
    // ran above, timer and pause are both 0, the test fails and the next line waits for a later
    // frame.
    if (event_timer > pause_duration) {
        if (!current_event_line && !event_line_queue.empty()) {
            NarrativeEventLine* line = event_line_queue.front();
            event_line_queue.pop_front();
            // Conditions are tested when the line's turn comes, so effects of earlier lines can
            // change the answer. A line that fails is dropped, and the next one gets its turn in a
            // later frame.
            if (line->AreConditionsMet(line->parent->GetLastTriggerer())) StartEventLine(line);
        } else if (!current_event_line && running_ && event_line_queue.empty()) {
            StopEvent();
        } else if (!running_ && !trigger_list.empty()) {
            NarrativeEvent* next = GetPriorityTriggerList();
            // Cleared before the start: events that lost the choice are dropped and need a new
            // trigger, while those queued by the start's own listeners are kept.
            trigger_list.clear();
            if (next) StartEvent(next);
        }
    }

    // The delay counts from the last timer reset, so a line or message that begins within it
    // pushes the resume back.
    if (should_unpause && event_timer > kUnpauseDelay) {
        is_paused = false;
        should_unpause = false;
        onUnpauseGameplay.Invoke();
    }

    // Tested after the step above, so a frame that leaves a new event running skips the quests.
    if (!running_) QuestAutoData::UpdateAll(Actor::GetPlayerActor());
}

void NarrativeManager::Purge() {
    std::erase_if(trigger_list, [](const platform::Ref<NarrativeEvent>& e) { return !e; });
    // The handle is already null here, so StopEvent clears the state and the queued lines without
    // sending an event end.
    if (running_ && !current_event) StopEvent();
}

void NarrativeManager::ForgetEvent(const NarrativeEvent* event) {
    std::erase_if(trigger_list, [event](const platform::Ref<NarrativeEvent>& e) { return !e || e.get() == event; });
    // The event owns its lines, so the plain pointers to them must not outlive it in the queue.
    std::erase_if(event_line_queue, [event](const NarrativeEventLine* line) { return line->parent == event; });
    if (current_event_line && current_event_line->parent == event) {
        // Cleared ahead of StopEvent, so that its StopDialogue finds no shown message and sends no
        // message end for this line.
        current_event_line = nullptr;
        current_message = nullptr;
        message_shown_ = false;
        current_actor = nullptr;
    }
    if (running_ && (!current_event || current_event.get() == event)) StopEvent();
}

// ---- events

void NarrativeManager::AddToTriggerList(NarrativeEvent* event) {
    // An event waits only once, however often it is triggered before its turn.
    if (event && !IsInTriggerList(event)) trigger_list.emplace_back(event);
}

bool NarrativeManager::IsInTriggerList(const NarrativeEvent* event) const {
    return std::any_of(trigger_list.begin(), trigger_list.end(), [event](const auto& e) { return e.get() == event; });
}

NarrativeEvent* NarrativeManager::GetPriorityTriggerList() {
    NarrativeEvent* best = nullptr;
    for (const auto& handle : trigger_list) {
        NarrativeEvent* event = handle.get();
        // Strictly lower, so a tie goes to the event queued first: priorities 3, 1, 1 pick the
        // second.
        if (event && (!best || event->GetPriority() < best->GetPriority())) best = event;
    }
    return best;
}

// A start asked for while another start runs its effects (an effect or a listener that starts an
// event at once) waits until that start has finished, then runs whole: every event gets its own
// lines and balanced start and end notifications.
void NarrativeManager::StartEvent(NarrativeEvent* event) {
    if (!event || event == current_event.get()) return;
    if (starting_ > 0) {
        // There is a single slot, so a later request during the same start replaces an earlier
        // one.
        deferred_start_ = event;
        return;
    }
    // Raised before StopEvent, because an end listener may ask for another event; that request is
    // then deferred instead of nesting inside this start.
    ++starting_;
    StopEvent();
    current_event = event;
    running_ = true;
    current_message = nullptr;
    message_shown_ = false;
    event_timer = 0;
    // A resume may be pending from the event before. An event that pauses too withdraws it, so
    // gameplay stays paused across both; one that does not lets the resume go ahead.
    should_unpause = is_paused && !event->pause_gameplay;
    event->IncreaseCounter();
    // The summed waits hold back the first line: effects waiting 1 and 2 s delay it by 3 s.
    pause_duration = event->TriggerEffects();
    for (const auto& line : event->GetLines()) event_line_queue.push_back(line.get());
    onEventStart.Invoke(event);
    event->onStart.Invoke();
    // Without a pause listener is_paused stays false, so no resume notification follows either.
    if (event->pause_gameplay && !is_paused && onPauseGameplay.IsSet()) {
        is_paused = true;
        onPauseGameplay.Invoke();
    }
    --starting_;
    RunDeferredStart();
}

void NarrativeManager::RunDeferredStart() {
    // Nested starts leave the slot alone; only the outermost one, back at depth 0, runs it. A
    // deferred event destroyed meanwhile reads null and is skipped.
    if (starting_ > 0 || !deferred_start_) return;
    NarrativeEvent* next = deferred_start_.get();
    // Emptied before the start, which may fill the slot again.
    deferred_start_ = nullptr;
    StartEvent(next);
}

void NarrativeManager::StopEvent() {
    // The message ends while its event and line are still current, so its listeners can read both.
    // This also covers a message shown while no event runs.
    StopDialogue();
    if (!running_) return;
    platform::Ref<NarrativeEvent> ended = current_event;
    // State is cleared before the end notifications, so a listener that asks for a new event finds
    // the manager idle.
    current_event = nullptr;
    running_ = false;
    StopEventLine();
    // StopEventLine has just set the timer to 0, so the resume delay counts from here.
    should_unpause = is_paused;
    event_line_queue.clear();
    if (NarrativeEvent* event = ended.get()) {
        onEventEnd.Invoke(event);
        event->onEnd.Invoke();
    }
}

void NarrativeManager::StartEventLine(NarrativeEventLine* line) {
    if (!line || line == current_event_line) return;
    // An event asked for by this line's effects or message listeners waits until the line is set
    // up. Started at once, it would have its state overwritten by the rest of this method.
    ++starting_;
    current_event_line = line;
    current_message = nullptr;
    message_shown_ = false;
    event_timer = 0;
    pause_duration = 0;
    // Holds the line open when it has no message; StartDialogue replaces this wait with the
    // message's pause.
    pause_duration = line->TriggerEffects();
    if (DialogueMessage* message = line->dialogue.get()) StartDialogue(message);
    --starting_;
    RunDeferredStart();
}

// Sends no message end itself, so a caller whose listeners need one calls StopDialogue first.
void NarrativeManager::StopEventLine() {
    current_event_line = nullptr;
    current_message = nullptr;
    message_shown_ = false;
    current_actor = nullptr;
    event_timer = 0;
    pause_duration = 0;
}

void NarrativeManager::StartDialogue(DialogueMessage* message) {
    // A message still showing gets its end notifications before the next one starts.
    StopDialogue();
    if (!message) return;
    current_message = message;
    message_shown_ = true;
    current_actor = message->actor;
    pause_duration = message->pause;
    // A message without a speaker is kept with an empty id and title.
    if (NarrativeData* record = NarrativeData::Get()) {
        // The history stores the text with its codes already replaced, so later changes to those
        // values do not alter past entries.
        const ActorData* speaker = message->actor.get();
        record->AddToHistory(DialogueMessageData(speaker ? speaker->actor_id : std::string(),
                                                 speaker ? speaker->title : std::string(),
                                                 NarrativeTool::ReplaceCodes(message->text)));
    }
    event_timer = 0;
    onDialogueMessageStart.Invoke(current_event_line, message);
    message->onStart.Invoke();
}

void NarrativeManager::StopDialogue() {
    DialogueMessage* message = current_message.get();
    if (!message_shown_ || !message) return;
    message->onEnd.Invoke();
    onDialogueMessageEnd.Invoke(current_event_line, message);
    // The pause counts from the end of the message. current_event_line is kept, so the line lasts
    // through the pause until Update ends it.
    pause_duration = message->pause;
    current_message = nullptr;
    message_shown_ = false;
    current_actor = nullptr;
    event_timer = 0;
}

void NarrativeManager::SelectChoice(int choice_index) {
    if (!current_event_line) return;
    // Held by handle, because listeners of the message end or of the selection may destroy the
    // choice; hence the repeated checks.
    platform::Ref<DialogueChoice> choice(current_event_line->GetChoice(choice_index));
    if (!choice) return;
    StopDialogue();
    if (choice) choice->onSelect.Invoke(choice->choice_index);
    if (!choice) return;
    if (NarrativeEvent* next = choice->go_to.get()) {
        // Read after the listeners, which may have ended the event; the follow-up event is then
        // triggered with a null actor.
        const NarrativeEvent* running = current_event.get();
        next->TriggerImmediately(running ? running->GetLastTriggerer() : nullptr);
    }
}

// ---- quests

// One status move: only from the status that allows it, then the notification and the automatic
// quest's hook.
void NarrativeManager::MoveQuest(const QuestData& quest, bool allowed, void (NarrativeData::*apply)(const std::string&),
                                 const platform::Callback<const QuestData*>& notice, void (QuestAutoData::*hook)() const) {
    NarrativeData* record = NarrativeData::Get();
    if (!record || !allowed) return;
    (record->*apply)(quest.quest_id);
    // Sent after the record has changed, so listeners and the hook see the new state.
    notice.Invoke(&quest);
    if (const auto* automatic = dynamic_cast<const QuestAutoData*>(&quest)) (automatic->*hook)();
}

void NarrativeManager::StartQuest(const QuestData& quest) {
    // A status above 0 refuses the start. Without a record the status reads 0, but MoveQuest then
    // stops at the missing record.
    MoveQuest(quest, GetQuestStatus(quest) <= 0, &NarrativeData::StartQuest, onQuestStart, &QuestAutoData::OnStart);
}

void NarrativeManager::CompleteQuest(const QuestData& quest) {
    // Completing, failing and cancelling all require status 1, so a repeated call has no effect
    // once the status has moved on.
    MoveQuest(quest, GetQuestStatus(quest) == 1, &NarrativeData::CompleteQuest, onQuestComplete, &QuestAutoData::OnComplete);
}

void NarrativeManager::FailQuest(const QuestData& quest) {
    MoveQuest(quest, GetQuestStatus(quest) == 1, &NarrativeData::FailQuest, onQuestFail, &QuestAutoData::OnFail);
}

void NarrativeManager::CancelQuest(const QuestData& quest) {
    MoveQuest(quest, GetQuestStatus(quest) == 1, &NarrativeData::CancelQuest, onQuestCancel, &QuestAutoData::OnCancel);
}

int NarrativeManager::GetQuestStatus(const QuestData& quest) {
    const NarrativeData* record = NarrativeData::Get();
    return record ? record->GetQuestStatus(quest.quest_id) : 0;
}

void NarrativeManager::AddQuestProgress(const QuestData& quest, const std::string& progress, int value) {
    if (NarrativeData* record = NarrativeData::Get()) record->AddQuestProgress(quest.quest_id, progress, value);
}

void NarrativeManager::SetQuestProgress(const QuestData& quest, const std::string& progress, int value) {
    if (NarrativeData* record = NarrativeData::Get()) record->SetQuestProgress(quest.quest_id, progress, value);
}

int NarrativeManager::GetQuestProgress(const QuestData& quest, const std::string& progress) {
    const NarrativeData* record = NarrativeData::Get();
    return record ? record->GetQuestProgress(quest.quest_id, progress) : 0;
}

bool NarrativeManager::IsInsideRegionXZ(const std::string& region_id, const Actor& actor) {
    const Region* region = Region::Get(region_id);
    return region && region->IsInsideXZ(actor.transform().position());
}

// ---- sound

void NarrativeManager::PlaySFX(const std::string& channel, const Sound& sound, float vol) {
    // Listeners are told in either case; use_custom_audio silences only the built-in output.
    onPlaySFX.Invoke(channel, sound, vol);
    if (NarrativeSounds* output = NarrativeSounds::Current(); output && !use_custom_audio) output->PlaySFX(channel, sound, vol);
}

void NarrativeManager::PlayMusic(const std::string& channel, const Sound& sound, float vol) {
    onPlayMusic.Invoke(channel, sound, vol);
    if (NarrativeSounds* output = NarrativeSounds::Current(); output && !use_custom_audio) output->PlayMusic(channel, sound, vol);
}

void NarrativeManager::StopMusic(const std::string& channel) {
    onStopMusic.Invoke(channel);
    if (NarrativeSounds* output = NarrativeSounds::Current(); output && !use_custom_audio) output->StopMusic(channel);
}

// ---- random values

// The draw takes [min, max + 1) without forming max + 1, which would overflow at INT_MAX.
void NarrativeManager::RollRandomValue(const std::string& id, int min, int max) {
    int value = min;
    if (max > min) {
        // For 1 to 6 this draws from [1, 7). With max at INT_MAX the range is shifted down by one
        // and the result back up: min 1 draws from [0, INT_MAX), then adds 1. The full int range
        // has no room to shift, so raw bits are offset instead: 0 becomes INT_MIN.
        if (max < INT_MAX) value = platform::Random::Range(min, max + 1);
        else if (min > INT_MIN) value = platform::Random::Range(min - 1, max) + 1;
        else value = static_cast<int>(static_cast<long long>(platform::Random::NextBits()) + INT_MIN);
    }
    random_values[id] = value;
}

int NarrativeManager::GetRandomValue(const std::string& id) const {
    auto it = random_values.find(id);
    // An id that was never rolled reads as 0, the same as a rolled 0.
    return it == random_values.end() ? 0 : it->second;
}

}  // namespace Talemoot
