#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/serialization/OrderedDictionary.h"
#include "platform/serialization/SaveClass.h"
#include "platform/serialization/SaveDateTime.h"
#include "talemoot/narrative/save/DialogueMessageData.h"

namespace Talemoot {

class ActorData;

// All narrative progress of a player: the dialogue history, event trigger counts, quest status
// and progress, custom values and actor relation values. One record is current at a time, held
// here and replaced whole on load, new game and delete; only Save writes it to its ".tm" file.
//
// Quest status: 0 never started or cancelled, 1 active, 2 completed, 3 failed. Progress counters
// are kept under "<quest_id>-<progress>".
class NarrativeData : public std::enable_shared_from_this<NarrativeData> {
public:
    template <class V>
    using Table = platform::OrderedDictionary<std::string, V>;

    std::string filename;   // save name this record belongs to
    std::string version;    // the app's version, stamped at creation and each save
    platform::SaveDateTime last_save;
    std::vector<DialogueMessageData> dialogue_history;   // oldest first, never trimmed
    Table<int> trigger_counts;                           // event_id -> times started
    Table<int> quests_status;                            // quest_id -> status
    Table<int> quests_progress;                          // progress key -> counter
    Table<int> custom_values_int;
    Table<float> custom_values_float;
    Table<std::string> custom_values_str;
    Table<int> actor_values;                             // actor_id -> relation value

    // What reading a file starts from; a new record also stamps the version and the time.
    NarrativeData() = default;
    explicit NarrativeData(std::string filename);
    NarrativeData(const NarrativeData&) = default;
    NarrativeData& operator=(const NarrativeData&) = default;
    NarrativeData(NarrativeData&&) = default;
    NarrativeData& operator=(NarrativeData&&) = default;

    // Collections are never missing here (a null one in a file reads as empty); kept for the
    // callers that run it after a load.
    void FixData();

    void AddToHistory(DialogueMessageData msg);

    // ---- narrative events; a blank id is ignored
    void SetTriggerCount(const std::string& event_id, int value);
    int GetTriggerCount(const std::string& event_id) const;

    // ---- quests
    int GetQuestStatus(const std::string& quest_id) const;
    void StartQuest(const std::string& quest_id);      // 1, from 0 or below
    void CancelQuest(const std::string& quest_id);     // 0, from above 0
    void CompleteQuest(const std::string& quest_id);   // 2, from above 0
    void FailQuest(const std::string& quest_id);       // 3, from above 0
    bool IsQuestStarted(const std::string& quest_id) const;
    bool IsQuestActive(const std::string& quest_id) const;
    bool IsQuestCompleted(const std::string& quest_id) const;
    bool IsQuestFailed(const std::string& quest_id) const;
    void AddQuestProgress(const std::string& quest_id, const std::string& progress, int value);
    void SetQuestProgress(const std::string& quest_id, const std::string& progress, int value);
    int GetQuestProgress(const std::string& quest_id, const std::string& progress) const;
    bool IsQuestProgressCompleted(const std::string& quest_id, const std::string& progress, int max) const;
    static std::string GetProgressKey(const std::string& quest_id, const std::string& progress);

    // ---- actors; a missing actor, or one with a blank id, stores nothing and answers 0
    void SetActorValue(const ActorData* actor, int value);
    int GetActorValue(const ActorData* actor) const;
    bool HasActorValue(const ActorData* actor) const;

    // ---- custom values; a blank id is ignored
    void SetCustomInt(const std::string& val_id, int value);
    void SetCustomFloat(const std::string& val_id, float value);
    void SetCustomString(const std::string& val_id, const std::string& value);
    int GetCustomInt(const std::string& val_id) const;
    float GetCustomFloat(const std::string& val_id) const;
    std::string GetCustomString(const std::string& val_id) const;
    bool HasCustomInt(const std::string& val_id) const;
    bool HasCustomFloat(const std::string& val_id) const;
    bool HasCustomString(const std::string& val_id) const;
    void DeleteCustomInt(const std::string& val_id);
    void DeleteCustomFloat(const std::string& val_id);
    void DeleteCustomString(const std::string& val_id);

    // Save(file_loaded, this record); false when nothing was written.
    bool Save();

    // ---- the current record
    static NarrativeData* Get();   // null when none is current
    static std::shared_ptr<NarrativeData> GetShared();
    static const std::string& FileLoaded();
    static bool IsLoaded();
    static std::string GetLastSave();   // "player" when none is stored

    // Blank name or no data: nothing. Otherwise the record is stamped and made current under the
    // name, then written; false when nothing was written (a refused name such as "my.save" still
    // makes the record current, but writes neither the file nor the last-save setting).
    static bool Save(const std::string& filename, std::shared_ptr<NarrativeData> data);
    static NarrativeData* NewGame();
    static NarrativeData* NewGame(const std::string& filename);   // writes no file
    // The current record when it is of that name, else the file's record (null when missing or
    // unreadable; file_loaded then keeps its previous value).
    static NarrativeData* Load(const std::string& filename);
    // The current record whatever its name; else the file's; else a new record. Never null.
    static NarrativeData* AutoLoad(const std::string& filename);
    static NarrativeData* LoadLast();
    static void Unload();
    // A refused name does nothing; the current record of that name is renewed, then the file goes.
    static void Delete(const std::string& filename);

    static void Describe(platform::SaveClass<NarrativeData>& c);
};

}  // namespace Talemoot
