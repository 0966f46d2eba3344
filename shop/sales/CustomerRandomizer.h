#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"

namespace platform {
template <class T>
class Declaration;
class SkinnedMeshRenderer;
}  // namespace platform

// Gives its customer random hair, top and trouser colours each time it is shown.
class CustomerRandomizer : public platform::Behaviour {
public:
    platform::Ref<platform::SkinnedMeshRenderer> customerRenderer;  // its first material is recoloured
    std::vector<platform::Color> hairColors;  // set in the scene file; an empty list leaves that colour alone
    std::vector<platform::Color> topsColors;
    std::vector<platform::Color> pantsColors;

    static void Declare(platform::Declaration<CustomerRandomizer>& d);

    void Randomize();

    void OnEnable() override { Randomize(); }
};
