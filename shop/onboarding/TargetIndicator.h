#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace platform {
template <class T>
class Declaration;
class LineRenderer;
class SceneObject;
}  // namespace platform

// The tutorial's pointer: a level line from lineStart (the player) to the current step, and an
// arrow 2 units above the step, shown 0.1 s after the step is checked.
class TargetIndicator : public platform::Behaviour {
public:
    static constexpr float kShowDelay = 0.1f;

    platform::Ref<platform::LineRenderer> lineRenderer;  // two points
    platform::Ref<platform::SceneObject> lineStart;       // set in the scene file
    platform::Ref<platform::SceneObject> currentTransform;
    platform::Ref<platform::SceneObject> arrowTarget;     // set in the scene file
    bool isActive = false;  // the line follows each frame

    static void Declare(platform::Declaration<TargetIndicator>& d);

    // Points at the target 0.1 s from now; a pointer still waiting is replaced.
    void SetTarget(platform::Ref<platform::SceneObject> arrowTarget);
    void Activate();
    void DisableIndicator();
    // Drops a pointer still waiting to show this target, and switches the line off when it
    // points at it: a step that is done or hidden is never pointed at.
    void Forget(const platform::SceneObject& target);
    // The target a pointer is waiting to show; empty when none waits.
    platform::SceneObject* pendingTarget() const { return pending_.IsRunning() ? pendingTarget_.get() : nullptr; }

    void LateUpdate() override;

private:
    platform::Routine ActivateIndicator(platform::Ref<platform::SceneObject> target);
    void SetLine(bool on);

    platform::RoutineHandle pending_;
    platform::Ref<platform::SceneObject> pendingTarget_;
};
