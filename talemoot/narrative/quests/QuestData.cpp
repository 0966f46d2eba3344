/*
 * Connects quest definitions with the narrative host. State changes are forwarded to the host and
 * dropped without one, while status and progress queries fall back to the current NarrativeData
 * record. The static queries read the host's own list, which Load fills, and the GetAll variants
 * filter it by status.
 */
#include "talemoot/narrative/quests/QuestData.h"

#include <algorithm>

#include "talemoot/narrative/quests/QuestAutoData.h"
#include "talemoot/narrative/save/NarrativeData.h"
#include "talemoot/narrative/seams/NarrativeHost.h"

namespace Talemoot {

namespace {

template <class Keep>
QuestData::List Filter(Keep keep) {
    // The result holds its own shared pointers, so it stays usable when the host's list changes
    // later.
    QuestData::List out;
    for (const auto& quest : QuestData::GetAll()) {
        if (quest && keep(quest->GetQuestStatus())) out.push_back(quest);
    }
    return out;
}

}  // namespace

void QuestData::Start() const {
    if (NarrativeHost* host = Narrative()) host->StartQuest(*this);
}
void QuestData::Complete() const {
    if (NarrativeHost* host = Narrative()) host->CompleteQuest(*this);
}
void QuestData::Fail() const {
    if (NarrativeHost* host = Narrative()) host->FailQuest(*this);
}
void QuestData::Cancel() const {
    if (NarrativeHost* host = Narrative()) host->CancelQuest(*this);
}
void QuestData::AddQuestProgress(const std::string& progress, int value) const {
    if (NarrativeHost* host = Narrative()) host->AddQuestProgress(*this, progress, value);
}
void QuestData::SetQuestProgress(const std::string& progress, int value) const {
    if (NarrativeHost* host = Narrative()) host->SetQuestProgress(*this, progress, value);
}

int QuestData::GetQuestStatus() const {
    // The host's answer wins when there is one; otherwise the record is read by quest_id, and no
    // record reads as 0, the same as never started.
    if (NarrativeHost* host = Narrative()) return host->GetQuestStatus(*this);
    const NarrativeData* data = NarrativeData::Get();
    return data ? data->GetQuestStatus(quest_id) : 0;
}

int QuestData::GetQuestProgress(const std::string& progress) const {
    if (NarrativeHost* host = Narrative()) return host->GetQuestProgress(*this, progress);
    const NarrativeData* data = NarrativeData::Get();
    return data ? data->GetQuestProgress(quest_id, progress) : 0;
}

bool QuestData::IsStarted() const { return GetQuestStatus() > 0; }
bool QuestData::IsActive() const { return GetQuestStatus() == 1; }
bool QuestData::IsCompleted() const { return GetQuestStatus() == 2; }
bool QuestData::IsFailed() const { return GetQuestStatus() == 3; }

void QuestData::Load(std::shared_ptr<const QuestData> quest) {
    NarrativeHost* host = Narrative();
    if (!host || !quest) return;
    List& list = host->QuestList();
    // Duplicates are found by pointer, not by quest_id: two separate definitions with one id are
    // both listed, and Get then returns the earlier one.
    if (std::find(list.begin(), list.end(), quest) == list.end()) list.push_back(quest);
    // OnLoad runs after the quest is listed, so the hook can already find it through GetAll.
    if (auto* automatic = dynamic_cast<const QuestAutoData*>(quest.get())) automatic->OnLoad();
}

const QuestData::List& QuestData::GetAll() {
    // Being static, the empty list outlives the call, so a reference to it can be returned. With a
    // host the reference is to the live list, and a Load during iteration may invalidate
    // iterators; copy it first if hooks can run.
    static const List none;
    NarrativeHost* host = Narrative();
    return host ? host->QuestList() : none;
}

std::shared_ptr<const QuestData> QuestData::Get(const std::string& quest_id) {
    for (const auto& quest : GetAll()) {
        if (quest && quest->quest_id == quest_id) return quest;
    }
    return nullptr;
}

QuestData::List QuestData::GetAllActive() {
    return Filter([](int status) { return status == 1; });
}
QuestData::List QuestData::GetAllStarted() {
    // Started includes completed and failed quests, since statuses 2 and 3 are also above 0.
    return Filter([](int status) { return status > 0; });
}
QuestData::List QuestData::GetAllActiveOrCompleted() {
    return Filter([](int status) { return status == 1 || status == 2; });
}
QuestData::List QuestData::GetAllActiveOrFailed() {
    return Filter([](int status) { return status == 1 || status == 3; });
}

void QuestData::Declare(platform::Declaration<QuestData>& d) {
    d.Field("quest_id", &QuestData::quest_id)
        .Field("title", &QuestData::title)
        .Field("icon", &QuestData::icon)
        .Field("desc", &QuestData::desc)
        .Field("sort_order", &QuestData::sort_order);
}

}  // namespace Talemoot
