#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace platform {

// An ordered event list as bound in the scene: the bound calls first, in their order,
// then the listeners added at run time. Invoking an empty list does nothing.
template <class... Args>
class EventList {
public:
    using Fn = std::function<void(Args...)>;

    // A call bound by content (an object's operation by name). Bound calls whose target is
    // gone are skipped by the closure itself.
    void AddBoundCall(Fn fn) { bound_.push_back(std::move(fn)); }
    // Content that sets the list again (an override of a template's value) replaces its calls.
    void ClearBoundCalls() { bound_.clear(); }
    void AddListener(Fn fn) { listeners_.push_back(std::move(fn)); }
    // Removes the run-time listeners; the bound calls stay, as they belong to the scene.
    void RemoveAllListeners() { listeners_.clear(); }

    size_t BoundCallCount() const { return bound_.size(); }
    size_t ListenerCount() const { return listeners_.size(); }

    void Invoke(Args... args) const {
        auto bound = bound_;
        auto listeners = listeners_;
        for (auto& fn : bound) fn(args...);
        for (auto& fn : listeners) fn(args...);
    }

private:
    std::vector<Fn> bound_;
    std::vector<Fn> listeners_;
};

}  // namespace platform
