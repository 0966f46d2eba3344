#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/content/DataAsset.h"
#include "platform/content/Declaration.h"
#include "platform/render/Sprite.h"

namespace Talemoot {

// The definition of a quest. Its state lives in the current narrative record under quest_id
// (status, and progress counters under "<quest_id>-<progress>") and is changed through the
// narrative manager, which raises the quest notifications.
class QuestData : public platform::DataAsset {
public:
    std::string quest_id;
    std::string title;
    std::shared_ptr<platform::Sprite> icon;   // shown in the journal; may be missing
    std::string desc;
    int sort_order = 0;                       // journal order, lower first, then by title

    // State changes go through the manager and do nothing without one; the queries answer from
    // the current record (0 when there is none).
    void Start() const;
    void Complete() const;
    void Fail() const;
    void Cancel() const;
    void AddQuestProgress(const std::string& progress, int value) const;
    void SetQuestProgress(const std::string& progress, int value) const;
    bool IsStarted() const;     // status > 0
    bool IsActive() const;      // status 1
    bool IsCompleted() const;   // status 2
    bool IsFailed() const;      // status 3
    int GetQuestStatus() const;
    int GetQuestProgress(const std::string& progress) const;
    const std::string& GetTitle() const { return title; }
    const std::string& GetDesc() const { return desc; }

    // Over the manager's quest list, in list order; empty without a manager.
    using List = std::vector<std::shared_ptr<const QuestData>>;
    // Lists the quest once; an automatic quest's OnLoad runs on every call.
    static void Load(std::shared_ptr<const QuestData> quest);
    static const List& GetAll();
    static std::shared_ptr<const QuestData> Get(const std::string& quest_id);
    static List GetAllActive();
    static List GetAllStarted();
    static List GetAllActiveOrCompleted();
    static List GetAllActiveOrFailed();

    static void Declare(platform::Declaration<QuestData>& d);
};

}  // namespace Talemoot
