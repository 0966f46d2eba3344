#pragma once
#include "platform/math/Vector3.h"
#include "tillora/core/seams/Registered.h"

namespace Tillora {

// What the game controller needs of one exit zone to place players arriving through it; the
// world layer's exit zones implement it.
class ExitZoneServices {
public:
    virtual ~ExitZoneServices() = default;

    virtual int EntryIndex() const = 0;                  // players travelling with this index arrive here
    virtual platform::Vector3 Position() const = 0;
    virtual platform::Vector3 EntryOffset() const = 0;   // from the zone to where players arrive
};

// Every exit zone of the scene, in the order they registered.
Registered<ExitZoneServices>& ExitZones();
// The first registered zone whose entry index is `entry_index`, or null.
ExitZoneServices* ExitZoneAt(int entry_index);

}  // namespace Tillora
