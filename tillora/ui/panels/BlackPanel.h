#pragma once
#include <string>

#include "platform/core/Ref.h"
#include "platform/ui/Text.h"
#include "tillora/core/seams/ScreenFade.h"
#include "tillora/ui/panels/UIPanel.h"

namespace Tillora {

// The full-screen black fade, with an optional line of text that lives only while it is shown.
class BlackPanel : public UIPanel, public ScreenFade {
public:
    platform::Ref<platform::Text> text;   // may be missing

    static void Declare(platform::Declaration<BlackPanel>& d) { d.Inherit<UIPanel>().Field("text", &BlackPanel::text); }

    static BlackPanel* Get();

    void ShowText(const std::string& line, bool instant);
    void Show(bool instant) override { UIPanel::Show(instant); }
    void Hide(bool instant) override;   // also empties the text
    bool IsShown() const override { return IsVisible(); }

    int ExecutionOrder() const override { return 110; }
    void Awake() override;
    void OnDestroy() override;

private:
    static platform::Ref<BlackPanel> _instance;
};

}  // namespace Tillora
