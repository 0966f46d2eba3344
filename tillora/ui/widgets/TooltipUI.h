#pragma once
#include <string>

#include "platform/content/Declaration.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tillora/core/data/AssetTypes.h"
#include "tillora/core/seams/TooltipServices.h"
#include "tillora/ui/panels/UIPanel.h"

namespace Tillora {

class CraftData;
class Selectable;

// The one tooltip: describes the world object under a still pointer, at the pointer, with an icon
// layout or a text-only one, and goes as soon as the pointer moves or leaves the object.
class TooltipUI : public UIPanel, public TooltipServices {
public:
    static constexpr float kStillSeconds = 0.1f;   // pointer movement within this hides it

    // Every widget may be missing.
    platform::Ref<platform::SceneObject> icon_group;        // layout with an icon
    platform::Ref<platform::SceneObject> text_only_group;   // layout without one
    platform::Ref<platform::Text> title, desc;              // of the icon layout
    platform::Ref<platform::Image> icon;
    platform::Ref<platform::Text> title2, desc2;            // of the text-only layout
    platform::Ref<platform::RectTransform> rect;            // its own, taken at creation
    platform::Ref<Selectable> target;                       // null while hidden

    static void Declare(platform::Declaration<TooltipUI>& d);

    static TooltipUI* Get();   // null when there is none

    void Set(Selectable& target, const CraftData& data);
    void Set(Selectable& target, const std::string& title, const std::string& desc, const Picture& icon);
    Selectable* GetTarget() const { return target.get(); }
    void RefreshTooltip();
    void Hide(bool instant) override;

    // The world's view of the panel.
    const SelectableServices* Target() const override;
    void Set(SelectableServices& select, const std::string& title, const std::string& text, const Picture& icon) override;
    void Set(SelectableServices& select, const CraftData& data) override;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    static platform::Ref<TooltipUI> _instance;
};

}  // namespace Tillora
