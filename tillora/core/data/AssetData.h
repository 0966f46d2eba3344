#pragma once
#include "platform/content/Declaration.h"
#include "tillora/core/data/AssetTypes.h"

namespace Tillora {

// The object templates of the shared services and effects; any may be unset.
class AssetData : public platform::DataAsset {
public:
    ObjectTemplate ui_canvas;
    ObjectTemplate ui_canvas_mobile;
    ObjectTemplate audio_manager;
    ObjectTemplate action_selector;
    ObjectTemplate action_progress;
    ObjectTemplate item_take_fx;
    ObjectTemplate item_select_fx;
    ObjectTemplate item_drag_fx;
    ObjectTemplate item_merge_fx;

    // The current data manager's asset list; null without one.
    static const AssetData* Get();

    static void Declare(platform::Declaration<AssetData>& d) {
        d.Field("ui_canvas", &AssetData::ui_canvas)
            .Field("ui_canvas_mobile", &AssetData::ui_canvas_mobile)
            .Field("audio_manager", &AssetData::audio_manager)
            .Field("action_selector", &AssetData::action_selector)
            .Field("action_progress", &AssetData::action_progress)
            .Field("item_take_fx", &AssetData::item_take_fx)
            .Field("item_select_fx", &AssetData::item_select_fx)
            .Field("item_drag_fx", &AssetData::item_drag_fx)
            .Field("item_merge_fx", &AssetData::item_merge_fx);
    }
};

}  // namespace Tillora
