#pragma once
#include <string>

#include "tillora/core/data/AssetTypes.h"

namespace Tillora {

class CraftData;
class SelectableServices;

// The hover tooltip panel as the world fills it; the interface layer implements it.
class TooltipServices {
public:
    virtual ~TooltipServices() = default;
    virtual const SelectableServices* Target() const = 0;   // what the panel shows now, or null
    virtual void Set(SelectableServices& select, const std::string& title, const std::string& text, const Picture& icon) = 0;
    virtual void Set(SelectableServices& select, const CraftData& data) = 0;
};

// Null until the interface layer registers its tooltip panel.
TooltipServices* Tooltip();
void SetTooltip(TooltipServices* services);

}  // namespace Tillora
