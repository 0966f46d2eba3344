#pragma once
#include "tillora/core/seams/SelectableServices.h"
#include "tillora/world/selectable/Selectable.h"

namespace Tillora {

// A component of the world object behind a selectable, for the actions that act on one kind.
class SelectableComponent {
public:
    // Null when the selectable is no world object or has no such component.
    template <class T>
    static T* Of(SelectableServices& select) {
        auto* selectable = dynamic_cast<Selectable*>(&select);
        return selectable ? selectable->GetComponent<T>() : nullptr;
    }
};

}  // namespace Tillora
