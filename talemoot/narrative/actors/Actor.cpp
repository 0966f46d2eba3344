/*
 * Keeps a registry of actors and turns the player's nearness and talk input into onNear and
 * onInteract. Awake adds an actor to the shared actor_list, Start ties it to its narrative events
 * and the talk controls, and OnDestroy undoes the registry entry and the control subscriptions.
 * Update watches the distance to the player, while OnTalk and Interact raise onInteract; all of
 * them ask CanInteract first. The static lookups search actor_list afresh on every call.
 */
#include "talemoot/narrative/actors/Actor.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/ui/EventSystem.h"
#include "talemoot/narrative/actors/Region.h"
#include "talemoot/narrative/events/NarrativeEvent.h"
#include "talemoot/narrative/manager/NarrativeManager.h"
#include "talemoot/narrative/services/NarrativeControls.h"

namespace Talemoot {

// Holds plain pointers in Awake order and owns none of them, so OnDestroy must take each one out.
std::vector<Actor*> Actor::actor_list;

// in_range is left out because Update works it out while the scene runs.
void Actor::Declare(platform::Declaration<Actor>& d) {
    d.Field("data", &Actor::data)
        .Field("trigger_range", &Actor::trigger_range)
        .Field("auto_interact_enabled", &Actor::auto_interact_enabled)
        .Field("onInteract", &Actor::onInteract)
        .Field("onNear", &Actor::onNear);
}

// The actor is listed before its dialogue template is created, so anything that wakes with the
// template can already find it.
void Actor::Awake() {
    actor_list.push_back(this);
    if (data && data->load_dialogue) world().Instantiate(*data->load_dialogue);
}

// Without controls the actor has no talk input, but Interact still works when called directly.
void Actor::Start() {
    for (NarrativeEvent* event : NarrativeEvent::GetAllOf(this)) event->AddActor(this);
    if (NarrativeControls* controls = NarrativeControls::Get()) {
        controls_ = controls;
        // The handlers hold a Ref instead of `this`, so a press that arrives after the actor is
        // gone does nothing.
        platform::Ref<Actor> self(this);
        talkToken_ = controls->onPressTalk.Add([self] {
            if (Actor* actor = self.get()) actor->OnTalk();
        });
        talkMouseToken_ = controls->onPressTalkMouse.Add([self] {
            if (Actor* actor = self.get()) actor->OnTalkMouse();
        });
    }
}

// Raises onNear once per approach, not once per frame. With trigger_range 2, a player coming from
// 3 to 1.5 raises it, moving to 1.9 does not, and stepping out to 2 resets in_range so that the
// next approach raises it again.
void Actor::Update() {
    if (!NarrativeManager::IsReady()) return;
    Actor* player = GetPlayerActor();
    if (!player || player == this) return;
    const bool near = IsInRange(player->transform().position());
    if (!in_range) {
        // A player who is near while interaction is not possible leaves in_range false, so onNear
        // follows on the first frame that CanInteract allows it.
        if (near && CanInteract(player)) {
            in_range = true;
            onNear.Invoke(player);
        }
        return;
    }
    // Only distance ends the approach; losing CanInteract while near does not.
    if (!near) in_range = false;
}

// Leaving (hidden, disabled or destroyed) takes the actor out of every region it was in.
void Actor::OnDisable() { Region::ForgetActor(*this); }

void Actor::OnDestroy() {
    std::erase(actor_list, this);
    // Tokens belong to the controls that issued them, so the handle stored by Start is used; it is
    // empty if there were none or they are gone.
    if (NarrativeControls* controls = controls_.get()) {
        controls->onPressTalk.Remove(talkToken_);
        controls->onPressTalkMouse.Remove(talkMouseToken_);
    }
}

// Does not look at activeSelf, which is why CanInteract tests that separately.
bool Actor::Counts() const { return !destroyed() && enabled(); }

bool Actor::IsInRange(const platform::Vector3& position) const {
    return platform::Vector3::Distance(transform().position(), position) < trigger_range;
}

// The other party must be a player and this actor must not be one, so players cannot talk to each
// other or to themselves.
bool Actor::CanInteract(const Actor* player, bool test_range) const {
    return NarrativeManager::IsActive() && player && gameObject().activeSelf() && enabled() &&
           NarrativeManager::IsReady() && player->IsPlayer() && !IsPlayer() &&
           (!test_range || IsInRange(player->transform().position()));
}

void Actor::Interact(Actor* player, bool test_range) {
    if (CanInteract(player, test_range)) onInteract.Invoke(player);
}

bool Actor::HasEvents(Actor* player) const {
    bool any = false;
    for (const auto& event : events_list) {
        if (event && event->AreConditionsMet(player)) any = true;
    }
    return any;
}

// Each actor subscribes for itself, so one press can raise onInteract on several actors in range.
// Interact, unlike this, ignores auto_interact_enabled.
void Actor::OnTalk() {
    if (!auto_interact_enabled || !NarrativeManager::IsReady()) return;
    Actor* player = GetPlayerActor();
    if (player && player != this && CanInteract(player)) onInteract.Invoke(player);
}

// A click on the interface (a button near an actor, any tap on a panel) is not a talk.
void Actor::OnTalkMouse() {
    // In a world without an event system no click counts as being on the interface, and each one
    // goes on to OnTalk.
    if (const auto* events = world().FindSystem<platform::EventSystem>(); events && events->IsPointerOverGameObject()) return;
    OnTalk();
}

Actor* Actor::GetPlayerActor() {
    for (Actor* actor : actor_list) {
        if (actor->Counts() && actor->IsPlayer()) return actor;
    }
    return nullptr;
}

Actor* Actor::Get(const ActorData* definition) {
    for (Actor* actor : actor_list) {
        // The test for a null definition matters: an actor without data also holds null and would
        // otherwise match.
        if (actor->Counts() && definition && actor->data.get() == definition) return actor;
    }
    return nullptr;
}

std::vector<Actor*> Actor::GetAllActor(const ActorData* definition) {
    std::vector<Actor*> out;
    for (Actor* actor : actor_list) {
        if (actor->Counts() && definition && actor->data.get() == definition) out.push_back(actor);
    }
    return out;
}

namespace {
// Starting best_distance at range makes the range exclusive, and the strict comparison keeps the
// earlier actor on a tie. With range 5 and distances 4, 3 and 3, the second actor wins; with none
// under 5 the result is null.
Actor* Nearest(const std::vector<Actor*>& actors, const platform::Vector3& position, float range) {
    Actor* best = nullptr;
    float best_distance = range;
    for (Actor* actor : actors) {
        const float distance = platform::Vector3::Distance(actor->transform().position(), position);
        if (distance < best_distance) {
            best = actor;
            best_distance = distance;
        }
    }
    return best;
}
}  // namespace

Actor* Actor::GetNearestActor(const ActorData* definition, const platform::Vector3& position, float range) {
    return Nearest(GetAllActor(definition), position, range);
}

// Considers actors of every definition, the player included, so a search from the player's own
// position can return the player.
Actor* Actor::GetNearest(const platform::Vector3& position, float range) {
    std::vector<Actor*> live;
    for (Actor* actor : actor_list) {
        if (actor->Counts()) live.push_back(actor);
    }
    return Nearest(live, position, range);
}

// Disabled actors are included here, unlike in the other lookups.
std::vector<Actor*> Actor::GetAll() {
    std::vector<Actor*> out;
    for (Actor* actor : actor_list) {
        if (!actor->destroyed()) out.push_back(actor);
    }
    return out;
}

}  // namespace Talemoot
