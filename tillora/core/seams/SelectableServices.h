#pragma once
#include <functional>

#include "platform/math/Vector3.h"
#include "tillora/core/seams/Registered.h"

namespace Tillora {

class GroupData;
class PlayerCharacterServices;

// What the core (distance culling, actions) needs of one selectable world object; the world
// layer's selectables implement it.
class SelectableServices {
public:
    virtual ~SelectableServices() = default;

    virtual platform::Vector3 Position() const = 0;
    virtual float ActiveRange() const = 0;   // beyond this distance from the view it is switched off
    // Switches the object's own work on or off; with `turn_off_gameobject` its whole scene object.
    virtual void SetActive(bool active, bool turn_off_gameobject) = 0;
    virtual bool HasGroup(const GroupData* group) const = 0;   // among its current groups
    virtual bool IsInUseRange(const PlayerCharacterServices& character) const = 0;
};

// Every selectable, in the selectable registry's order; each registers itself at creation.
Registered<SelectableServices>& Selectables();

// The nearest active selectable of the group strictly within `range` of `position`, as the world's
// registry answers it; null until the world layer sets the query, or when none qualifies.
using NearestGroupQuery = std::function<SelectableServices*(const GroupData*, const platform::Vector3&, float)>;
SelectableServices* NearestSelectableOfGroup(const GroupData* group, const platform::Vector3& position, float range);
void SetNearestGroupQuery(NearestGroupQuery query);

}  // namespace Tillora
