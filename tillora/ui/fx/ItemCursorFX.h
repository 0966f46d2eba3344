#pragma once
#include "platform/content/Declaration.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Vector3.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Text.h"

namespace Tillora {

class ItemSlot;
class Selectable;

// The icon of a slot in hand (dragged or selected) that follows the pointer, with the title of the
// merge a drop on the object under it would run. The slot and the object are looked up every
// refresh_rate seconds only; each frame places the icon and tests the merge.
class ItemCursorFX : public platform::Behaviour {
public:
    platform::Ref<platform::SceneObject> icon_group;   // shown while there is a slot; may be missing
    platform::Ref<platform::SpriteRenderer> icon;      // may be missing
    platform::Ref<platform::Text> title;               // may be missing
    float refresh_rate = 0.1f;                         // seconds between target refreshes

    platform::Ref<ItemSlot> current_slot;
    platform::Ref<Selectable> current_select;
    float timer = 0;

    static constexpr float kHoverRange = 999;

    static void Declare(platform::Declaration<ItemCursorFX>& d) {
        d.Field("icon_group", &ItemCursorFX::icon_group)
            .Field("icon", &ItemCursorFX::icon)
            .Field("title", &ItemCursorFX::title)
            .Field("refresh_rate", &ItemCursorFX::refresh_rate);
    }

    void SlowUpdate();
    void Update() override;

protected:
    virtual platform::Vector3 PointerPosition() const = 0;
    virtual ItemSlot* SlotInHand() const = 0;
    virtual bool NeedsUseRange() const = 0;
};

}  // namespace Tillora
