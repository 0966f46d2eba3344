#pragma once
#include <optional>

#include "platform/math/Vector3.h"

namespace Tillora {

// What the character and its orders ask of the crafting part's build mode, beyond the core's
// PlayerCraftServices.
class PlayerBuildPart {
public:
    virtual ~PlayerBuildPart() = default;

    // The build range of the buildable a walk was ordered to (a clicked build site whose
    // buildable still exists), or none.
    virtual std::optional<float> ClickedBuildRange() const = 0;
    virtual bool IsClickedBuild() const = 0;                      // a walk to a build site is under way
    virtual bool CanBuild() const = 0;                            // a buildable is in placement
    virtual bool IsInBuildRange() const = 0;
    virtual void StartCraftBuilding() = 0;
    virtual void StartCraftBuilding(const platform::Vector3& pos) = 0;
    virtual void TryBuildAt(const platform::Vector3& pos) = 0;
    virtual void CancelCrafting() = 0;
};

}  // namespace Tillora
