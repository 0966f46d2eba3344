#pragma once
#include <string>

namespace Tillora {

// The animator trigger names of the optional animation driver; callers use "" without it.
class PlayerAnimPart {
public:
    virtual ~PlayerAnimPart() = default;

    virtual std::string TakeAnim() const = 0;
    virtual std::string DigAnim() const = 0;
    virtual std::string WaterAnim() const = 0;
    virtual std::string HoeAnim() const { return "Hoe"; }
};

}  // namespace Tillora
