#pragma once
#include "platform/content/Declaration.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Tillora {

class UniqueID;

// A scene object whose shown or hidden state lives in the save: the first frame applies the
// saved state (or the editor's start state when none is saved); Show and Hide record it.
class HideShowObject : public platform::Behaviour {
public:
    bool visible_at_start = true;
    platform::Ref<UniqueID> unique_id;   // found at creation; may be missing

    void Show();
    void Hide();
    bool HasUID() const;

    static void Declare(platform::Declaration<HideShowObject>& d) {
        d.Field("visible_at_start", &HideShowObject::visible_at_start)
            .Operation("Show", &HideShowObject::Show)
            .Operation("Hide", &HideShowObject::Hide);
    }

    void Awake() override;
    void Start() override;
};

}  // namespace Tillora
