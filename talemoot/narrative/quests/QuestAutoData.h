#pragma once
#include <string>

#include "talemoot/narrative/quests/QuestData.h"

namespace Talemoot {

class Actor;

// A quest the narrative manager starts and completes by itself: by default when the player
// stands in the start region and, later, in the end region. Designers derive from it to give
// other rules; the hooks are const because definitions are shared and hold no state.
class QuestAutoData : public QuestData {
public:
    std::string region_start;   // blank: never starts by itself
    std::string region_end;     // blank: completes at once

    virtual void OnLoad() const {}
    virtual void Update() const {}   // each idle frame while active
    virtual void OnStart() const {}
    virtual void OnComplete() const {}
    virtual void OnFail() const {}
    virtual void OnCancel() const {}
    // The player stands strictly inside the start region on x and z.
    virtual bool AreStartConditionsMet(const Actor* player) const;
    // The end region is blank, or the player stands strictly inside it on x and z.
    virtual bool AreConditionsMet(const Actor* player) const;

    // One idle frame of the automatic rules for this quest: an active quest runs Update and
    // completes when its conditions hold; a quest not started (or cancelled) starts when its
    // start conditions hold. Completed and failed quests are left alone.
    void UpdateAutomatic(const Actor* player) const;
    // UpdateAutomatic for every automatic quest of the manager's list, in list order.
    static void UpdateAll(const Actor* player);

    static void Declare(platform::Declaration<QuestAutoData>& d);
};

}  // namespace Talemoot
