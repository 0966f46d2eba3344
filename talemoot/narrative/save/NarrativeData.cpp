/*
 * Keeps the player's narrative progress in keyed tables and manages which record is current. The
 * instance methods read and change one record in memory; the static ones create, load, save,
 * replace or drop the current record through SaveSystem. Two file-level variables are shared by
 * all of them: the record and the name it was loaded or saved under, and they have to be changed
 * together. Changes reach the disk only when Save is called.
 */
#include "talemoot/narrative/save/NarrativeData.h"

#include <cstdint>
#include <utility>

#include "platform/core/Application.h"
#include "platform/storage/SaveName.h"
#include "talemoot/narrative/actors/ActorData.h"
#include "talemoot/narrative/save/SaveSystem.h"

namespace Talemoot {

namespace {

// Shared ownership lets a holder of GetShared keep a record after it is replaced. The raw pointers
// returned by Get, Load or NewGame do not, so they must not be kept across a load, new game,
// delete or unload.
std::shared_ptr<NarrativeData> narrative_data;
// A failed Load leaves the earlier name here while the record is null, so this alone does not tell
// whether a record is current.
std::string file_loaded;

bool IsBlank(const std::string& id) { return platform::SaveName::IsBlank(id); }

template <class V>
V ValueOr(const NarrativeData::Table<V>& table, const std::string& key, V fallback) {
    // Lookup does not insert, so asking for an unknown key leaves the table, and the next save,
    // unchanged.
    const V* found = table.Find(key);
    return found ? *found : fallback;
}

template <class V>
void SetUnlessBlank(NarrativeData::Table<V>& table, const std::string& key, V value) {
    if (!IsBlank(key)) table.Set(key, std::move(value));
}

}  // namespace

// In the initialisers the parameter hides the member of the same name, so the move takes from the
// argument.
NarrativeData::NarrativeData(std::string filename)
    : filename(std::move(filename)), version(platform::Application::version()), last_save(platform::SaveDateTime::Now()) {}

void NarrativeData::FixData() {}

void NarrativeData::AddToHistory(DialogueMessageData msg) { dialogue_history.push_back(std::move(msg)); }

// ---- narrative events

void NarrativeData::SetTriggerCount(const std::string& event_id, int value) {
    SetUnlessBlank(trigger_counts, event_id, value);
}

int NarrativeData::GetTriggerCount(const std::string& event_id) const { return ValueOr(trigger_counts, event_id, 0); }

// ---- quests

int NarrativeData::GetQuestStatus(const std::string& quest_id) const { return ValueOr(quests_status, quest_id, 0); }

void NarrativeData::StartQuest(const std::string& quest_id) {
    // A completed or failed quest is not restarted: from 2 or 3 it must first be cancelled back to
    // 0.
    if (GetQuestStatus(quest_id) <= 0) quests_status.Set(quest_id, 1);
}

void NarrativeData::CancelQuest(const std::string& quest_id) {
    // Only the status is reset. The progress counters stay, so a quest cancelled with a counter at
    // 3 and started again continues from 3.
    if (GetQuestStatus(quest_id) > 0) quests_status.Set(quest_id, 0);
}

void NarrativeData::CompleteQuest(const std::string& quest_id) {
    // Any started status is accepted, so a failed quest at 3 can still become 2, while one at 0
    // stays at 0.
    if (GetQuestStatus(quest_id) > 0) quests_status.Set(quest_id, 2);
}

void NarrativeData::FailQuest(const std::string& quest_id) {
    if (GetQuestStatus(quest_id) > 0) quests_status.Set(quest_id, 3);
}

bool NarrativeData::IsQuestStarted(const std::string& quest_id) const { return GetQuestStatus(quest_id) > 0; }
bool NarrativeData::IsQuestActive(const std::string& quest_id) const { return GetQuestStatus(quest_id) == 1; }
bool NarrativeData::IsQuestCompleted(const std::string& quest_id) const { return GetQuestStatus(quest_id) == 2; }
bool NarrativeData::IsQuestFailed(const std::string& quest_id) const { return GetQuestStatus(quest_id) == 3; }

std::string NarrativeData::GetProgressKey(const std::string& quest_id, const std::string& progress) {
    // For example, quest "q1" with progress "wood" gives "q1-wood". These keys are stored in the
    // saved table, so changing the format would orphan the counters of existing saves.
    return quest_id + "-" + progress;
}

void NarrativeData::AddQuestProgress(const std::string& quest_id, const std::string& progress, int value) {
    const std::string key = GetProgressKey(quest_id, progress);
    // Wraps as the runtime's unchecked 32-bit sum does, without undefined behaviour.
    const auto sum = static_cast<uint32_t>(ValueOr(quests_progress, key, 0)) + static_cast<uint32_t>(value);
    // The conversion back to int is modular in C++20, so 2147483647 plus 1 is stored as
    // -2147483648.
    quests_progress.Set(key, static_cast<int>(sum));
}

void NarrativeData::SetQuestProgress(const std::string& quest_id, const std::string& progress, int value) {
    quests_progress.Set(GetProgressKey(quest_id, progress), value);
}

int NarrativeData::GetQuestProgress(const std::string& quest_id, const std::string& progress) const {
    return ValueOr(quests_progress, GetProgressKey(quest_id, progress), 0);
}

bool NarrativeData::IsQuestProgressCompleted(const std::string& quest_id, const std::string& progress, int max) const {
    // The counter is looked up directly because a missing one must not count as completed: with a
    // max of 0, GetQuestProgress would return 0 and pass the test, while this returns false.
    const int* counter = quests_progress.Find(GetProgressKey(quest_id, progress));
    return counter && *counter >= max;
}

// ---- actors

void NarrativeData::SetActorValue(const ActorData* actor, int value) {
    if (actor) SetUnlessBlank(actor_values, actor->actor_id, value);
}

int NarrativeData::GetActorValue(const ActorData* actor) const {
    return actor ? ValueOr(actor_values, actor->actor_id, 0) : 0;
}

bool NarrativeData::HasActorValue(const ActorData* actor) const {
    // Tells a stored 0 apart from no value, which GetActorValue reports alike.
    return actor && actor_values.Contains(actor->actor_id);
}

// ---- custom values

void NarrativeData::SetCustomInt(const std::string& val_id, int value) { SetUnlessBlank(custom_values_int, val_id, value); }
void NarrativeData::SetCustomFloat(const std::string& val_id, float value) {
    SetUnlessBlank(custom_values_float, val_id, value);
}
void NarrativeData::SetCustomString(const std::string& val_id, const std::string& value) {
    SetUnlessBlank(custom_values_str, val_id, value);
}
int NarrativeData::GetCustomInt(const std::string& val_id) const { return ValueOr(custom_values_int, val_id, 0); }
float NarrativeData::GetCustomFloat(const std::string& val_id) const { return ValueOr(custom_values_float, val_id, 0.0f); }
std::string NarrativeData::GetCustomString(const std::string& val_id) const {
    return ValueOr(custom_values_str, val_id, std::string());
}
bool NarrativeData::HasCustomInt(const std::string& val_id) const { return custom_values_int.Contains(val_id); }
bool NarrativeData::HasCustomFloat(const std::string& val_id) const { return custom_values_float.Contains(val_id); }
bool NarrativeData::HasCustomString(const std::string& val_id) const { return custom_values_str.Contains(val_id); }
void NarrativeData::DeleteCustomInt(const std::string& val_id) { custom_values_int.Remove(val_id); }
void NarrativeData::DeleteCustomFloat(const std::string& val_id) { custom_values_float.Remove(val_id); }
void NarrativeData::DeleteCustomString(const std::string& val_id) { custom_values_str.Remove(val_id); }

// ---- the current record

bool NarrativeData::Save() {
    // A record that no shared owner holds is saved (and made current) as a copy.
    std::shared_ptr<NarrativeData> self = weak_from_this().lock();
    if (!self) self = std::make_shared<NarrativeData>(*this);
    // The name used is file_loaded, not this record's own filename, which the static Save then
    // overwrites.
    return Save(file_loaded, std::move(self));
}

NarrativeData* NarrativeData::Get() { return narrative_data.get(); }
std::shared_ptr<NarrativeData> NarrativeData::GetShared() { return narrative_data; }
const std::string& NarrativeData::FileLoaded() { return file_loaded; }
// Both parts are needed, since the name can outlast its record after a failed Load.
bool NarrativeData::IsLoaded() { return narrative_data && !file_loaded.empty(); }

std::string NarrativeData::GetLastSave() {
    std::string name = SaveSystem::GetLastSave();
    return name.empty() ? "player" : name;
}

bool NarrativeData::Save(const std::string& filename, std::shared_ptr<NarrativeData> data) {
    if (!data || IsBlank(filename)) return false;
    // The stamps are set before writing so that the file contains them.
    data->filename = filename;
    data->last_save = platform::SaveDateTime::Now();
    data->version = platform::Application::version();
    // The record becomes current before the write is tried, so a failed write loses no progress in
    // memory and Save can be called again.
    narrative_data = std::move(data);
    file_loaded = filename;
    if (!SaveSystem::SaveFile(filename, *narrative_data)) return false;
    // Remembered only after a successful write, so a failed save does not redirect LoadLast to it.
    SaveSystem::SetLastSave(filename);
    return true;
}

NarrativeData* NarrativeData::NewGame() { return NewGame(GetLastSave()); }

NarrativeData* NarrativeData::NewGame(const std::string& filename) {
    // The previous current record is replaced without being saved.
    file_loaded = filename;
    narrative_data = std::make_shared<NarrativeData>(filename);
    narrative_data->FixData();
    return narrative_data.get();
}

NarrativeData* NarrativeData::Load(const std::string& filename) {
    // A record already current under this name is returned as it is, with its unsaved changes; the
    // file is not read again. Call Unload first to force a fresh read.
    if (narrative_data && file_loaded == filename) return narrative_data.get();
    // The old record is released even when the load yields null, but the name changes only on
    // success.
    narrative_data = SaveSystem::LoadFile<NarrativeData>(filename);
    if (narrative_data) {
        file_loaded = filename;
        narrative_data->FixData();
    }
    return narrative_data.get();
}

NarrativeData* NarrativeData::AutoLoad(const std::string& filename) {
    // Each step runs only if the one before left no record. A current record of another name is
    // therefore kept, and the filename is ignored.
    if (!narrative_data) Load(filename);
    if (!narrative_data) NewGame(filename);
    return narrative_data.get();
}

NarrativeData* NarrativeData::LoadLast() { return AutoLoad(GetLastSave()); }

void NarrativeData::Unload() {
    narrative_data.reset();
    file_loaded.clear();
}

void NarrativeData::Delete(const std::string& filename) {
    if (!SaveSystem::IsValidFilename(filename)) return;
    // Without this renewal, the deleted progress would stay current and the next Save would write
    // it back. The renewed record exists in memory only, and file_loaded still matches it.
    if (file_loaded == filename) {
        narrative_data = std::make_shared<NarrativeData>(filename);
        narrative_data->FixData();
    }
    SaveSystem::DeleteFile(filename);
}

// Registers the saved members by name; a new field that should be saved needs an entry here too.
void NarrativeData::Describe(platform::SaveClass<NarrativeData>& c) {
    c.Name("Talemoot.NarrativeData");
    c.Member("filename", &NarrativeData::filename);
    c.Member("version", &NarrativeData::version);
    c.Member("last_save", &NarrativeData::last_save);
    c.Member("dialogue_history", &NarrativeData::dialogue_history);
    c.Member("trigger_counts", &NarrativeData::trigger_counts);
    c.Member("quests_status", &NarrativeData::quests_status);
    c.Member("quests_progress", &NarrativeData::quests_progress);
    c.Member("custom_values_int", &NarrativeData::custom_values_int);
    c.Member("custom_values_float", &NarrativeData::custom_values_float);
    c.Member("custom_values_str", &NarrativeData::custom_values_str);
    c.Member("actor_values", &NarrativeData::actor_values);
}

}  // namespace Talemoot
