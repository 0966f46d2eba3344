/*
 * Connects the narrative manager to the Tillora game around it. Awake installs the run-wide save,
 * load and new-game hooks once, then links this scene's manager and game through callbacks and
 * loads the narrative record that goes with the current player data. From then on the manager's
 * pause and sound requests go to the game, and the player's pause goes back to the manager. Update
 * looks about once a second for new actors and makes their selectables start conversations.
 */
#include "talemoot/tillora/TalemootWrap.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "talemoot/narrative/actors/Actor.h"
#include "talemoot/narrative/manager/NarrativeManager.h"
#include "talemoot/narrative/save/NarrativeData.h"
#include "talemoot/tillora/NarrativeSaveCompanion.h"
#include "talemoot/tillora/TilloraGame.h"
#include "tillora/core/game/TheGame.h"
#include "tillora/core/save/PlayerData.h"
#include "tillora/core/seams/AudioServices.h"
#include "tillora/core/seams/PlayerCharacterServices.h"
#include "tillora/player/character/PlayerCharacter.h"
#include "tillora/world/selectable/Selectable.h"

namespace Talemoot {

void TalemootWrap::StaticInit() {
    static bool done = false;
    // Awake runs for each TalemootWrap, but the listeners below must be added once, or a single
    // load would run ReloadTM several times.
    if (done) return;
    done = true;
    // Static storage, because the pointers handed out below stay in use after the component that
    // ran this is gone. For the same reason the two listeners capture nothing.
    static TilloraGame game;
    static NarrativeSaveCompanion companion;
    SetGame(&game);
    // Every save of the game, in whichever scene, writes the narrative record beside it.
    Tillora::SaveCompanion::Set(&companion);
    Tillora::TheGame::afterLoad.AddListener([] { ReloadTM(); });
    Tillora::TheGame::afterNewGame.AddListener([] { NewTM(); });
}

// A record the narrative manager loaded for itself (its own last save) belongs to another game
// save: kept, the next game save would copy its progress under this save's name.
void TalemootWrap::LoadTM() {
    const Tillora::PlayerData* data = Tillora::PlayerData::Get();
    if (!data) return;
    // With record "a" in memory and player data named "b", "a" is dropped before "b" is requested;
    // a record already named "b" is kept.
    if (NarrativeData::Get() && NarrativeData::FileLoaded() != data->filename) NarrativeData::Unload();
    NarrativeData::AutoLoad(data->filename);
}

void TalemootWrap::ReloadTM() {
    // Unloads even when the names match, which LoadTM alone would not do: going back to the same
    // save must drop the progress made since.
    NarrativeData::Unload();
    LoadTM();
}

void TalemootWrap::NewTM() {
    const Tillora::PlayerData* data = Tillora::PlayerData::Get();
    if (!data) return;
    // The old record goes first, so a new game does not carry on with its progress.
    NarrativeData::Unload();
    NarrativeData::NewGame(data->filename);
}

bool TalemootWrap::SaveTM(const std::string& filename) { return NarrativeSaveCompanion().SaveBeside(filename); }

void TalemootWrap::OnPauseGameplay() {
    if (Tillora::TheGame* game = game_.get()) game->PauseScripts();
}

void TalemootWrap::OnUnpauseGameplay() {
    if (Tillora::TheGame* game = game_.get()) game->UnpauseScripts();
}

void TalemootWrap::OnGamePause() {
    Tillora::TheGame* game = game_.get();
    // Asks the game who paused it, so a script pause, such as the one OnPauseGameplay requests,
    // leaves the manager enabled and able to end it.
    if (NarrativeManager* manager = manager_.get(); manager && game) manager->SetEnabled(!game->IsPausedByPlayer());
}

void TalemootWrap::OnPlaySFX(const std::string& channel, const Sound& clip, float vol) {
    // Without an audio service the sound is dropped.
    if (Tillora::AudioServices* audio = Tillora::Audio()) audio->PlaySFX(channel, clip, vol, true);
}

// Narrative music loops.
void TalemootWrap::OnPlayMusic(const std::string& channel, const Sound& clip, float vol) {
    if (Tillora::AudioServices* audio = Tillora::Audio()) audio->PlayMusic(channel, clip, vol, true);
}

void TalemootWrap::OnStopMusic(const std::string& channel) {
    if (Tillora::AudioServices* audio = Tillora::Audio()) audio->StopMusic(channel);
}

bool TalemootWrap::IsInited(const Actor& actor) const {
    return std::any_of(inited_actors.begin(), inited_actors.end(), [&](const auto& ref) { return ref.get() == &actor; });
}

// Each actor is tried once, whether or not it gets wired.
void TalemootWrap::SlowUpdate() {
    // Clears handles of destroyed actors, which keeps the list from growing as actors come and go.
    std::erase_if(inited_actors, [](const platform::Ref<Actor>& ref) { return !ref; });
    for (Actor* actor : Actor::GetAll()) {
        if (IsInited(*actor)) continue;
        // Recorded before wiring, because a second InitActor would add a second listener and one
        // use would then call Interact twice. An actor given a Selectable after this point is not
        // wired.
        inited_actors.emplace_back(actor);
        InitActor(*actor);
    }
}

// Only the game's use of the selectable talks to the actor now; its nearness still counts.
void TalemootWrap::InitActor(Actor& actor) {
    auto* select = actor.gameObject().GetComponent<Tillora::Selectable>();
    if (!select) return;
    actor.auto_interact_enabled = false;
    // The listener holds a handle, not a reference, so OnActorUsed can tell when the actor no
    // longer exists.
    platform::Ref<Actor> handle(actor);
    select->onUse.AddListener([handle](Tillora::PlayerCharacterServices& character) { OnActorUsed(handle, character); });
}

void TalemootWrap::OnActorUsed(const platform::Ref<Actor>& actor, Tillora::PlayerCharacterServices& character) {
    Actor* target = actor.get();
    // The services interface is cast to the concrete character to reach its game object and the
    // Actor on it. A character of another type is ignored before it is stopped or turned.
    auto* body = dynamic_cast<Tillora::PlayerCharacter*>(&character);
    if (!target || !body) return;
    character.StopMove();
    character.FaceToward(target->transform().position());
    target->Interact(body->gameObject().GetComponent<Actor>(), false);
}

void TalemootWrap::Declare(platform::Declaration<TalemootWrap>& d) { d.Field("timer", &TalemootWrap::timer); }

void TalemootWrap::Awake() {
    StaticInit();
    // Must come before LoadTM below, which takes the record's name from the current player data.
    Tillora::PlayerData::LoadLast();
    game_ = Tillora::TheGame::Find();
    manager_ = world().FindObjectOfType<NarrativeManager>();
    if (NarrativeManager* manager = manager_.get()) {
        // The manager and the game may outlive this component, so each callback holds a handle and
        // does nothing once it is empty.
        platform::Ref<TalemootWrap> self(this);
        manager->onPauseGameplay.Add([self] { if (self) self->OnPauseGameplay(); });
        manager->onUnpauseGameplay.Add([self] { if (self) self->OnUnpauseGameplay(); });
        manager->onPlaySFX.Add([self](const std::string& channel, const Sound& clip, float vol) {
            if (self) self->OnPlaySFX(channel, clip, vol);
        });
        manager->onPlayMusic.Add([self](const std::string& channel, const Sound& clip, float vol) {
            if (self) self->OnPlayMusic(channel, clip, vol);
        });
        manager->onStopMusic.Add([self](const std::string& channel) { if (self) self->OnStopMusic(channel); });
        // Set in Awake so that TheAudio::Start sees it and leaves the listener's volume to the
        // game.
        manager->use_custom_audio = true;
    } else {
        // Only the manager's callbacks are lost here; the game part below still runs and loads the
        // record.
        platform::Log::Error("Talemoot: Integration failed - Make sure to add the TMManager and Tillora Manager to the scene");
    }
    // The save hook itself is static (every save reaches it); the scene's game only starts the load.
    if (Tillora::TheGame* game = game_.get()) {
        platform::Ref<TalemootWrap> self(this);
        game->onPause.AddListener([self](bool) { if (self) self->OnGamePause(); });
        LoadTM();
    }
}

void TalemootWrap::Start() {
    // Reports the missing player actor but stops nothing: actors are still picked up and wired.
    if (!Actor::GetPlayerActor()) {
        platform::Log::Error("Talemoot: Integration failed - Make sure to add the Actor script on the PlayerCharacter, "
                             "with an ActorData that has is_player to true ");
    }
}

void TalemootWrap::Update() {
    timer += platform::Time::deltaTime();
    // Starting at 1, a first frame of 0.02 s gives 1.02 and runs SlowUpdate at once; after the
    // reset, a newly made actor can wait about a second to be wired.
    if (timer > 1) {
        timer = 0;
        SlowUpdate();
    }
}

}  // namespace Talemoot
