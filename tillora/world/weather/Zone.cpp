/*
 * Zones list themselves in Awake and leave in OnDestroy, and the static lookups search that list.
 * Trigger contacts are turned into onEnter and onExit events carrying the player, while the
 * position tests and random picks work only from the box stored in Awake, not from the collider's
 * real shape.
 */
#include "tillora/world/weather/Zone.h"

#include <algorithm>

#include "platform/random/Random.h"
#include "tillora/core/ids/UniqueID.h"

namespace Tillora {

std::vector<Zone*> Zone::zone_list;

namespace {

PlayerCharacterServices* PlayerOf(platform::Collider& other) {
    PlayerCharacterServices* player = other.GetComponent<PlayerCharacterServices>();
    return player ? player : other.GetComponentInParent<PlayerCharacterServices>();
}

}  // namespace

void Zone::Awake() {
    if (!listed) zone_list.push_back(this);
    listed = true;
    unique_id = GetComponent<UniqueID>();
    collide = GetComponent<platform::Collider>();
    // Moving the zone later does not move this box. Without a collider the bounds keep their
    // initial value.
    if (const platform::Collider* c = collide.get()) bounds = c->bounds();
}

void Zone::OnDestroy() {
    if (listed) std::erase(zone_list, this);
    listed = false;
}

// Listeners get null when something other than a player enters or leaves, so they must check the
// pointer.
void Zone::OnTriggerEnter(platform::Collider& other) { OnEnter(PlayerOf(other)); }
void Zone::OnTriggerExit(platform::Collider& other) { OnExit(PlayerOf(other)); }

platform::Vector3 Zone::PickRandomPosition() const {
    const platform::Vector3 lo = bounds.min();
    const platform::Vector3 hi = bounds.max();
    // Each axis is drawn separately, so the point can be anywhere in the box, at any height.
    const float x = platform::Random::Range(lo.x, hi.x);
    const float y = platform::Random::Range(lo.y, hi.y);
    const float z = platform::Random::Range(lo.z, hi.z);
    return {x, y, z};
}

bool Zone::IsInside(const platform::Vector3& p) const {
    const platform::Vector3 lo = bounds.min();
    const platform::Vector3 hi = bounds.max();
    return p.x > lo.x && p.x < hi.x && p.y > lo.y && p.y < hi.y && p.z > lo.z && p.z < hi.z;
}

bool Zone::IsInsideXZ(const platform::Vector3& p) const {
    const platform::Vector3 lo = bounds.min();
    const platform::Vector3 hi = bounds.max();
    return p.x > lo.x && p.x < hi.x && p.z > lo.z && p.z < hi.z;
}

Zone* Zone::GetNearest(const platform::Vector3& pos, float range) {
    Zone* nearest = nullptr;
    // The limit shrinks with each hit: with range 10 and zones at 7 and 4, it falls to 7, then 4.
    // A zone exactly at the range is not found, and the distance is to the zone's position, not
    // its edge.
    float bound = range;
    for (Zone* zone : zone_list) {
        const float d = (zone->transform().position() - pos).magnitude();
        if (d < bound) {
            bound = d;
            nearest = zone;
        }
    }
    return nearest;
}

Zone* Zone::Get(const std::string& uid) {
    auto it = std::find_if(zone_list.begin(), zone_list.end(), [&uid](const Zone* z) {
        const UniqueID* id = z->unique_id.get();
        // Zones without a UniqueID component can never match.
        return id && id->unique_id == uid;
    });
    return it == zone_list.end() ? nullptr : *it;
}

}  // namespace Tillora
