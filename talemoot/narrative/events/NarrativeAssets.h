#pragma once
#include <memory>

#include "platform/content/DataAsset.h"

namespace Talemoot {

// What conditions and effects do at their first frame with the assets they name.
class NarrativeAssets {
public:
    NarrativeAssets() = delete;

    // An actor or quest definition joins the manager's lists (a quest's automatic rules load).
    static void Load(const std::shared_ptr<const platform::DataAsset>& data);

    // A custom asset is shared by all that name it: the first to get here starts it.
    template <class A>
    static void StartOnce(const std::shared_ptr<const A>& asset) {
        if (!asset || asset->inited) return;
        asset->inited = true;
        asset->Start();
    }
};

}  // namespace Talemoot
