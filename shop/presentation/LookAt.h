#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
template <class T>
class Declaration;
class SceneObject;
}  // namespace platform

// A billboard: faces the main camera every frame.
class LookAt : public platform::Behaviour {
public:
    platform::Ref<platform::SceneObject> camTransform;  // the main camera, taken when enabled

    static void Declare(platform::Declaration<LookAt>& d);

    void LookAtCamera();

    void OnEnable() override;
    void Update() override;
};
