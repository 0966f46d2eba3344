#pragma once
#include <vector>

#include "platform/content/Declaration.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace Tillora {

class Destructible;

// A spot that can be dug up; the Destructible beside it holds the loot it gives.
class DigSpot : public platform::Behaviour {
public:
    platform::Ref<Destructible> destruct;   // found at creation; may be missing

    // Kills the destructible: it drops its loot and the spot goes for good.
    void Dig();

    // Nearest spot strictly within `range` of `pos`; the first created wins a tie; null when none.
    static DigSpot* GetNearest(const platform::Vector3& pos, float range);
    static const std::vector<DigSpot*>& GetAll() { return dig_list; }

    static void Declare(platform::Declaration<DigSpot>&) {}

    void Awake() override;
    void OnDestroy() override;

private:
    bool listed = false;
    static std::vector<DigSpot*> dig_list;
};

}  // namespace Tillora
