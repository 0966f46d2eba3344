#pragma once
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/math/Vector3.h"
#include "tillora/core/data/AssetTypes.h"

namespace Tillora {

// The queries every crafted kind answers over its own registry: `T` has IsBuilt(), GetUID() and
// a `data` handle. One pass in registry order; a candidate counts when strictly nearer than the
// bound, so the first of equally near ones wins and nothing at exactly the range is found.
class KindQueries {
public:
    template <class T>
    static T* Nearest(const std::vector<T*>& list, const platform::Vector3& pos, float range) {
        T* best = nullptr;
        float bound = range;
        for (T* o : list) {
            if (!o->IsBuilt()) continue;
            const float d = platform::Vector3::Distance(o->transform().position(), pos);
            if (d < bound) {
                bound = d;
                best = o;
            }
        }
        return best;
    }

    // Built ones closer than `range`; of the definition only, when one is given.
    template <class T, class D>
    static int CountInRange(const std::vector<T*>& list, const D* data, const platform::Vector3& pos, float range) {
        return static_cast<int>(std::count_if(list.begin(), list.end(), [&](const T* o) {
            return (!data || o->data.get() == data) && o->IsBuilt() &&
                   platform::Vector3::Distance(o->transform().position(), pos) < range;
        }));
    }

    template <class T>
    static T* ByUID(const std::vector<T*>& list, const std::string& uid) {
        if (uid.empty()) return nullptr;
        auto it = std::find_if(list.begin(), list.end(), [&uid](const T* o) { return o->GetUID() == uid; });
        return it == list.end() ? nullptr : *it;
    }

    template <class T, class D>
    static std::vector<T*> AllOf(const std::vector<T*>& list, const D& data) {
        std::vector<T*> out;
        for (T* o : list) {
            if (o->data.get() == &data) out.push_back(o);
        }
        return out;
    }

    // The registry's own handle of a loaded definition; one made outside the registry (data
    // assets live for the whole run) is held without being owned.
    template <class D>
    static AssetRef<D> RefOf(const D& data) {
        for (const AssetRef<D>& ref : D::GetAll()) {
            if (ref.get() == &data) return ref;
        }
        return AssetRef<D>(std::shared_ptr<const void>(), &data);
    }
};

}  // namespace Tillora
