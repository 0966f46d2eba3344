#pragma once
#include "platform/content/Declaration.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "tillora/core/seams/ActionProgressDisplay.h"

namespace Tillora {

// The world-space fill bar of a timed action. It faces the camera; it fills over `duration`
// seconds and then removes itself, or, when `manual`, shows `manual_value` until its creator
// removes it.
class ActionProgress : public platform::Behaviour, public ActionProgressDisplay {
public:
    platform::Ref<platform::Image> fill;   // may be missing
    float duration = 0;                    // seconds; set by the creator
    bool manual = false;                   // set by the creator
    float manual_value = 0;                // 0..1, written by the creator in manual mode
    float timer = 0;                       // seconds shown so far

    static void Declare(platform::Declaration<ActionProgress>& d) {
        d.Field("fill", &ActionProgress::fill)
            .Field("duration", &ActionProgress::duration)
            .Field("manual", &ActionProgress::manual)
            .Field("manual_value", &ActionProgress::manual_value);
    }

    void SetDuration(float seconds) override { duration = seconds; }
    void SetProgress(float value) override {
        manual = true;
        manual_value = value;
    }
    void Remove() override;
    platform::SceneObject& DisplayObject() override { return gameObject(); }

    // Makes the player's and the stations' displays from the asset list's progress template.
    static void RegisterFactory();

    void Update() override;
};

}  // namespace Tillora
