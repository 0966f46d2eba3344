#pragma once
#include "platform/core/EnumNames.h"

namespace Talemoot {

// Which quests the journal lists: every candidate, or those of one status.
enum class QuestFilter { None = 0, Active = 10, Completed = 20, Failed = 30 };

inline platform::EnumNameTable<QuestFilter> EnumNames(QuestFilter) {
    return {{"None", QuestFilter::None},
            {"Active", QuestFilter::Active},
            {"Completed", QuestFilter::Completed},
            {"Failed", QuestFilter::Failed}};
}

}  // namespace Talemoot
