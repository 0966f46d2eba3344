#pragma once
#include "platform/content/Declaration.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "tillora/core/data/AssetTypes.h"
#include "tillora/core/data/GroupData.h"
#include "tillora/ui/panels/UISlot.h"

namespace Tillora {

// One craft group of the category bar, shown by its icon.
class CategorySlot : public UISlot {
public:
    AssetRef<GroupData> preset_group;           // the scene's choice, shown from the first frame
    const GroupData* group = nullptr;           // data assets outlive the scene
    platform::Ref<platform::Image> icon;
    platform::Ref<platform::Image> highlight;   // may be missing

    void SetSlot(const GroupData* group);
    const GroupData* GetGroup() const { return group; }

    static void Declare(platform::Declaration<CategorySlot>& d) {
        d.Inherit<UISlot>().Field("group", &CategorySlot::preset_group).Field("icon", &CategorySlot::icon).Field("highlight", &CategorySlot::highlight);
    }

    void Start() override;
    void Update() override;
};

}  // namespace Tillora
