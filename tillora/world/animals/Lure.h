#pragma once
#include <vector>

#include "platform/content/Declaration.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace Tillora {

class Selectable;

// Draws wandering wild animals toward itself: they ask for it when they pick a wander target.
class Lure : public platform::Behaviour {
public:
    float range = 10;   // radius within which it draws animals

    platform::Ref<Selectable> selectable;

    // Destroys the lure at once through its selectable, which tells its listeners.
    void Kill();

    // The nearest lure whose own range reaches `pos`; null when none does. Ties keep the first.
    static Lure* GetNearestInRange(const platform::Vector3& pos);
    // The nearest lure strictly within `range` of `pos`; null when none. Ties keep the first.
    static Lure* GetNearest(const platform::Vector3& pos, float range);
    static const std::vector<Lure*>& GetAll() { return lure_list; }

    static void Declare(platform::Declaration<Lure>& d) {
        d.Field("range", &Lure::range).Operation("Kill", &Lure::Kill);
    }

    void Awake() override;
    void OnDestroy() override;

private:
    bool listed = false;
    static std::vector<Lure*> lure_list;
};

}  // namespace Tillora
