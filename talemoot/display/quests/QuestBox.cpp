/*
 * Pops up a short notice when the narrative manager reports a change in a quest. Start subscribes
 * one listener per kind of change, each listener calls ShowBox, and Update closes the box again
 * once its time is up. Notices are not queued: one that arrives while the box is open replaces the
 * contents and restarts the time.
 */
#include "talemoot/display/quests/QuestBox.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "talemoot/display/quests/QuestPanel.h"
#include "talemoot/narrative/manager/NarrativeManager.h"
#include "talemoot/narrative/quests/QuestData.h"

namespace Talemoot {

namespace {
constexpr float kShowSeconds = 4.0f;
constexpr float kQuestVolume = 0.8f;
}  // namespace

platform::Ref<QuestBox> QuestBox::_instance;

QuestBox* QuestBox::Get() { return _instance.get(); }

void QuestBox::Declare(platform::Declaration<QuestBox>& d) {
    d.Inherit<UIPanel>()
        .Field("box_title", &QuestBox::box_title)
        .Field("quest_title", &QuestBox::quest_title)
        .Field("quest_icon", &QuestBox::quest_icon)
        .Field("show_audio", &QuestBox::show_audio)
        .Operation("OnClick", &QuestBox::OnClick);
}

void QuestBox::Awake() {
    UIPanel::Awake();
    _instance = this;
    animator = GetComponentInChildren<platform::Animator>(true);
}

void QuestBox::Start() {
    UIPanel::Start();
    NarrativeManager* manager = NarrativeManager::Get();
    // With no manager at this point nothing is subscribed, and only direct calls to ShowBox open
    // the box.
    if (!manager) return;
    platform::Ref<QuestBox> self(this);
    // Makes a listener for one heading. It looks the box up through a Ref on each call, so a box
    // that is gone or a null quest does nothing. The heading is kept as a bare pointer, which
    // holds because the callers pass string literals.
    auto notice = [self](const char* heading) {
        return [self, heading](const QuestData* quest) {
            if (QuestBox* box = self.get(); box && quest) box->ShowBox(*quest, heading);
        };
    };
    subscriptions_.Add(*manager, &NarrativeManager::onQuestStart, notice("New Quest"));
    subscriptions_.Add(*manager, &NarrativeManager::onQuestComplete, notice("Quest Completed!"));
    subscriptions_.Add(*manager, &NarrativeManager::onQuestFail, notice("Quest Failed!"));
}

void QuestBox::OnDestroy() { subscriptions_.Clear(); }

void QuestBox::ShowBox(const QuestData& quest, const std::string& heading) {
    if (box_title) box_title->text = heading;
    if (quest_title) quest_title->text = quest.GetTitle();
    if (quest_icon) {
        quest_icon->sprite = quest.icon;
        quest_icon->gameObject().SetActive(quest.icon != nullptr);
    }
    timer = 0;
    Show(false);
    if (animator) animator->Rebind();
    if (show_audio) {
        if (NarrativeManager* manager = NarrativeManager::Get()) manager->PlaySFX("quest", show_audio, kQuestVolume);
    }
}

void QuestBox::OnClick() {
    if (QuestPanel* journal = QuestPanel::Get()) journal->Show(false);
}

void QuestBox::Update() {
    UIPanel::Update();
    // Hide clears visible, so the timer stops during the fade-out and Hide is called once per
    // notice, not on every frame.
    if (!visible) return;
    timer += platform::Time::deltaTime();
    // The time runs from ShowBox and so includes the fade-in, half a second at the default display
    // speed.
    if (timer > kShowSeconds) Hide(false);
}

}  // namespace Talemoot
