#pragma once
#include <vector>

#include "platform/content/Declaration.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "tillora/core/data/AssetTypes.h"
#include "tillora/core/data/GroupData.h"

namespace Tillora {

class Buildable;
class PlayerCharacterServices;
class Selectable;

// Makes an object (as a rule a construction) a crafting place: a player standing within its range
// crafts from its groups instead of the player's own, and using it opens the crafting panel.
class CraftStation : public platform::Behaviour {
public:
    std::vector<AssetRef<GroupData>> craft_groups;
    float range = 3;   // a player strictly closer is at the station

    platform::Ref<Selectable> select;
    platform::Ref<Buildable> buildable;   // may be missing; a station in build mode counts as absent

    // The nearest station whose range holds `pos`, within 99; the one created first on ties.
    static CraftStation* GetNearestInRange(const platform::Vector3& pos);
    static const std::vector<CraftStation*>& GetAll() { return station_list; }

    void OnUse(PlayerCharacterServices& character);
    bool HasCrafting() const { return !craft_groups.empty(); }

    static void Declare(platform::Declaration<CraftStation>& d) {
        d.Field("craft_groups", &CraftStation::craft_groups).Field("range", &CraftStation::range);
    }

    void Awake() override;
    void OnDestroy() override;

private:
    bool listed = false;
    static std::vector<CraftStation*> station_list;
};

}  // namespace Tillora
