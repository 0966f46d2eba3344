#pragma once
#include "platform/content/Declaration.h"
#include "tillora/core/data/AssetTypes.h"

namespace Tillora {

// Common base of the framework's own data.
class SData : public platform::DataAsset {
public:
    static void Declare(platform::Declaration<SData>&) {}
};

}  // namespace Tillora
