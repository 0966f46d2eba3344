/*
 * Runs vertical button menus without a separate menu object. Buttons add themselves to a static
 * list in Awake; in Start the leader ranks its group by height, and in Update it alone handles
 * input for the whole group. The leader's selection is a position in group_list and is compared
 * with each member's index to decide whose arrow shows.
 */
#include "tillora/ui/keys/MenuButton.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "tillora/player/controls/PlayerControls.h"

namespace Tillora {

std::vector<MenuButton*> MenuButton::button_list;

std::vector<MenuButton*> MenuButton::GetGroup(const std::string& group) {
    std::vector<MenuButton*> out;
    for (MenuButton* button : button_list) {
        if (button->group == group) out.push_back(button);
    }
    return out;
}

MenuButton* MenuButton::GetGroupStart(const std::string& group) {
    auto it = std::find_if(button_list.begin(), button_list.end(),
                           [&group](const MenuButton* b) { return b->group == group && b->starting; });
    return it == button_list.end() ? nullptr : *it;
}

// ---- lifecycle

void MenuButton::Awake() {
    UISlot::Awake();
    // Tested before this button joins the list, so it leads only when no other button of its group
    // is registered.
    is_leader = GetGroup(group).empty();
    button_list.push_back(this);
    registered = true;
    if (rect) height = rect->anchoredPosition().y;
    if (menu_arrow) {
        platform::SceneObject& made = world().Instantiate(*menu_arrow, &gameObject());
        arrow = made.GetComponent<platform::RectTransform>();
        if (arrow) {
            const float own_width = rect ? rect->rect().width : 0;
            // Half of both widths to the left: a 20 wide arrow on a 100 wide button gets x = -60.
            arrow->SetAnchoredPosition(platform::Vector2(-(arrow->rect().width + own_width) / 2, 0));
        }
        made.SetActive(false);
    }
}

void MenuButton::OnDestroy() {
    UISlot::OnDestroy();
    if (registered) std::erase(button_list, this);
    registered = false;
}

void MenuButton::Start() {
    UISlot::Start();
    if (!is_leader) return;
    std::vector<MenuButton*> menu = GetGroup(group);
    // Highest first; equal heights keep their creation order.
    std::stable_sort(menu.begin(), menu.end(), [](const MenuButton* a, const MenuButton* b) { return a->height > b->height; });
    group_list.clear();
    for (size_t rank = 0; rank < menu.size(); ++rank) {
        menu[rank]->index = static_cast<int>(rank);
        if (menu[rank]->starting) selection = static_cast<int>(rank);
        group_list.emplace_back(menu[rank]);
    }
    const MenuButton* start = GetGroupStart(group);
    start_index = start ? start->index : 0;
}

void MenuButton::Update() {
    UISlot::Update();
    if (is_leader && PlayerControls::IsAnyGamePad()) UpdateLeader();
}

void MenuButton::UpdateLeader() {
    if (!IsVisible()) {
        // Hiding the menu resets the choice, so it reopens at its start button.
        selection = start_index;
        return;
    }
    const int count = static_cast<int>(group_list.size());
    for (PlayerControls* controls : PlayerControls::GetAll()) {
        // The ends do not wrap. The inner max keeps the upper bound at 0 for an empty group, since
        // std::clamp needs a high bound no lower than the low one.
        if (controls->IsMenuPressUp()) selection = std::clamp(selection - 1, 0, std::max(count - 1, 0));
        if (controls->IsMenuPressDown()) selection = std::clamp(selection + 1, 0, std::max(count - 1, 0));
        if (controls->IsPressMenuAccept() && selection >= 0 && selection < count) {
            // The reference is checked because the list is built once, in Start, and not updated
            // afterwards.
            if (MenuButton* chosen = group_list[static_cast<size_t>(selection)].get()) chosen->Click();
        }
    }
    for (const auto& member : group_list) {
        if (member) member->SetArrow(member->index == selection);
    }
}

// ---- operations

void MenuButton::Click() {
    if (button && button->enabled() && button->IsInteractable()) button->onClick.Invoke();
}

void MenuButton::SetArrow(bool visible) {
    if (arrow) arrow->gameObject().SetActive(visible);
}

}  // namespace Tillora
