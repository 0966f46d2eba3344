/*
 * Accepts definitions one at a time and remembers their ids, so the order of calls decides which
 * duplicate is kept.
 */
#include "tillora/core/data/DefinitionCheck.h"

#include "platform/log/Log.h"
#include "tillora/core/data/IdData.h"

namespace Tillora {

bool DefinitionCheck::Accept(const IdData& definition) {
    if (definition.id.empty()) {
        if (log_) platform::Log::Error("Data error: " + kind_ + " \"" + definition.name() + "\" has no id; it is skipped");
        return false;
    }
    // insert both tests and records the id: the ids a, b, a are accepted, accepted and refused.
    if (!seen_.insert(definition.id).second) {
        if (log_) {
            platform::Log::Error("Data error: " + kind_ + " \"" + definition.name() + "\" has the id \"" + definition.id +
                                 "\" of an earlier " + kind_ + "; it is skipped");
        }
        return false;
    }
    return true;
}

}  // namespace Tillora
