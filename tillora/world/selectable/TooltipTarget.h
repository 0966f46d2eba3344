#pragma once
#include <string>

#include "platform/content/Declaration.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "tillora/core/data/AssetTypes.h"

namespace Tillora {

class Craftable;
class Selectable;

enum class TooltipTargetType { Automatic = 0, Custom = 10 };

inline platform::EnumNameTable<TooltipTargetType> EnumNames(TooltipTargetType) {
    return {{"Automatic", TooltipTargetType::Automatic}, {"Custom", TooltipTargetType::Custom}};
}

// Fills the hover tooltip for its selectable once the pointer has rested on it for 0.25 s.
class TooltipTarget : public platform::Behaviour {
public:
    static constexpr float still_time = 0.25f;   // seconds without pointer movement

    TooltipTargetType type = TooltipTargetType::Automatic;
    std::string title;
    Picture icon;
    std::string text;

    platform::Ref<Selectable> select;
    platform::Ref<Craftable> craftable;   // the construction, plant, item or character beside it

    static void Declare(platform::Declaration<TooltipTarget>& d) {
        d.Field("type", &TooltipTarget::type)
            .Field("title", &TooltipTarget::title)
            .Field("icon", &TooltipTarget::icon)
            .Field("text", &TooltipTarget::text);
    }

    void Awake() override;
    void Update() override;
};

}  // namespace Tillora
