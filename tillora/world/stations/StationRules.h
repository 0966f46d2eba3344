#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Vector3.h"

namespace Tillora {

// What the stations share: their missing-uid message, their shown parts and their nearest queries.
class StationRules {
public:
    // Logs "You must generate the UID to use the <feature> feature." as an error.
    static void LogMissingUID(std::string_view feature);

    // Changes the object's active state only when it differs; a missing object is ignored.
    static void Show(platform::SceneObject* object, bool shown);

    // One pass in list order; a candidate is kept only when strictly nearer than the bound, which
    // starts at `range`, so the first of equal candidates wins.
    template <class T>
    static T* Nearest(const std::vector<T*>& list, const platform::Vector3& pos, float range) {
        T* best = nullptr;
        float bound = range;
        for (T* station : list) {
            const float d = platform::Vector3::Distance(station->transform().position(), pos);
            if (d < bound) {
                bound = d;
                best = station;
            }
        }
        return best;
    }
};

}  // namespace Tillora
