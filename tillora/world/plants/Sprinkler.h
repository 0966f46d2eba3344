#pragma once
#include <vector>

#include "platform/content/Declaration.h"
#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

namespace Tillora {

// Keeps the plants and soil tiles within its range watered; they ask for it on their ticks, it
// has no behaviour of its own.
class Sprinkler : public platform::Behaviour {
public:
    float range = 1;   // radius it waters

    // The nearest sprinkler whose own range reaches `pos`; null when none does.
    static Sprinkler* GetNearestInRange(const platform::Vector3& pos);
    static const std::vector<Sprinkler*>& GetAll() { return sprinkler_list; }

    static void Declare(platform::Declaration<Sprinkler>& d) { d.Field("range", &Sprinkler::range); }

    void Awake() override;
    void OnDestroy() override;

private:
    bool listed = false;
    static std::vector<Sprinkler*> sprinkler_list;
};

}  // namespace Tillora
