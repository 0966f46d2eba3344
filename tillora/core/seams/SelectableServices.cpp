/*
 * Keeps the list of selectables and forwards nearest-of-group queries to a replaceable function
 * held in a static.
 */
#include "tillora/core/seams/SelectableServices.h"

#include <utility>

namespace Tillora {

namespace {
NearestGroupQuery& GroupQuery() {
    static NearestGroupQuery query;
    return query;
}
}  // namespace

Registered<SelectableServices>& Selectables() {
    static Registered<SelectableServices> registry;
    return registry;
}

SelectableServices* NearestSelectableOfGroup(const GroupData* group, const platform::Vector3& position, float range) {
    const NearestGroupQuery& query = GroupQuery();
    // Calling an empty std::function throws, so an unset or cleared query is answered with null
    // instead.
    return query ? query(group, position, range) : nullptr;
}

void SetNearestGroupQuery(NearestGroupQuery query) { GroupQuery() = std::move(query); }

}  // namespace Tillora
