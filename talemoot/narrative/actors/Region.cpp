/*
 * Tracks which actors overlap a volume and turns their coming and going into events. Collider
 * contacts and direct callers both go through EnterActor and ExitActor, which keep inside_ and its
 * mirror nb_in_region. Update and ForgetActor take out actors that leave without an exit contact,
 * through the same Remove. The position tests and random points use only the bounds stored by
 * Awake, and the static lookups use region_list, which Awake fills and OnDestroy empties.
 */
#include "talemoot/narrative/actors/Region.h"

#include <algorithm>

#include "platform/random/Random.h"
#include "platform/render/Renderer.h"
#include "talemoot/narrative/actors/Actor.h"
#include "talemoot/narrative/events/NarrativeEvent.h"

namespace Talemoot {

std::vector<Region*> Region::region_list;

void Region::Declare(platform::Declaration<Region>& d) {
    d.Field("region_id", &Region::region_id)
        .Field("player_only", &Region::player_only)
        .Field("trigger_event", &Region::trigger_event)
        .Field("onEnterRegion", &Region::onEnterRegion)
        .Field("onExitRegion", &Region::onExitRegion);
}

void Region::Awake() {
    region_list.push_back(this);
    // The volume is not drawn while the scene runs.
    if (auto* renderer = GetComponent<platform::Renderer>()) renderer->SetEnabled(false);
    collide = GetComponent<platform::Collider>();
    // Taken once: a region that moves later still answers position tests with its old bounds,
    // whereas GetNearest uses its current position.
    bounds = collide ? collide->bounds() : platform::Bounds();
    nb_in_region = 0;
}

// Actors destroyed since the last frame get no exit from the physics: their handles tell.
void Region::Update() {
    // Walking backwards keeps the remaining indices valid after each removal. Remove can only
    // empty the list at index 0, so exit listeners run when the loop has nothing left to visit.
    for (size_t i = inside_.size(); i-- > 0;) {
        const Actor* live = inside_[i].handle.get();
        if (!live || !live->isActiveAndEnabled()) Remove(i, inside_[i].actor);
    }
}

// Hiding the region ends its overlaps without exits; showing it again brings fresh entries.
void Region::OnDisable() {
    // Clears directly instead of calling Remove, so onExitRegion is not raised.
    inside_.clear();
    nb_in_region = 0;
}

void Region::OnDestroy() { std::erase(region_list, this); }

void Region::OnTriggerEnter(platform::Collider& other) { EnterActor(other.gameObject().GetComponent<Actor>()); }

void Region::OnTriggerExit(platform::Collider& other) { ExitActor(other.gameObject().GetComponent<Actor>()); }

bool Region::Qualifies(const Actor* actor) const { return actor && (!player_only || actor->IsPlayer()); }

// Counts overlaps per actor, so effects run only for the first. An actor with two colliders goes
// to 1 and then 2 on entry; the first exit brings it back to 1 and the second to 0, which removes
// it.
void Region::EnterActor(Actor* actor) {
    if (!Qualifies(actor)) return;
    auto it = std::find_if(inside_.begin(), inside_.end(), [actor](const Inside& in) { return in.actor == actor; });
    if (it != inside_.end()) {
        ++it->overlaps;
        return;
    }
    // Recorded before the effects run, so the event and the listeners already see this actor in
    // nb_in_region.
    inside_.push_back(Inside{actor, platform::Ref<Actor>(actor), 1});
    nb_in_region = static_cast<int>(inside_.size());
    TriggerRegionEffects(actor);
}

// An exit without a matching entry changes nothing, so the count never drifts.
void Region::ExitActor(Actor* actor) {
    if (!Qualifies(actor)) return;
    auto it = std::find_if(inside_.begin(), inside_.end(), [actor](const Inside& in) { return in.actor == actor; });
    if (it == inside_.end()) return;
    if (--it->overlaps > 0) return;
    Remove(static_cast<size_t>(it - inside_.begin()), actor);
}

// Every removal that may end the occupation comes through here. With two actors inside, the first
// to go only lowers nb_in_region to 1; the second raises the exit with itself as the argument.
void Region::Remove(size_t index, Actor* actor) {
    inside_.erase(inside_.begin() + static_cast<std::ptrdiff_t>(index));
    nb_in_region = static_cast<int>(inside_.size());
    if (inside_.empty()) TriggerRegionEffectsExit(actor);
}

void Region::ForgetActor(Actor& actor) {
    // Loops over a copy because exit listeners run inside the loop and may change region_list.
    for (Region* region : std::vector<Region*>(region_list)) {
        auto& in = region->inside_;
        auto it = std::find_if(in.begin(), in.end(), [&actor](const Inside& i) { return i.actor == &actor; });
        // The whole entry goes, whatever its overlap count; exit contacts that arrive afterwards
        // find no entry and are ignored.
        if (it != in.end()) region->Remove(static_cast<size_t>(it - in.begin()), &actor);
    }
}

void Region::TriggerRegionEffects(Actor* actor) {
    // The event is tried before onEnterRegion is raised, and the listeners are called whether or
    // not its conditions were met.
    if (NarrativeEvent* event = trigger_event.get()) event->TriggerIfConditionsMet(actor);
    onEnterRegion.Invoke(actor);
}

void Region::TriggerRegionEffectsExit(Actor* actor) { onExitRegion.Invoke(actor); }

// Checks the handles instead of nb_in_region, so an actor that has just become inactive stops
// counting even before Update removes it.
bool Region::IsActivated() const {
    return std::any_of(inside_.begin(), inside_.end(), [](const Inside& in) {
        const Actor* actor = in.handle.get();
        return actor && actor->isActiveAndEnabled();
    });
}

// All comparisons are strict, so a point exactly on a face is outside; the same holds for the two
// flat variants.
bool Region::IsInside(const platform::Vector3& p) const {
    const platform::Vector3 lo = bounds.min(), hi = bounds.max();
    return p.x > lo.x && p.x < hi.x && p.y > lo.y && p.y < hi.y && p.z > lo.z && p.z < hi.z;
}

bool Region::IsInsideXY(const platform::Vector3& p) const {
    const platform::Vector3 lo = bounds.min(), hi = bounds.max();
    return p.x > lo.x && p.x < hi.x && p.y > lo.y && p.y < hi.y;
}

// Ignores height: a point far above the region still counts if it lies within its ground area.
bool Region::IsInsideXZ(const platform::Vector3& p) const {
    const platform::Vector3 lo = bounds.min(), hi = bounds.max();
    return p.x > lo.x && p.x < hi.x && p.z > lo.z && p.z < hi.z;
}

platform::Vector3 Region::PickRandomPosition() const {
    const platform::Vector3 lo = bounds.min(), hi = bounds.max();
    return platform::Vector3(platform::Random::Range(lo.x, hi.x), platform::Random::Range(lo.y, hi.y),
                             platform::Random::Range(lo.z, hi.z));
}

// With duplicate ids the region that woke first wins. Disabled regions are found too.
Region* Region::Get(const std::string& id) {
    for (Region* region : region_list) {
        if (!region->destroyed() && region->region_id == id) return region;
    }
    return nullptr;
}

// The range is exclusive and measured to the region's position, not to the edge of its bounds.
Region* Region::GetNearest(const platform::Vector3& position, float range) {
    Region* best = nullptr;
    float best_distance = range;
    for (Region* region : region_list) {
        if (region->destroyed()) continue;
        const float distance = platform::Vector3::Distance(region->transform().position(), position);
        if (distance < best_distance) {
            best = region;
            best_distance = distance;
        }
    }
    return best;
}

std::vector<Region*> Region::GetAll() {
    std::vector<Region*> out;
    for (Region* region : region_list) {
        if (!region->destroyed()) out.push_back(region);
    }
    return out;
}

}  // namespace Talemoot
