#pragma once
#include <string>
#include <vector>

#include "platform/content/Declaration.h"
#include "platform/core/Ref.h"
#include "tillora/core/data/AssetTypes.h"
#include "tillora/ui/panels/UISlot.h"

namespace Tillora {

// One button of a vertical menu: buttons sharing `group` form one menu, ranked top to bottom by
// their height on the canvas. While some player uses a gamepad, the menu's first-created button
// (the leader) moves the selection with the menu directions, shows the arrow beside the selected
// button and presses it with the menu accept key. The rank is kept in the cell's `index`.
class MenuButton : public UISlot {
public:
    std::string group;
    ObjectTemplate menu_arrow;   // may be missing
    bool starting = false;       // the menu's selection starts here

    platform::Ref<platform::RectTransform> arrow;   // made from menu_arrow; may be missing
    bool is_leader = false;
    int selection = 0;     // leader only
    float height = 0;      // vertical anchored position, read at creation
    int start_index = 0;   // leader only
    std::vector<platform::Ref<MenuButton>> group_list;   // leader only, top to bottom

    static void Declare(platform::Declaration<MenuButton>& d) {
        d.Inherit<UISlot>()
            .Field("group", &MenuButton::group)
            .Field("menu_arrow", &MenuButton::menu_arrow)
            .Field("starting", &MenuButton::starting);
    }

    static std::vector<MenuButton*> GetGroup(const std::string& group);
    static MenuButton* GetGroupStart(const std::string& group);
    static const std::vector<MenuButton*>& GetAll() { return button_list; }

    void Click();
    void SetArrow(bool visible);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void UpdateLeader();

    bool registered = false;
    static std::vector<MenuButton*> button_list;
};

}  // namespace Tillora
