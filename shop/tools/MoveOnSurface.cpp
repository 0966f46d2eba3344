/*
 * Steers the close-up shearing from the pointer, once per physics step and only while isStart is
 * set. With a pointer down, FixedUpdate places the holder, the reticle and the fleece through the
 * three Calculate steps, then sets the tool on the reticle and asks whether the sheep is finished.
 * With none down, the tool and the holder travel back to their rest poses, and the fleece too if
 * rotateDefault is set. The scene references may be empty; a step that lacks one is skipped.
 */
#include "shop/tools/MoveOnSurface.h"

#include <algorithm>

#include "platform/content/Declaration.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/paint/ChannelCounter.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "shop/sheep/Sheep.h"
#include "shop/tools/Tool.h"
#include "shop/tools/ToolParent.h"

using platform::Quaternion;
using platform::Vector3;

namespace {

// Turns the object so that its up axis is `up` (the yaw is not kept).
void SetUp(platform::Transform& t, const Vector3& up) {
    // Blending two opposite directions halfway gives almost zero, which has no direction; the old
    // rotation then stays.
    if (up.sqrMagnitude() < Vector3::kEpsilon * Vector3::kEpsilon) return;
    t.SetRotation(Quaternion::FromToRotation(Vector3::up, up));
}

const platform::Touch* ActiveTouch() {
    for (const platform::Touch& touch : platform::Input::touches()) {
        // Touches that have ended or been canceled are passed over, so the first one still down
        // wins.
        if (touch.phase != platform::TouchPhase::Ended && touch.phase != platform::TouchPhase::Canceled) return &touch;
    }
    return nullptr;
}

}  // namespace

bool MoveOnSurface::PointerDown() { return ActiveTouch() != nullptr || platform::Input::GetMouseButton(0); }

// A live touch wins over the mouse. With no touch the mouse position comes back even when the
// button is up, so test PointerDown first.
Vector3 MoveOnSurface::PointerPosition() {
    if (const platform::Touch* touch = ActiveTouch()) return Vector3(touch->position.x, touch->position.y, 0);
    return platform::Input::mousePosition();
}

// Looked up on each call, so a change of currentSheep takes effect at the next step.
platform::SceneObject* MoveOnSurface::Fleece() const {
    Sheep* sheep = currentSheep.get();
    return sheep ? sheep->sheepFur.get() : nullptr;
}

platform::SceneObject* MoveOnSurface::ToolObject() const {
    ToolParent* holder = toolParent.get();
    Tool* tool = holder ? holder->currentTool.get() : nullptr;
    return tool ? &tool->gameObject() : nullptr;
}

// currentSheep must be set before this object is enabled; without a fleece here,
// targetDefaultRotation keeps its earlier value.
void MoveOnSurface::OnEnable() {
    if (platform::SceneObject* fleece = Fleece()) targetDefaultRotation = fleece->transform().rotation();
}

void MoveOnSurface::Setup(platform::Ref<platform::SceneObject> parent) {
    platform::Transform* view = transform().parent();
    if (!view) return;
    view->SetParent(parent ? &parent->transform() : nullptr, true);
    // Set after the re-parenting, because a local position counts from the parent in force at that
    // moment.
    view->SetLocalPosition(Vector3::zero);
}

