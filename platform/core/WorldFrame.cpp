// The frame loop: start, fixed steps, update, routines, animation, late update, drawing, flush.
#include "platform/core/World.h"

#include <algorithm>

#include "platform/core/detail/TimeEpsilon.h"

namespace platform {

using detail::kTimeEpsilon;

// Keeps ordered_ sorted by execution order, then creation index, by sorting just the newcomers and
// merging them in: (0,1), (5,2) with newcomers (0,7), (-1,8) becomes (-1,8), (0,1), (0,7), (5,2).
void World::MergePending() {
    if (pendingOrdered_.empty()) return;
    auto key = [](const Component* c) { return std::pair(c->order_, c->creationIndex_); };
    auto less = [&](const Component* a, const Component* b) { return key(a) < key(b); };
    std::sort(pendingOrdered_.begin(), pendingOrdered_.end(), less);
    size_t mid = ordered_.size();
    ordered_.insert(ordered_.end(), pendingOrdered_.begin(), pendingOrdered_.end());
    pendingOrdered_.clear();
    std::inplace_merge(ordered_.begin(), ordered_.begin() + static_cast<long>(mid), ordered_.end(), less);
}

void World::RunStarts() {
    // The batch is cut off here: a component queued by a Start below waits for the next frame.
    size_t n = startQueue_.size();
    std::vector<Component*> due(startQueue_.begin(), startQueue_.begin() + static_cast<long>(n));
    startQueue_.erase(startQueue_.begin(), startQueue_.begin() + static_cast<long>(n));
    for (Component* c : due) {
        c->startQueued_ = false;
        if (c->destroyed_ || c->started_) continue;
        if (!c->isActiveAndEnabled()) continue;  // queued again at its next enable
        // Set before the call, so a Start that throws is not run again and the component still
        // gets its frame hooks.
        c->started_ = true;
        Guard("Start", c, [&] { c->Start(); });
    }
}

void World::RunHooks(void (Component::*hook)(), unsigned hookBit, const char* what) {
    MergePending();
    // Components added by the hooks wait in pendingOrdered_, so ordered_ is stable here. It holds
    // only components with a frame hook of their own.
    for (Component* c : ordered_) {
        if (!(c->frameHooks_ & hookBit)) continue;
        // Checked per component because an earlier hook in this pass may have disabled or
        // destroyed a later one. Without the started_ test, a component created mid-frame could
        // get Update before Start.
        if (!c->started_ || c->destroyed_ || !c->enabled_ || !c->object_->activeInHierarchy_) continue;
        Guard(what, c, [&] { (c->*hook)(); });
    }
}

void World::RunPhysics() {
    // Drops a backlog beyond maximumDeltaTime: with a limit of 0.1, time 2.0 and fixedTime 1.0,
    // fixedTime jumps to 1.9.
    if (clock_.time - clock_.fixedTime > clock_.maximumDeltaTime) {
        clock_.fixedTime = clock_.time - clock_.maximumDeltaTime;
    }
    const float step = clock_.fixedDeltaTime;
    // Takes whole steps and carries the rest over: from fixedTime 1.00 to time 1.05, a step of
    // 0.02 runs at 1.02 and 1.04. The step must be above zero for the loop to end; the epsilon
    // keeps rounding from delaying a step that is due.
    while (clock_.fixedTime + step <= clock_.time + kTimeEpsilon) {
        clock_.fixedTime += step;
        clock_.inPhysicsStep = true;
        clock_.deltaTime = step;
        RunHooks(&Component::FixedUpdate, Component::kFixedUpdateHook, "FixedUpdate");
        for (size_t i = 0; i < systemOrder_.size(); ++i) systemOrder_[i]->Simulate(*this, step);
        for (size_t i = 0; i < systemOrder_.size(); ++i) systemOrder_[i]->DeliverContacts(*this);
        ++clock_.physicsStepCount;
        ResumeRoutines(true);
    }
    clock_.inPhysicsStep = false;
    clock_.deltaTime = clock_.frameDeltaTime;
}

void World::Step(float frameSeconds) {
    if (frameSeconds < 0) frameSeconds = 0;
    ++clock_.frameCount;
    clock_.unscaledDeltaTime = frameSeconds;
    clock_.unscaledTime += frameSeconds;
    clock_.frameDeltaTime = frameSeconds * clock_.timeScale;
    clock_.deltaTime = clock_.frameDeltaTime;
    clock_.time += clock_.deltaTime;

    for (size_t i = 0; i < systemOrder_.size(); ++i) systemOrder_[i]->SampleInput(*this);
    RunStarts();
    RunPhysics();
    for (size_t i = 0; i < systemOrder_.size(); ++i) systemOrder_[i]->DispatchPointer(*this);
    RunHooks(&Component::Update, Component::kUpdateHook, "Update");
    ResumeRoutines(false);
    for (size_t i = 0; i < systemOrder_.size(); ++i) systemOrder_[i]->Animate(*this, clock_.deltaTime);
    RunHooks(&Component::LateUpdate, Component::kLateUpdateHook, "LateUpdate");
    for (size_t i = 0; i < systemOrder_.size(); ++i) systemOrder_[i]->Draw(*this);
    // Flush is last because the earlier phases may still hold pointers to objects destroyed during
    // the frame.
    Flush();
}

void World::StepFrames(int frames, float frameSeconds) {
    for (int i = 0; i < frames; ++i) Step(frameSeconds);
}

}  // namespace platform
