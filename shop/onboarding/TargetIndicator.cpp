/*
 * Shows the pointer in two stages: SetTarget starts a routine that waits, and the routine then
 * switches the line on, records the target and hangs the arrow on it. From then on LateUpdate
 * redraws the line while isActive is set. During the wait the earlier target stays current, so a
 * line already on keeps following it.
 */
#include "shop/onboarding/TargetIndicator.h"

#include "platform/content/Declaration.h"
#include "platform/core/SceneObject.h"
#include "platform/render/LineRenderer.h"

using platform::SceneObject;
using platform::Vector3;

void TargetIndicator::SetTarget(platform::Ref<SceneObject> target) {
    // Without this stop the older routine would also finish its wait and show its own target.
    if (pending_.IsRunning()) StopRoutine(pending_);
    pendingTarget_ = target;
    pending_ = StartRoutine(ActivateIndicator(target));
}

platform::Routine TargetIndicator::ActivateIndicator(platform::Ref<SceneObject> target) {
    co_await platform::WaitForSeconds(kShowDelay);
    pendingTarget_ = nullptr;
    SceneObject* step = target.get();
    // The target may be gone after the wait; line, arrow and current target then stay as they
    // were.
    if (!step) co_return;
    SetLine(true);
    isActive = true;
    currentTransform = target;
    if (SceneObject* arrow = arrowTarget.get()) {
        arrow->SetActive(true);
        arrow->transform().SetParent(&step->transform(), true);
        // Set after the parent, because a local position is measured from the parent the arrow has
        // at that moment.
        arrow->transform().SetLocalPosition(Vector3(0, 2, 0));
    }
}

// Switches the line on without the wait, for the target that DisableIndicator left in
// currentTransform.
void TargetIndicator::Activate() {
    SetLine(true);
    isActive = true;
}

void TargetIndicator::DisableIndicator() {
    isActive = false;
    SetLine(false);
}

void TargetIndicator::Forget(const SceneObject& target) {
    // Waiting and current target are tested separately: forgetting a waiting step B leaves the
    // line on a current step A.
    if (pending_.IsRunning() && pendingTarget_.get() == &target) {
        StopRoutine(pending_);
        pending_ = {};
        pendingTarget_ = nullptr;
    }
    if (currentTransform.get() == &target) DisableIndicator();
}

void TargetIndicator::SetLine(bool on) {
    if (platform::LineRenderer* line = lineRenderer.get()) line->SetEnabled(on);
}

void TargetIndicator::LateUpdate() {
    if (!isActive) return;
    platform::LineRenderer* line = lineRenderer.get();
    SceneObject* start = lineStart.get();
    SceneObject* target = currentTransform.get();
    if (!line || !start || !target) return;
    const Vector3 from = start->transform().position();
    const Vector3 to = target->transform().position();
    if (line->positionCount() < 2) line->SetPositionCount(2);
    line->SetPosition(0, from);
    // The end takes its height from the start: from (1, 0, 1) to a step at (4, 3, 5) the line ends
    // at (4, 0, 5).
    line->SetPosition(1, Vector3(to.x, from.y, to.z));
}

void TargetIndicator::Declare(platform::Declaration<TargetIndicator>& d) {
    d.Field("lineRenderer", &TargetIndicator::lineRenderer)
        .Field("lineStart", &TargetIndicator::lineStart)
        .Field("arrowTarget", &TargetIndicator::arrowTarget);
    d.Operation("SetTarget", &TargetIndicator::SetTarget)
        .Operation("Activate", &TargetIndicator::Activate)
        .Operation("DisableIndicator", &TargetIndicator::DisableIndicator);
}
