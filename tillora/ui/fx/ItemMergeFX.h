#pragma once
#include "platform/content/Declaration.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Text.h"

namespace Tillora {

class Selectable;

// A hint that follows one world object: the selected item's icon and merge title, shown while some
// player could run that merge on the object. Gone once the object is.
class ItemMergeFX : public platform::Behaviour {
public:
    platform::Ref<platform::SceneObject> icon_group;   // may be missing
    platform::Ref<platform::SpriteRenderer> icon;      // may be missing
    platform::Ref<platform::Text> title;               // may be missing
    platform::Ref<Selectable> target;

    static void Declare(platform::Declaration<ItemMergeFX>& d) {
        d.Field("icon_group", &ItemMergeFX::icon_group).Field("icon", &ItemMergeFX::icon).Field("title", &ItemMergeFX::title);
    }

    // The hint of the object from the asset list's template, kept under the shared "FX" object;
    // only while the game is mobile or a gamepad is in use, and for objects with groups.
    static ItemMergeFX* Create(Selectable& select);
    static ItemMergeFX* Get() { return _instance.get(); }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    static platform::Ref<ItemMergeFX> _instance;
    static platform::Ref<platform::SceneObject> fx_parent;
};

}  // namespace Tillora
