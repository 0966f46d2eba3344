/*
 * Fills a panel's optional widgets with a title plus either a text or a sprite, then opens it
 * through Show. Panels enter a static map under panel_id in Awake and the static lookups read that
 * map, so a panel cannot be found before its Awake has run.
 */
#include "tillora/ui/panels/ReadPanel.h"

#include "platform/core/SceneObject.h"

namespace Tillora {

std::map<int, platform::Ref<ReadPanel>> ReadPanel::panel_list;

void ReadPanel::Awake() {
    UIPanel::Awake();
    // Assignment replaces an existing entry, so of two panels with one number the last to awake is
    // found.
    panel_list[panel_id] = this;
}

// Only its own entry: a newer panel registered under the same number stays reachable.
void ReadPanel::OnDestroy() {
    auto it = panel_list.find(panel_id);
    if (it != panel_list.end() && (!it->second || it->second.get() == this)) panel_list.erase(it);
}

void ReadPanel::ShowPanel(const std::string& title_text, const std::string& desc_text) {
    if (title) title->text = title_text;
    if (desc) desc->text = desc_text;
    // Switches off the picture of an earlier sprite call, which would otherwise stay beside the
    // new text.
    if (image) image->gameObject().SetActive(false);
    Show(false);
}

void ReadPanel::ShowPanel(const std::string& title_text, std::shared_ptr<platform::Sprite> sprite) {
    if (title) title->text = title_text;
    if (desc) desc->text.clear();
    if (image) {
        image->gameObject().SetActive(true);
        image->sprite = std::move(sprite);
    }
    Show(false);
}

ReadPanel* ReadPanel::Get(int id) {
    auto it = panel_list.find(id);
    return it == panel_list.end() ? nullptr : it->second.get();
}

bool ReadPanel::IsAnyVisible() {
    for (const auto& [id, panel] : panel_list) {
        if (panel && panel->IsVisible()) return true;
    }
    return false;
}

}  // namespace Tillora
