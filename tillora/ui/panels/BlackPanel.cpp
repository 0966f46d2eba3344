/*
 * Registers itself as the game's screen fade in Awake and pairs the panel's fade with a line of
 * text.
 */
#include "tillora/ui/panels/BlackPanel.h"

namespace Tillora {

platform::Ref<BlackPanel> BlackPanel::_instance;

BlackPanel* BlackPanel::Get() { return _instance.get(); }

void BlackPanel::Awake() {
    UIPanel::Awake();
    _instance = this;
    SetFade(this);
    if (text) text->text.clear();
}

void BlackPanel::OnDestroy() {
    // Another fade may have been set since; then it stays.
    if (Fade() == this) SetFade(nullptr);
}

void BlackPanel::ShowText(const std::string& line, bool instant) {
    if (text) text->text = line;
    Show(instant);
}

void BlackPanel::Hide(bool instant) {
    UIPanel::Hide(instant);
    if (text) text->text.clear();
}

}  // namespace Tillora
