/*
 * Shows a title, description and optional picture beside the pointer while it rests on an object.
 * Set stores the target, fills the widgets and shows the panel; Update then moves it and hides it
 * once the target is gone, no longer hovered or the pointer moves. The target is the shared state:
 * Hide clears it, and without one nothing is refreshed. World code reaches the same panel through
 * the tooltip seam, whose overloads forward to the ones for Selectable.
 */
#include "tillora/ui/widgets/TooltipUI.h"

#include "platform/ui/CanvasGroup.h"
#include "tillora/core/data/CraftData.h"
#include "platform/input/Input.h"
#include "tillora/core/seams/PointerServices.h"
#include "tillora/player/controls/PlayerControlsMouse.h"
#include "tillora/ui/hub/TheUI.h"
#include "tillora/world/selectable/Selectable.h"

namespace Tillora {

platform::Ref<TooltipUI> TooltipUI::_instance;

void TooltipUI::Declare(platform::Declaration<TooltipUI>& d) {
    d.Inherit<UIPanel>()
        .Field("icon_group", &TooltipUI::icon_group)
        .Field("text_only_group", &TooltipUI::text_only_group)
        .Field("title", &TooltipUI::title)
        .Field("desc", &TooltipUI::desc)
        .Field("icon", &TooltipUI::icon)
        .Field("title2", &TooltipUI::title2)
        .Field("desc2", &TooltipUI::desc2);
}

TooltipUI* TooltipUI::Get() { return _instance.get(); }

// The panel base's creation is not run: the tooltip takes its group and hides without it.
void TooltipUI::Awake() {
    canvas_group = GetComponent<platform::CanvasGroup>();
    if (platform::CanvasGroup* group = canvas_group.get()) group->alpha = 0;
    visible = false;
    _instance = this;
    SetTooltip(this);
    rect = GetComponent<platform::RectTransform>();
}

void TooltipUI::OnDestroy() {
    // Clears the seam only while it still names this tooltip, so that a successor stays
    // registered.
    if (Tooltip() == this) SetTooltip(nullptr);
}

void TooltipUI::Update() {
    UIPanel::Update();
    RefreshTooltip();
    // Catches a target destroyed since the last frame, for which the refresh returns early without
    // hiding.
    if (!target) Hide(false);
}

void TooltipUI::Set(Selectable& t, const CraftData& data) { Set(t, data.title, data.desc, data.icon); }

void TooltipUI::Set(Selectable& t, const std::string& text_title, const std::string& text_desc, const Picture& picture) {
    target = &t;
    // Both layouts get the text, whichever is shown, and either may lack its widgets.
    for (platform::Text* widget : {title.get(), title2.get()}) {
        if (widget) widget->text = text_title;
    }
    for (platform::Text* widget : {desc.get(), desc2.get()}) {
        if (widget) widget->text = text_desc;
    }
    if (platform::Image* i = icon.get()) i->sprite = picture;
    const bool has_icon = picture != nullptr;
    // Exactly one layout is active: the one with the icon when there is a picture, else the text
    // alone.
    if (platform::SceneObject* group = text_only_group.get()) group->SetActive(!has_icon);
    if (platform::SceneObject* group = icon_group.get()) group->SetActive(has_icon);
    Show(false);
    // Comes after Show because it may hide the tooltip at once; in the other order Show would
    // bring back a panel that has lost its target.
    RefreshTooltip();
}

void TooltipUI::RefreshTooltip() {
    const Selectable* t = target.get();
    if (!t) return;
    // The pointer controller's raw position is the engine's; its movement is asked of the
    // pointer seam, which it fills (without one, only leaving the object hides the tooltip).
    const PlayerControlsMouse* mouse = PlayerControlsMouse::Get();
    const platform::Vector3 pos = mouse ? mouse->GetMousePosition() : platform::Input::mousePosition();
    TheUI* hub = TheUI::Get();
    if (platform::RectTransform* r = rect.get(); r && hub) r->SetAnchoredPosition(hub->ScreenPointToCanvasPos({pos.x, pos.y}));
    const PointerServices* pointer = Pointer();
    if (!t->IsHovered() || (pointer && pointer->IsMovingMouse(kStillSeconds))) Hide(false);
}

void TooltipUI::Hide(bool instant) {
    UIPanel::Hide(instant);
    // Forgetting the target here makes Target() answer null as soon as the tooltip is hidden,
    // whoever hid it.
    target = nullptr;
}

// ---- the world's view

const SelectableServices* TooltipUI::Target() const { return target.get(); }

void TooltipUI::Set(SelectableServices& select, const std::string& text_title, const std::string& text, const Picture& picture) {
    // The cast selects the overload that does the work; an object that is not a Selectable leaves
    // the tooltip unchanged.
    if (auto* s = dynamic_cast<Selectable*>(&select)) Set(*s, text_title, text, picture);
}

void TooltipUI::Set(SelectableServices& select, const CraftData& data) {
    if (auto* s = dynamic_cast<Selectable*>(&select)) Set(*s, data);
}

}  // namespace Tillora
