#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/math/Vector3.h"
#include "platform/physics/ContactHandlers.h"

namespace platform {
template <class T>
class Declaration;
class SceneObject;
}  // namespace platform

class GrassPart;

// One grass tile: a collider tagged "Saw" entering its trigger volume cuts it; its top part is
// thrown up, flies to the camera's collection point 2 s later, and the tile grows back
// growTime seconds after that.
class Grass : public platform::Behaviour, public platform::ITriggerHandler {
public:
    static constexpr float kTumbleSeconds = 2.0f;
    static constexpr float kFlightSeconds = 0.5f;

    platform::Ref<platform::SceneObject> grassDefault;  // the uncut look
    platform::Ref<platform::SceneObject> grassCutted;   // the stubble
    platform::Ref<GrassPart> grassPart;                 // a child of the tile; found there when empty
    bool harvest = false;                               // cut and not yet grown back
    float growTime = 15.0f;                             // seconds, from the part's flight to the regrowth
    platform::Vector3 grassPartDefaultPosition;         // the part's local pose, taken when enabled
    platform::Vector3 grassPartDefaultRotation;         // local Euler angles
    platform::Vector3 grassPartDefaultScale = platform::Vector3::one;

    static void Declare(platform::Declaration<Grass>& d);

    void CutGrass();
    void GrowGrass();

    void Awake() override;
    void OnEnable() override;
    void OnTriggerEnter(platform::Collider& other) override;

private:
    platform::Routine GrowDelay();
};
