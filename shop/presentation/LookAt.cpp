/*
 * Turns its object toward the main camera on each Update, using the camera looked up when the
 * component was enabled; with no camera held, the rotation is left as it is.
 */
#include "shop/presentation/LookAt.h"

#include "platform/content/Declaration.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"

void LookAt::OnEnable() {
    platform::Camera* main = platform::Camera::main();
    camTransform = main ? &main->gameObject() : nullptr;
}

void LookAt::Update() { LookAtCamera(); }

void LookAt::LookAtCamera() {
    if (platform::SceneObject* cam = camTransform.get()) transform().LookAt(cam->transform().position());
}

void LookAt::Declare(platform::Declaration<LookAt>& d) { d.Operation("LookAtCamera", &LookAt::LookAtCamera); }