void MoveOnSurface::FixedUpdate() {
    if (!isStart) return;
    const float dt = platform::Time::fixedDeltaTime();
    if (!PointerDown()) {
        touched = false;
        reticleLocalPos = Vector3::zero;
    } else {
        touched = true;
        // The order matters: the first call moves the holder, where the second starts its ray, and
        // the marker, whose local position the third reads.
        CalculateToolParentTransform();
        CalculateReticleNormal();
        CalculateTargetRotation();
    }

    platform::SceneObject* toolObject = ToolObject();
    ToolParent* holder = toolParent.get();
    // A step of 0.02 s gives 10 * 0.02 = 0.2, a fifth of the remaining way. The cap keeps a step
    // longer than 0.1 s from overshooting the target.
    const float toolBlend = std::min(kToolBlendRate * dt, 1.0f);
    if (touched) {
        if (toolObject) {
            platform::Transform& tool = toolObject->transform();
            SetUp(tool, Vector3::Lerp(tool.up(), transform().up(), toolBlend));
            const Vector3 holderPosition = holder ? holder->transform().position() : tool.position();
            // Uses the reticle's position from this same step and shifts the tool from there
            // towards the holder.
            tool.SetPosition(transform().position() + CalculateToolOffset(holderPosition, transform().position()));
        }
        if (Sheep* sheep = currentSheep.get()) {
            platform::ChannelCounter* counter = sheep->channelCounter.get();
            // A missing counter reads as the limit, which is outside the range, so it cannot end
            // the shearing. 179999 ends it; 180000 and 5 do not.
            const int green = counter ? counter->greenCount() : kEndCountLimit;
            // The end routine clears isStart at once, so it starts only once.
            if (green >= kEndCountMin && green < kEndCountLimit) sheep->ShaveDeActivate();
        }
        if (platform::SceneObject* p = particle.get()) p->SetActive(true);
        return;
    }

    if (platform::SceneObject* p = particle.get()) p->SetActive(false);
    if (rotateDefault) {
        if (platform::SceneObject* fleece = Fleece()) {
            platform::Transform& f = fleece->transform();
            // Eases back: at 0.02 s a step covers 2 * 0.02 = 0.04 of the turn still left, towards
            // the rotation stored by OnEnable.
            f.SetRotation(Quaternion::Lerp(f.rotation(), targetDefaultRotation, kFleeceReturnRate * dt));
        }
    }
    if (toolObject) {
        // holder and its tool are set here, since ToolObject finds its object only through both.
        Tool* tool = holder->currentTool.get();
        if (platform::SceneObject* rest = tool->defaultTransform.get()) {
            platform::Transform& t = toolObject->transform();
            SetUp(t, Vector3::Lerp(t.up(), rest->transform().up(), toolBlend));
            t.SetPosition(Vector3::Lerp(t.position(), rest->transform().position(), toolBlend));
        }
    }
    if (holder) {
        if (platform::SceneObject* rest = holder->defaultTransform.get()) {
            platform::Transform& h = holder->transform();
            // Constant speed, unlike the tool's easing: 2 * 0.02 = 0.04 units in a 0.02 s step,
            // stopping at the rest position.
            h.SetPosition(Vector3::MoveTowards(h.position(), rest->transform().position(), kHolderReturnSpeed * dt));
        }
    }
}

void MoveOnSurface::CalculateToolParentTransform() {
    platform::Camera* camera = cam.get();
    if (!camera) return;
    const platform::Transform& view = camera->transform();
    const Vector3 f = view.forward();
    // In front of the close-up camera wherever the view is placed, so the finger's ray always meets it.
    plane = platform::Plane(-f, view.position() + f * offsetMultiplier);
    ray = camera->ScreenPointToRay(PointerPosition());
    // On a miss the holder and the marker keep their last places.
    if (!plane.Raycast(ray, distance)) return;
    // The plane only decides whether the finger counts; the point itself lies at the fixed
    // rayDistance along the ray, not at the hit.
    const Vector3 p = ray.GetPoint(rayDistance);
    if (platform::SceneObject* marker = toolParentScreenPosition.get()) {
        platform::Transform& m = marker->transform();
        // Only x and z follow the finger; the marker keeps its own height.
        m.SetPosition(Vector3(p.x, m.position().y, p.z));
    }
    if (ToolParent* holder = toolParent.get()) holder->transform().SetPosition(p);
}

void MoveOnSurface::CalculateReticleNormal() {
    ToolParent* holder = toolParent.get();
    Sheep* sheep = currentSheep.get();
    platform::SceneObject* aim = sheep ? sheep->rayTarget.get() : nullptr;
    if (!holder || !aim) return;
    const Vector3 origin = holder->transform().position();
    platform::RaycastHit hit;
    // Casts from the holder towards the sheep's rayTarget to find the surface between them.
    // Triggers are ignored, so a trigger volume on the way is not taken for the surface. On a miss
    // the reticle stays where it is.
    if (!platform::Physics::Raycast(origin, aim->transform().position() - origin, hit, kReticleRayLength, mask,
                                    platform::QueryTriggerInteraction::Ignore)) {
        return;
    }
    // At 0.02 s the reticle covers 20 * 0.02 = 0.4 of the way to the hit, which smooths jumps
    // between surface points.
    const float blend = std::min(kReticleBlendRate * platform::Time::fixedDeltaTime(), 1.0f);
    platform::Transform& reticle = transform();
    SetUp(reticle, Vector3::Lerp(reticle.up(), hit.normal, blend));
    reticle.SetPosition(Vector3::Lerp(reticle.position(), hit.point, blend));
}

