#pragma once
#include "platform/content/Declaration.h"
#include "platform/core/Callback.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/CanvasGroup.h"

namespace Talemoot {

// A narrative panel: fades in and out through the canvas group on its own object and switches
// that object off once it has faded out. Open from Show to Hide, whatever the fade.
class UIPanel : public platform::Behaviour {
public:
    float display_speed = 2;                             // opacity per second; below 0.01 every change is instant
    platform::Callback<> onShow;                         // at the end of every Show
    platform::Callback<> onHide;                         // at the end of every Hide
    platform::Ref<platform::CanvasGroup> canvas_group;   // found at creation; may be missing (no fade)
    bool visible = false;

    static void Declare(platform::Declaration<UIPanel>& d) { d.Field("display_speed", &UIPanel::display_speed); }

    virtual void Toggle(bool instant);
    virtual void Show(bool instant);
    virtual void Hide(bool instant);
    virtual void AfterHide();   // switches the panel's object off

    void SetVisible(bool visi);
    bool IsVisible() const { return visible; }
    float GetAlpha() const;

    int ExecutionOrder() const override { return 100; }
    // Subclasses that override these run the base first.
    void Awake() override;
    void Start() override {}
    void Update() override;

private:
    void SetAlpha(float alpha);
};

}  // namespace Talemoot
