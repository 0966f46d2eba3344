#pragma once
#include <string>
#include <vector>

#include "platform/content/Declaration.h"
#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/core/Ref.h"
#include "platform/math/Bounds.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactHandlers.h"
#include "tillora/core/seams/PlayerCharacterServices.h"

namespace Tillora {

class UniqueID;

// A trigger volume that reports who enters and leaves it (a player, or none for anything
// else) and answers whether points lie inside its box, for scripts and scene set-ups.
class Zone : public platform::Behaviour, public platform::ITriggerHandler {
public:
    platform::EventList<PlayerCharacterServices*> onEnter;
    platform::EventList<PlayerCharacterServices*> onExit;

    platform::Ref<platform::Collider> collide;
    platform::Bounds bounds;   // world box of the collider, taken once at creation
    platform::Ref<UniqueID> unique_id;

    void OnEnter(PlayerCharacterServices* player) { onEnter.Invoke(player); }
    void OnExit(PlayerCharacterServices* player) { onExit.Invoke(player); }
    platform::Vector3 PickRandomPosition() const;
    bool IsInside(const platform::Vector3& position) const;     // strictly, on all three axes
    bool IsInsideXZ(const platform::Vector3& position) const;   // strictly, whatever the height

    static Zone* GetNearest(const platform::Vector3& pos, float range);
    static Zone* Get(const std::string& uid);
    static const std::vector<Zone*>& GetAll() { return zone_list; }

    static void Declare(platform::Declaration<Zone>&) {}

    void Awake() override;
    void OnDestroy() override;
    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;

private:
    bool listed = false;
    static std::vector<Zone*> zone_list;
};

}  // namespace Tillora
