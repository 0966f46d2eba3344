#pragma once
#include <string>

#include "platform/content/Declaration.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneObject.h"

namespace Tillora {

class EquipItem;
class PlayerCharacter;

// On an equipped item's visual: shows `fx` while the wearer plays the animation named `anim`, for
// the duration the animation event gives.
class ItemAnimFX : public platform::Behaviour {
public:
    std::string anim;
    platform::Ref<platform::SceneObject> fx;   // may be missing
    platform::Ref<EquipItem> item;             // found at the first frame

    static void Declare(platform::Declaration<ItemAnimFX>& d) {
        d.Field("anim", &ItemAnimFX::anim).Field("fx", &ItemAnimFX::fx);
    }

    void OnAnim(const std::string& name, float duration);
    platform::Routine RunFX(float duration);

    void Start() override;
    void OnDestroy() override;

private:
    platform::Ref<PlayerCharacter> wearer;
    int anim_token = 0;
};

}  // namespace Tillora
