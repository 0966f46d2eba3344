// Routines: starting, resuming when their wait is over, and stopping.
#include "platform/core/World.h"

#include <exception>

#include "platform/core/detail/TimeEpsilon.h"
#include "platform/log/Log.h"

namespace platform {

using detail::kTimeEpsilon;

// Runs the body up to its first suspension before the caller gets the handle. The state is listed
// before that, so a StopAllRoutines call from inside the body finds it.
RoutineHandle World::StartRoutine(Component& owner, Routine routine) {
    if (owner.destroyed_ || !owner.object_->activeInHierarchy_) {
        Log::Warning("Routine couldn't be started because the object " + owner.object_->name + " is inactive");
        return {};
    }
    auto state = std::make_shared<RoutineState>();
    state->handle = routine.Release();
    state->owner = &owner;
    routines_.push_back(state);
    Resume(state);
    return RoutineHandle(state);
}

// Records the starting points that WaitDone measures from, so both must read the same clock:
// unscaledTime for RealSeconds, time for the rest.
void World::BeginWait(RoutineWait& w) const {
    w.startTime = w.kind == RoutineWait::Kind::RealSeconds ? clock_.unscaledTime : clock_.time;
    w.startFrame = clock_.frameCount;
    w.startPhysicsStep = clock_.physicsStepCount;
}

void World::Resume(const std::shared_ptr<RoutineState>& state) {
    if (state->finished || state->running) return;
    state->running = true;
    state->handle.resume();
    state->running = false;
    auto& promise = state->handle.promise();
    if (state->handle.done() && promise.error) {
        try {
            std::rethrow_exception(promise.error);
        } catch (const std::exception& e) {
            LogException("routine", state->owner, e.what());
        } catch (...) {
            LogException("routine", state->owner, "unknown exception");
        }
    }
    // A routine that stops itself only sets stopRequested, because its frame can't be destroyed
    // while it executes; the stop is carried out here. The error is read earlier because the
    // promise lives in that frame.
    if (state->handle.done() || state->stopRequested) {
        state->finished = true;
        state->handle.destroy();
        state->handle = {};
    }
}

void World::StopRoutine(const RoutineHandle& handle) {
    auto state = handle.state().lock();
    if (!state || state->finished) return;
    if (state->running) {
        state->stopRequested = true;  // ends when it next suspends
        return;
    }
    state->finished = true;
    state->handle.destroy();
    state->handle = {};
}

void World::StopAllRoutines(Component& owner) {
    for (auto& r : routines_) {
        if (r->owner == &owner) StopRoutine(RoutineHandle(r));
    }
}

bool World::WaitDone(const RoutineWait& w, bool physicsStep) const {
    using K = RoutineWait::Kind;
    // A physics pass ends only PhysicsStep waits, and only on a newer step: one begun at count 7
    // is done at 8.
    if (physicsStep) return w.kind == K::PhysicsStep && clock_.physicsStepCount > w.startPhysicsStep;
    if (w.kind == K::PhysicsStep) return false;
    bool laterFrame = clock_.frameCount > w.startFrame;
    switch (w.kind) {
        case K::Seconds:
            // A 0.5 second wait begun at 2.0 is due from 2.499999, but not in the frame that began
            // it.
            return laterFrame && (w.seconds <= 0 || clock_.time - w.startTime >= w.seconds - kTimeEpsilon);
        case K::RealSeconds:
            return laterFrame && (w.seconds <= 0 || clock_.unscaledTime - w.startTime >= w.seconds - kTimeEpsilon);
        case K::Until:
            return laterFrame && (!w.until || w.until());
        case K::Routine: {
            auto other = w.other.lock();
            // No later frame is required, so a waiter listed after the other routine can go on in
            // the same pass. An expired state counts as finished.
            return !other || other->finished;
        }
        case K::NextFrame:
        case K::None:
        default:
            return laterFrame;
    }
}

void World::ResumeRoutines(bool physicsStep) {
    if (routines_.empty()) return;
    // Resumed bodies can start routines and grow routines_, so the loop walks a copy; newcomers
    // are first tested in the next pass.
    auto snapshot = routines_;
    for (auto& r : snapshot) {
        if (r->finished || r->running) continue;
        bool done = false;
        Guard("routine wait", r->owner, [&] { done = WaitDone(r->handle.promise().wait, physicsStep); });
        if (done) Resume(r);
    }
    std::erase_if(routines_, [](auto& r) { return r->finished; });
}

}  // namespace platform
