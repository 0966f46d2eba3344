#pragma once
#include <string>
#include <vector>

#include "platform/content/Declaration.h"
#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/core/Ref.h"
#include "platform/math/Bounds.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactHandlers.h"

namespace Talemoot {

class Actor;
class NarrativeEvent;

// A trigger volume with an id: it keeps the actors inside, triggers its event and raises onEnterRegion
// when one enters, onExitRegion when the last one is gone, and gives bounds and random points to
// conditions and effects. An actor that is hidden, disabled or destroyed inside counts as gone.
class Region : public platform::Behaviour, public platform::ITriggerHandler {
public:
    std::string region_id;
    bool player_only = true;
    platform::Ref<NarrativeEvent> trigger_event;   // may be missing
    platform::EventList<Actor*> onEnterRegion;
    platform::EventList<Actor*> onExitRegion;      // when the last actor is gone

    int nb_in_region = 0;                           // actors inside
    platform::Ref<platform::Collider> collide;
    platform::Bounds bounds;                        // the collider's world bounds at creation

    bool IsActivated() const;
    bool IsInside(const platform::Vector3& position) const;
    bool IsInsideXY(const platform::Vector3& position) const;
    bool IsInsideXZ(const platform::Vector3& position) const;
    platform::Vector3 PickRandomPosition() const;
    void TriggerRegionEffects(Actor* actor);
    void TriggerRegionEffectsExit(Actor* actor);

    // The contact handlers' work, also for callers that track actors another way.
    void EnterActor(Actor* actor);
    void ExitActor(Actor* actor);

    static Region* Get(const std::string& id);
    static Region* GetNearest(const platform::Vector3& position, float range);
    static std::vector<Region*> GetAll();
    // Takes the actor out of every region it is in (it is hidden, disabled or destroyed).
    static void ForgetActor(Actor& actor);

    static void Declare(platform::Declaration<Region>& d);

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;

private:
    struct Inside {
        Actor* actor;               // kept until the actor's removal takes it out
        platform::Ref<Actor> handle;
        int overlaps;               // an actor with several colliders enters once per collider
    };

    bool Qualifies(const Actor* actor) const;
    void Remove(size_t index, Actor* actor);

    std::vector<Inside> inside_;

    static std::vector<Region*> region_list;
};

}  // namespace Talemoot