void MoveOnSurface::CalculateTargetRotation() {
    platform::SceneObject* marker = toolParentScreenPosition.get();
    Vector3 n = marker ? marker->transform().localPosition() : Vector3::zero;
    // Only the marker's direction from its parent counts, not how far away it is; a marker at the
    // origin gives no deflection.
    n = n.magnitude() > Vector3::kEpsilon ? n.normalized() : Vector3::zero;
    reticleLocalPos = Vector3(n.x * kSideScale, 0, n.z);
    switch (rotateType) {
        case RotateType::RotateForwardAxis: reticleLocalPos.z = 0; break;
        case RotateType::RotateRightAxis: reticleLocalPos.x = 0; break;
        case RotateType::RotateUpAxis: reticleLocalPos.y = 0; break;
        case RotateType::RotateForwardAndRightAxis: break;
        case RotateType::NoRotate: return;
    }
    // The gain makes nearly any deflection a full one: a length of 0.1 already gives 1. With the
    // default rotationSensity of 0.4, lengths under 0.04 do not turn the fleece.
    reticleDirectionMagnitude = std::min(reticleLocalPos.magnitude() * kDeflectionGain, 1.0f);
    if (reticleDirectionMagnitude < rotationSensity) return;
    // Now in degrees per physics step. A marker at (3, 0, 4) gives the direction (0.6, 0, 0.8),
    // then x = 0.6 * 1.7 = 1.02 and z = 0.8; at full magnitude and speed 1 the fleece turns 1.02
    // degrees about forward and -0.8 about right.
    reticleLocalPos = reticleLocalPos * reticleDirectionMagnitude * rotationSpeed;

    platform::SceneObject* fleece = Fleece();
    if (!fleece) return;
    platform::Transform& f = fleece->transform();
    const Vector3 v = reticleLocalPos;
    auto turn = [&f](float degrees, const Vector3& axis) {
        // The new turn is multiplied on the left, so it goes about the world axis however the
        // fleece is turned already.
        f.SetRotation(Quaternion::AngleAxis(degrees, axis) * f.rotation());
    };
    switch (rotateType) {
        case RotateType::RotateForwardAxis: turn(v.x, Vector3::forward); break;
        case RotateType::RotateRightAxis: turn(-v.z, Vector3::right); break;
        case RotateType::RotateUpAxis: turn(v.x, Vector3::up); break;
        case RotateType::RotateForwardAndRightAxis:
            // Turns about different axes do not commute; swapping these two changes the result.
            turn(v.x, Vector3::forward);
            turn(-v.z, Vector3::right);
            break;
        case RotateType::NoRotate: break;
    }
}

Vector3 MoveOnSurface::CalculateToolOffset(const Vector3& selfTransformPosition,
                                           const Vector3& targetTransformPosition) const {
    Vector3 d = selfTransformPosition - targetTransformPosition;
    // Two equal points have no direction between them, so the offset is then zero.
    d = d.magnitude() > Vector3::kEpsilon ? d.normalized() : Vector3::zero;
    ToolParent* holder = toolParent.get();
    Tool* tool = holder ? holder->currentTool.get() : nullptr;
    const int steps = tool ? tool->offsetValue : 0;
    // An offsetValue of 3 gives 3 * 0.025 = 0.075 units towards the first point; no tool gives
    // none.
    return d * (static_cast<float>(steps) * Tool::kOffsetStep);
}

void MoveOnSurface::Declare(platform::Declaration<MoveOnSurface>& d) {
    d.Field("rotateType", &MoveOnSurface::rotateType)
        .Field("rotateDefault", &MoveOnSurface::rotateDefault)
        .Field("rotationSpeed", &MoveOnSurface::rotationSpeed)
        .Field("rotationSensity", &MoveOnSurface::rotationSensity)
        .Field("cam", &MoveOnSurface::cam)
        .Field("toolParent", &MoveOnSurface::toolParent)
        .Field("particle", &MoveOnSurface::particle)
        .Field("rayDistance", &MoveOnSurface::rayDistance)
        .Field("offsetMultiplier", &MoveOnSurface::offsetMultiplier)
        .Field("toolParentScreenPosition", &MoveOnSurface::toolParentScreenPosition);
    // The number is read at once and captured by value, so the returned setter does not depend on
    // the JSON still being there.
    d.Custom("mask", [](const nlohmann::json& v, platform::ReadContext& ctx) -> platform::Assign<MoveOnSurface> {
        const int value = platform::detail::ReadInteger<int>(v, ctx);
        return [value](MoveOnSurface& m, const platform::BuildContext*) { m.mask = value; };
    });
    d.Operation("Setup", &MoveOnSurface::Setup);
}
