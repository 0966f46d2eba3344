#pragma once
#include <cstdint>

#include "platform/content/EnumNames.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Plane.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Ray.h"
#include "platform/math/Vector3.h"
#include "platform/physics/LayerMask.h"

namespace platform {
template <class T>
class Declaration;
class Camera;
class SceneObject;
}  // namespace platform

class Sheep;
class ToolParent;

// The close-up shearing controller, on the reticle inside the close-up view (its parent
// object). Each physics step while it runs, the finger moves the clipper over the fleece and
// turns the fleece; the shearing ends once the fleece mask's green count falls into
// [kEndCountMin, kEndCountLimit).
class MoveOnSurface : public platform::Behaviour {
public:
    enum class RotateType : std::int32_t {
        NoRotate = 0,
        RotateForwardAxis = 1,
        RotateRightAxis = 2,
        RotateUpAxis = 3,
        RotateForwardAndRightAxis = 4,
    };

    static constexpr int kEndCountMin = 6;
    static constexpr int kEndCountLimit = 180000;  // excluded: an unshorn fleece counts at least this
    static constexpr float kReticleRayLength = 100.0f;
    static constexpr float kReticleBlendRate = 20.0f;  // per second of physics step
    static constexpr float kToolBlendRate = 10.0f;
    static constexpr float kFleeceReturnRate = 2.0f;
    static constexpr float kHolderReturnSpeed = 2.0f;  // units per second
    static constexpr float kSideScale = 1.7f;          // deflection along x turns about forward
    static constexpr float kDeflectionGain = 10.0f;

    RotateType rotateType = RotateType::RotateForwardAndRightAxis;
    bool rotateDefault = false;  // the fleece turns back while no finger is down
    platform::Ref<Sheep> currentSheep;
    platform::Quaternion targetDefaultRotation;  // the fleece's rotation when the view was shown
    float rotationSpeed = 1.0f;    // degrees per step at full deflection
    float rotationSensity = 0.4f;  // smallest deflection (0..1) that turns the fleece
    platform::Ref<platform::Camera> cam;  // the close-up camera
    bool isStart = false;
    bool touched = false;
    platform::Vector3 reticleLocalPos;
    float reticleDirectionMagnitude = 0;
    platform::Ref<ToolParent> toolParent;
    platform::Plane plane;
    platform::Ray ray;
    float distance = 0;
    platform::Ref<platform::SceneObject> particle;  // shown while a finger is down
    platform::LayerMask mask = ~0;                  // what the reticle's ray can hit
    float rayDistance = 1.0f;                       // of the holder along the finger's ray
    float offsetMultiplier = 1.0f;                  // of the screen-facing plane in front of the camera
    platform::Ref<platform::SceneObject> toolParentScreenPosition;  // its local position is the deflection

    static void Declare(platform::Declaration<MoveOnSurface>& d);

    // Moves the close-up view (this object's parent) under the anchor, at its origin.
    void Setup(platform::Ref<platform::SceneObject> parent);

    void CalculateToolParentTransform();
    void CalculateReticleNormal();
    void CalculateTargetRotation();
    platform::Vector3 CalculateToolOffset(const platform::Vector3& selfTransformPosition,
                                          const platform::Vector3& targetTransformPosition) const;

    // Whether a finger (or the primary button) is down, and where.
    static bool PointerDown();
    static platform::Vector3 PointerPosition();

    void OnEnable() override;
    void FixedUpdate() override;

private:
    platform::SceneObject* Fleece() const;
    platform::SceneObject* ToolObject() const;
};

inline platform::EnumNameTable<MoveOnSurface::RotateType> EnumNames(MoveOnSurface::RotateType) {
    using R = MoveOnSurface::RotateType;
    return {{"NoRotate", R::NoRotate},
            {"RotateForwardAxis", R::RotateForwardAxis},
            {"RotateRightAxis", R::RotateRightAxis},
            {"RotateUpAxis", R::RotateUpAxis},
            {"RotateForwardAndRightAxis", R::RotateForwardAndRightAxis}};
}
