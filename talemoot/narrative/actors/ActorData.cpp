/*
 * Gives access to the actor definitions held by the narrative host: Load adds to its list, and
 * GetAll and Get read it.
 */
#include "talemoot/narrative/actors/ActorData.h"

#include <algorithm>

#include "talemoot/narrative/seams/NarrativeHost.h"

namespace Talemoot {

void ActorData::Load(std::shared_ptr<const ActorData> actor) {
    NarrativeHost* host = Narrative();
    if (!host || !actor) return;
    auto& list = host->ActorList();
    // Duplicates are judged by pointer, not by actor_id, so two assets with the same id both stay
    // and Get returns the one loaded first.
    if (std::find(list.begin(), list.end(), actor) == list.end()) list.push_back(std::move(actor));
}

// Returns a reference to the host's own list, so a Load during a loop over it can invalidate the
// iterators. The static empty list gives the reference something lasting to point at when there is
// no host.
const std::vector<std::shared_ptr<const ActorData>>& ActorData::GetAll() {
    static const std::vector<std::shared_ptr<const ActorData>> none;
    NarrativeHost* host = Narrative();
    return host ? host->ActorList() : none;
}

std::shared_ptr<const ActorData> ActorData::Get(const std::string& actor_id) {
    for (const auto& actor : GetAll()) {
        if (actor && actor->actor_id == actor_id) return actor;
    }
    return nullptr;
}

void ActorData::Declare(platform::Declaration<ActorData>& d) {
    d.Field("actor_id", &ActorData::actor_id)
        .Field("is_player", &ActorData::is_player)
        .Field("title", &ActorData::title)
        .Field("portrait", &ActorData::portrait)
        .Field("animation", &ActorData::animation)
        .Field("show_bubble", &ActorData::show_bubble)
        .Field("bubble_offset", &ActorData::bubble_offset)
        .Field("bubble_size", &ActorData::bubble_size)
        .Field("load_dialogue", &ActorData::load_dialogue);
}

}  // namespace Talemoot
