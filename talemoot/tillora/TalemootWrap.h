#pragma once
#include <string>
#include <vector>

#include "platform/content/Declaration.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "talemoot/narrative/services/NarrativeSounds.h"

namespace Tillora {
class PlayerCharacterServices;
class TheGame;
}

namespace Talemoot {

class Actor;
class NarrativeManager;

// Joins the narrative to the Tillora game of its scene: the narrative record follows the game
// save (same name, saved with it, reloaded or renewed after a load or a new game), narrative
// pauses become the game's script pause, narrative sounds play through the game's audio, and an
// actor with a selectable is talked to by using it like any world object.
class TalemootWrap : public platform::Behaviour {
public:
    // Handles, so that an actor destroyed and another made at its address is not taken for it.
    std::vector<platform::Ref<Actor>> inited_actors;
    float timer = 1;   // seconds since the last actor pick-up; 1 picks up at the first frame

    // When a game save is current: its narrative record (one already current of another name is
    // replaced by the save's own).
    static void LoadTM();
    static void ReloadTM();
    static void NewTM();
    // False when a record is current under a non-blank name and could not be written.
    bool SaveTM(const std::string& filename);

    void OnPauseGameplay();
    void OnUnpauseGameplay();
    // The player's pause of the game holds the narrative too: no wait runs down and no event
    // starts until the game goes on. The narrative's own script pause does not.
    void OnGamePause();
    void OnPlaySFX(const std::string& channel, const Sound& clip, float vol);
    void OnPlayMusic(const std::string& channel, const Sound& clip, float vol);
    void OnStopMusic(const std::string& channel);

    void SlowUpdate();
    void InitActor(Actor& actor);
    // The use handler of an actor's selectable: the player stops, faces the actor and talks to
    // it. The selectable's use has already judged the range.
    static void OnActorUsed(const platform::Ref<Actor>& actor, Tillora::PlayerCharacterServices& character);

    static void Declare(platform::Declaration<TalemootWrap>& d);

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    // Once per run: the hooks on every save, load and new game, and the narrative's view of the game.
    static void StaticInit();
    bool IsInited(const Actor& actor) const;

    platform::Ref<Tillora::TheGame> game_;
    platform::Ref<NarrativeManager> manager_;
};

}  // namespace Talemoot
