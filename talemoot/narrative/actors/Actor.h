#pragma once
#include <memory>
#include <vector>

#include "platform/content/Declaration.h"
#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "talemoot/narrative/actors/ActorData.h"

namespace Talemoot {

class NarrativeEvent;
class NarrativeControls;

// Makes its object an actor of a definition: the player, or a character that can be talked to.
// It raises onNear when the player comes within trigger_range and onInteract when the player
// talks to it; narrative events listen to both.
class Actor : public platform::Behaviour {
public:
    std::shared_ptr<const ActorData> data;   // may be missing: then never a player, found by no definition
    float trigger_range = 2.0f;              // world units, exclusive
    bool auto_interact_enabled = true;       // the talk input makes this actor interact
    platform::EventList<Actor*> onInteract;  // with the interacting player
    platform::EventList<Actor*> onNear;      // with the approaching player

    std::vector<platform::Ref<NarrativeEvent>> events_list;   // events whose trigger_actor is this definition
    bool in_range = false;

    bool IsPlayer() const { return data && data->is_player; }
    bool IsInRange(const platform::Vector3& position) const;
    // A host that has already judged the player near enough (a game's use range) skips the
    // trigger range test.
    bool CanInteract(const Actor* player, bool test_range = true) const;
    void Interact(Actor* player, bool test_range = true);
    bool HasEvents(Actor* player) const;

    // The talk inputs: the key (or gamepad button) and the mouse button.
    void OnTalk();
    void OnTalkMouse();

    // Live actors only, in creation order; an actor leaves the registry when it is destroyed.
    static Actor* GetPlayerActor();
    static Actor* Get(const ActorData* definition);
    static std::vector<Actor*> GetAllActor(const ActorData* definition);
    static Actor* GetNearestActor(const ActorData* definition, const platform::Vector3& position, float range);
    static Actor* GetNearest(const platform::Vector3& position, float range);
    static std::vector<Actor*> GetAll();

    static void Declare(platform::Declaration<Actor>& d);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool Counts() const;   // alive and enabled

    platform::Ref<NarrativeControls> controls_;
    int talkToken_ = 0;
    int talkMouseToken_ = 0;

    static std::vector<Actor*> actor_list;
};

}  // namespace Talemoot
