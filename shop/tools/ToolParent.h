#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
template <class T>
class Declaration;
class SceneObject;
}  // namespace platform

class Tool;

// The clipper's holder: follows the finger during the close-up shearing.
class ToolParent : public platform::Behaviour {
public:
    platform::Ref<platform::SceneObject> defaultTransform;  // the rest position
    platform::Ref<Tool> currentTool;

    static void Declare(platform::Declaration<ToolParent>& d);
};
