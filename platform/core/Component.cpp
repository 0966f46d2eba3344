/*
 * Links a component to its object and world, to which most calls here are passed on. SetEnabled
 * keeps the enabled flag in step with the OnEnable and OnDisable hooks and the world's queue for
 * Start.
 */
#include "platform/core/Component.h"

#include <typeindex>
#include <unordered_map>

#include "platform/core/World.h"

namespace platform {

Component::~Component() = default;

Transform& Component::transform() const { return object_->transform(); }
World& Component::world() const { return object_->world(); }
const std::string& Component::name() const { return object_->name; }
const std::string& Component::tag() const { return object_->tag; }
bool Component::CompareTag(std::string_view t) const { return object_->tag == t; }

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && object_->activeInHierarchy();
}

void Component::SetEnabled(bool value) {
    if (enabled_ == value || destroyed_) return;
    // Set before the hooks run, so that they see the new state.
    enabled_ = value;
    // Before Awake, or on an inactive object, only the flag changes.
    if (!awoken_ || !object_->activeInHierarchy()) return;
    World& w = world();
    if (value) {
        w.Guard("OnEnable", this, [this] { OnEnable(); });
        // Switching off and on again before Start must not queue it twice.
        if (!started_ && !startQueued_) {
            startQueued_ = true;
            w.startQueue_.push_back(this);
        }
    } else {
        w.Guard("OnDisable", this, [this] { OnDisable(); });
    }
}

RoutineHandle Component::StartRoutine(Routine routine) { return world().StartRoutine(*this, std::move(routine)); }
void Component::StopRoutine(const RoutineHandle& handle) { world().StopRoutine(handle); }
void Component::StopAllRoutines() { world().StopAllRoutines(*this); }

namespace detail {
void BeginWait(RoutineWait& wait) {
    if (World* w = World::CurrentOrNull()) w->BeginWait(wait);
}
}  // namespace detail

int Component::NumberClass() const {
    static std::unordered_map<std::type_index, int> numbers;
    // A known class keeps its number; a new one takes the map's size before insertion: 0, then 1,
    // then 2.
    const auto [it, added] = numbers.emplace(std::type_index(typeid(*this)), static_cast<int>(numbers.size()));
    classIndex_ = it->second;
    return classIndex_;
}

}  // namespace platform
