#pragma once
#include <string>

#include "platform/content/Declaration.h"
#include "tillora/core/data/AssetTypes.h"

namespace Tillora {

// A tag that groups definitions and world objects; groups are compared by identity.
class GroupData : public platform::DataAsset {
public:
    std::string group_id;
    std::string title;
    Picture icon;

    static void Declare(platform::Declaration<GroupData>& d) {
        d.Field("group_id", &GroupData::group_id).Field("title", &GroupData::title).Field("icon", &GroupData::icon);
    }
};

}  // namespace Tillora
