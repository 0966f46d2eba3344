/*
 * Passes the flag on to the object that holds this component.
 */
#include "platform/core/ActiveSwitch.h"

#include "platform/core/SceneObject.h"

namespace platform {

void ActiveSwitch::SetActive(bool active) { gameObject().SetActive(active); }

}  // namespace platform
