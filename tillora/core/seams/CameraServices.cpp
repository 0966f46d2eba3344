/*
 * Keeps the current camera in one file-local pointer, which the latest SetGameCamera call
 * replaces.
 */
#include "tillora/core/seams/CameraServices.h"

namespace Tillora {

namespace {
CameraServices* registered = nullptr;
}

CameraServices* GameCamera() { return registered; }
void SetGameCamera(CameraServices* camera) { registered = camera; }

}  // namespace Tillora
