#pragma once
#include "platform/content/Declaration.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Quaternion.h"

namespace platform {
class SceneObject;
}

namespace Tillora {

class Selectable;

// Eases a chest's lid open while the storage panel of that very chest is shown, and shut again
// once it is not.
class ChestAnim : public platform::Behaviour {
public:
    platform::Ref<platform::SceneObject> chest_lid;           // may be missing
    platform::Ref<platform::SceneObject> chest_lid_outline;   // may be missing
    platform::Quaternion start_rot;                           // the lid's closed local rotation
    platform::Ref<Selectable> select;                         // found at the first frame

    bool IsOpen() const;   // the panel of this chest's uid is shown

    static void Declare(platform::Declaration<ChestAnim>& d) {
        d.Field("chest_lid", &ChestAnim::chest_lid).Field("chest_lid_outline", &ChestAnim::chest_lid_outline);
    }

    void Start() override;
    void Update() override;
};

}  // namespace Tillora
