/*
 * Drives a game from its first frame to the load of the next scene, with PlayerData holding the
 * state that passes between scenes. Awake loads that data, Start rebuilds the saved world around
 * the players, and Update advances the clock and feeds the elapsed hours to the countdowns, which
 * report due objects through GameEvents. Transitions fade, wait, change the data and end in
 * LeaveScene, which retires this controller once the load is under way. The next controller's
 * Start reads current_scene, current_entry_index and new_day to place the players and begin a day.
 */
#include "tillora/core/game/TheGame.h"

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/random/Random.h"
#include "tillora/core/data/ConstructionData.h"
#include "tillora/core/data/GameData.h"
#include "tillora/core/data/ItemData.h"
#include "tillora/core/game/SceneNav.h"
#include "tillora/core/game/WorldRestore.h"
#include "tillora/core/save/PlayerData.h"
#include "tillora/core/save/SaveCompanion.h"
#include "tillora/core/save/SaveSystem.h"
#include "tillora/core/seams/AudioServices.h"
#include "tillora/core/seams/CameraServices.h"
#include "tillora/core/seams/ExitZoneServices.h"
#include "tillora/core/seams/GameEvents.h"
#include "tillora/core/seams/PlayerCharacterServices.h"
#include "tillora/core/seams/ScreenFade.h"
#include "tillora/core/seams/WeatherServices.h"

namespace Tillora {

platform::EventList<> TheGame::afterLoad;
platform::EventList<> TheGame::afterNewGame;
platform::EventList<const std::string&> TheGame::beforeChangeScene;
platform::Ref<TheGame> TheGame::_instance;

namespace {

constexpr float kGameOverDelay = 2;         // real seconds after the first player's death
constexpr float kTransitionWait = 1;        // seconds of fade before the next day or scene
constexpr float kMusicVolume = 0.4f;
constexpr const char* kMusicChannel = "music";

// The scene's settings, or the defaults when the scene has no data manager.
const GameData& Settings() {
    // Static because the function returns a reference, which must stay valid after the call.
    static const GameData defaults;
    const GameData* data = GameData::Get();
    return data ? *data : defaults;
}

void ShowFade(bool instant) {
    if (ScreenFade* fade = Fade()) fade->Show(instant);
}

}  // namespace

TheGame* TheGame::Get() { return _instance.get(); }

// Unlike Get, this also works before a controller's Awake has set the singleton.
TheGame* TheGame::Find() {
    if (!_instance) {
        if (platform::World* world = platform::World::CurrentOrNull()) _instance = world->FindObjectOfType<TheGame>();
    }
    return _instance.get();
}

// 5.9 and 18 are night, 6 and 17.9 are not; without save data the answer is false.
bool TheGame::IsNight() const {
    const PlayerData* data = PlayerData::Get();
    return data && (data->day_time < 6 || data->day_time >= 18);
}

bool TheGame::IsWeather(WeatherEffect effect) const {
    const WeatherServices* weather = Weather();
    return weather && weather->HasWeatherEffect(effect);
}

// ---- pause

void TheGame::Pause() {
    paused_by_player = true;
    onPause.Invoke(true);
}

void TheGame::Unpause() {
    paused_by_player = false;
    // The two pause flags are independent, so lifting one reports the other: the game stays paused
    // while a script still holds it.
    onPause.Invoke(paused_by_script);
}

void TheGame::PauseScripts() {
    paused_by_script = true;
    onPause.Invoke(true);
}

void TheGame::UnpauseScripts() {
    paused_by_script = false;
    onPause.Invoke(paused_by_player);
}

// ---- lifecycle

void TheGame::Awake() {
    // The newest controller takes over the singleton even if an older one still exists.
    _instance = this;
    PlayerData::LoadLast();
    // Objects that read the rate before the first frame update get the settings' rate.
    game_speed = speed_multiplier * Settings().game_time_mult;
    game_speed_per_sec = game_speed / 3600.0f;
}

void TheGame::OnDestroy() {
    // Cleared only by its present holder, so that an old controller destroyed late does not wipe
    // out its successor.
    if (_instance.get() == this) _instance = nullptr;
}

// Rebuilds the world in a fixed order: steps below Players, the players, steps from Players up to
// Pets, the pets, then the rest. Each stage may rely on what the earlier ones placed or wrote into
// the data.
void TheGame::Start() {
    if (retired_) return;
    PlayerData& data = *PlayerData::LoadLast();
    platform::SceneObject& parent = world().CreateObject("SaveFileSpawns");
    // The context keeps a reference to this string, so it has to be a local that outlives all the
    // restore runs.
    const std::string scene = SceneNav::GetCurrentScene();
    const WorldRestore::Context context{data, parent, scene};

    WorldRestore::RunBefore(context, RestoreOrder::Players);
    // Saved positions and entry indexes mean something only in the scene they were recorded for;
    // in another scene the players stay where it puts them.
    if (!data.current_scene.empty() && data.current_scene == scene) PlacePlayers(data);
    WorldRestore::Run(context, RestoreOrder::Players, RestoreOrder::Pets);
    PlacePets(data, scene);
    WorldRestore::RunFrom(context, RestoreOrder::Pets);

    // Set only after the placement above, which compares the old value with the active scene.
    data.current_scene = scene;

    if (ScreenFade* fade = Fade(); fade && !fade->IsShown()) {
        fade->Show(true);
        fade->Hide(false);
    }

    if (data.IsNewGame()) {
        // Sends a new game through the block below as well, so its clock is set and onNewDay
        // follows onStartNewGame.
        data.new_day = true;
        data.play_time = 0.01f;
        onStartNewGame.Invoke();
    }
    if (data.new_day) {
        // Cleared before the listeners run, so a save made from onNewDay does not start the same
        // day again when loaded.
        data.new_day = false;
        data.day_time = Settings().start_day_time;
        onNewDay.Invoke();
    }
}

// The entry index selects the place: negative means the position in the record, as Save arranges
// with -1; 0 leaves the player where the scene put it; a positive index means the exit zone of
// that number, and without such a zone the player is not moved.
void TheGame::PlacePlayers(PlayerData& data) {
    const int entry = data.current_entry_index;
    PlayerCharacters().ForEach([&](int player_id, PlayerCharacterServices& player) {
        std::shared_ptr<PlayerCharacterData> record = data.GetPlayerCharacter(player_id);
        if (entry < 0) {
            const platform::Vector3 saved = record->position;
            player.Teleport(saved, player.Rotation());
            if (CameraServices* camera = GameCamera()) camera->MoveToTarget(saved);
        } else if (entry > 0) {
            if (ExitZoneServices* zone = ExitZoneAt(entry)) {
                const platform::Vector3 offset = zone->EntryOffset();
                const platform::Vector3 arrival = zone->Position() + offset;
                // Height is dropped so that the player stays upright, facing away from the zone.
                // An offset of (0, 1, 2) flattens to (0, 0, 2) and gives the direction (0, 0, 1);
                // at a length of 0.1 or less there is no usable direction and the rotation is
                // kept.
                const platform::Vector3 flat{offset.x, 0, offset.z};
                if (flat.magnitude() > 0.1f) {
                    const platform::Vector3 dir = flat.normalized();
                    player.Teleport(arrival, platform::Quaternion::LookRotation(dir, platform::Vector3::up));
                    player.FaceToward(arrival + dir);
                } else {
                    player.Teleport(arrival, player.Rotation());
                }
                if (CameraServices* camera = GameCamera()) camera->MoveToTarget(arrival);
            }
        }
        // Whichever way the player was placed, the record now agrees with the position it really
        // has.
        record->position = player.Position();
    });
}

// Writes each pet's place into the data only, one unit from its owner: angle 0 gives an offset of
// (1, 0, 0). This has to come before the Characters step, which is ordered after Pets, and after
// PlacePlayers, since it reads the players' final positions.
void TheGame::PlacePets(PlayerData& data, const std::string& scene) {
    PlayerCharacters().ForEach([&](int player_id, PlayerCharacterServices& player) {
        std::shared_ptr<PlayerCharacterData> record = data.GetPlayerCharacter(player_id);
        for (const auto& [uid, pet] : record->pets) {
            const float angle = platform::Random::Range(0.0f, 2.0f * platform::Mathf::PI);
            const platform::Vector3 place =
                player.Position() + platform::Vector3(std::cos(angle), 0, std::sin(angle));
            data.SetCharacterPosition(uid, scene, place, player.Rotation());
        }
    });
}

void TheGame::Update() {
    if (IsPaused() || retired_) return;
    PlayerData* data = PlayerData::Get();
    if (!data) return;
    const float seconds = platform::Time::deltaTime();

    PlayerCharacterServices* first = PlayerCharacters().First();
    // The clock and countdowns go on during the delay; a pause holds the timer too, because Update
    // returns before reaching it.
    if (first && first->IsDead()) {
        death_timer += seconds;
        if (death_timer > kGameOverDelay) {
            SetEnabled(false);   // no clock nor countdown in this scene any more
            GameEvents::GameOver().Invoke();
            return;
        }
    }

    // Recomputed each frame, so a changed multiplier takes effect at the next update. With a
    // multiplier of 1 and a game_time_mult of 24, a real hour holds 24 game hours and a real
    // second 24 / 3600, about 0.0067.
    game_speed = speed_multiplier * Settings().game_time_mult;
    game_speed_per_sec = game_speed / 3600.0f;

    data->day_time += game_speed_per_sec * seconds;
    if (data->day_time >= 24) {
        data->day_time = 0;
        data->day += 1;
    }
    data->play_time += seconds;

    KeepMusicPlaying();
    UpdateCountdowns(*data, game_speed_per_sec * seconds);
}

// Called each running frame, it draws a new random track once the channel has fallen silent; the
// same track may come up twice in a row.
void TheGame::KeepMusicPlaying() {
    const auto& playlist = Settings().music_playlist;
    AudioServices* audio = Audio();
    if (playlist.empty() || !audio || audio->IsMusicPlaying(kMusicChannel)) return;
    audio->PlayMusic(kMusicChannel, platform::Random::Choice(playlist), kMusicVolume, false);
}

// Takes the game hours of this frame off every running countdown. Identifiers of due records are
// gathered first and reported after the loop, because a listener may remove records from the table
// being walked.
void TheGame::UpdateCountdowns(PlayerData& data, float hours) {
    std::vector<std::string> due;
    for (auto& [uid, record] : data.dropped_items) {
        if (!record) continue;
        const ItemData* item = ItemData::Get(record->item_id);
        if (!item) continue;
        // Only spoilage runs with time here, but an item of another durability type that is
        // already used up is reported as well.
        if (item->durability_type == DurabilityType::Spoilage) record->durability -= hours;
        if (item->HasDurability() && record->durability <= 0) due.push_back(uid);
    }
    for (const std::string& uid : due) GameEvents::DroppedItemSpoiled().Invoke(uid);

    for (auto& [uid, inventory] : data.inventories) {
        if (inventory) inventory->UpdateAllDurability(game_speed_per_sec, platform::Time::deltaTime());
    }

    due.clear();
    for (auto& [uid, record] : data.built_constructions) {
        if (!record) continue;
        const ConstructionData* construction = ConstructionData::Get(record->construction_id);
        if (!construction) continue;
        if (construction->durability_type == DurabilityType::UsageTime ||
            construction->durability_type == DurabilityType::Spoilage) {
            record->durability -= hours;
        }
        if (construction->HasDurability() && record->durability <= 0) due.push_back(uid);
    }
    for (const std::string& uid : due) GameEvents::ConstructionWornOut().Invoke(uid);

    for (auto& [id, player] : data.player_characters) {
        if (!player) continue;
        std::vector<BonusType> ended;
        for (auto& [type, bonus] : player->timed_bonus_effects) {
            if (!bonus) continue;
            bonus->time -= hours;
            if (bonus->time <= 0) ended.push_back(type);
        }
        // Removed after the loop, since erasing from timed_bonus_effects while walking it could
        // break the iteration.
        for (BonusType type : ended) player->RemoveTimedBonus(type);
    }

    const std::string scene = SceneNav::GetCurrentScene();
    due.clear();
    for (auto& [uid, record] : data.world_regrowth) {
        if (!record) continue;
        record->time -= hours;
        // Time runs down for every scene, but a record becomes due only in its own. One that
        // expires elsewhere goes below zero and is reported once its scene is active.
        if (record->time <= 0 && record->scene == scene) due.push_back(uid);
    }
    for (const std::string& uid : due) {
        // Looked up again because an earlier listener may have removed it; the shared pointer
        // keeps the record alive while its own listeners run.
        if (std::shared_ptr<RegrowthData> record = data.GetWorldRegrowth(uid)) {
            GameEvents::RegrowthDue().Invoke(uid, *record);
        }
        data.RemoveWorldRegrowth(uid);
    }

    // Update keeps running during the fade, so without the flag every frame after the end of the
    // day would start another routine.
    if (IsNightOver(data.day_time) && !scene_transition) {
        scene_transition = true;
        StartRoutine(DayRoutine());
    }
}

// With a start of 6 and an end of 22, the night is over after 22. With an end of 2, past midnight,
// it is over between 2 and 6. When the two lie within half an hour of each other, the day never
// ends by itself.
bool TheGame::IsNightOver(float day_time) const {
    const float s = Settings().start_day_time;
    const float e = Settings().end_day_time;
    if (e > s + 0.5f) return day_time > e;
    if (s > e + 0.5f) return e < day_time && day_time < s;
    return false;
}

// ---- transitions

void TheGame::TransitionToNextDay() {
    if (scene_transition) return;
    scene_transition = true;
    StartRoutine(DayRoutine());
}

void TheGame::TransitionToScene(const std::string& scene, int entry_index) {
    if (scene_transition) return;
    if (!SceneNav::DoSceneExist(scene)) {
        platform::Log::Info("Scene don't exist: " + scene);
        return;
    }
    scene_transition = true;
    StartRoutine(SceneRoutine(scene, entry_index));
}

// The flag is tested after the wait because a load or new game during the fade may have replaced
// the data; NextDay would then alter the wrong game.
platform::Routine TheGame::DayRoutine() {
    ShowFade(false);
    co_await platform::WaitForSeconds(kTransitionWait);
    if (!retired_) NextDay();
}

void TheGame::NextDay() {
    PlayerData* data = PlayerData::Get();
    if (data) {
        const float s = Settings().start_day_time;
        float skipped;
        // With a start of 6, leaving at 22 skips 24 - 22 + 6 = 8 hours and raises the day, while
        // leaving at 2 skips 4 hours.
        if (data->day_time > s) {
            data->day += 1;
            skipped = 24 - data->day_time + s;
        } else {
            skipped = s - data->day_time;   // the day count already rose at midnight
        }
        data->new_day = true;
        data->day_time = s;
        // Listeners see the new day and time already set, and what they change in the data goes
        // into the save that follows.
        onSkipTime.Invoke(skipped);
        Save();
    }
    LeaveScene(SceneNav::GetCurrentScene());
}

// Takes the scene by value: the routine is suspended during the wait, and a reference could
// outlive the caller's string.
platform::Routine TheGame::SceneRoutine(std::string scene, int entry_index) {
    ShowFade(false);
    co_await platform::WaitForSeconds(kTransitionWait);
    if (!retired_) GoToScene(scene, entry_index);
}

void TheGame::GoToScene(const std::string& scene, int entry_index) {
    if (scene.empty()) return;
    if (PlayerData* data = PlayerData::Get()) {
        // Written before the load so that the next controller finds its own scene here and places
        // the players by the entry index.
        data->current_scene = scene;
        data->current_entry_index = entry_index;
    }
    beforeChangeScene.Invoke(scene);
    LeaveScene(scene);
}

// A change requested between frames, or by an object that updates before the controller, would
// otherwise leave the controller one more frame against the data of the game that comes.
void TheGame::LeaveScene(const std::string& scene) {
    // When the load is refused this returns before retiring, so the present controller goes on
    // running.
    if (!SceneNav::GoTo(scene)) return;
    if (TheGame* game = Find()) game->Retire();
}

void TheGame::Retire() {
    retired_ = true;
    // Makes both Transition methods refuse requests until the scene is replaced.
    scene_transition = true;
}

// ---- save, load, new game

bool TheGame::Save() {
    PlayerData* data = PlayerData::Get();
    return Save(data ? data->filename : PlayerData::FileLoaded());
}

bool TheGame::Save(const std::string& filename) {
    if (!SaveSystem::IsValidFilename(filename)) return false;
    // The shared pointer keeps this data alive even if a beforeSave listener replaces the current
    // game.
    std::shared_ptr<PlayerData> data = PlayerData::GetShared();
    if (!data) return false;

    // Kept to be put back when the file cannot be written, so that a failed save changes nothing.
    const std::string old_scene = data->current_scene;
    const int old_entry = data->current_entry_index;
    std::vector<std::pair<std::shared_ptr<PlayerCharacterData>, Vector3Data>> old_positions;

    PlayerCharacters().ForEach([&](int player_id, PlayerCharacterServices& player) {
        std::shared_ptr<PlayerCharacterData> record = data->GetPlayerCharacter(player_id);
        old_positions.emplace_back(record, record->position);
        record->position = player.Position();
    });
    data->current_scene = SceneNav::GetCurrentScene();
    // Tells PlacePlayers to use the positions stored above when this save is loaded.
    data->current_entry_index = -1;
    beforeSave.Invoke(filename);
    SaveCompanion* companion = SaveCompanion::Get();
    // The companion goes first; if it fails, the save file is not written at all.
    if ((!companion || companion->SaveBeside(filename)) && PlayerData::Save(filename, data)) return true;

    data->current_scene = old_scene;
    data->current_entry_index = old_entry;
    for (auto& [record, position] : old_positions) record->position = position;
    return false;
}

bool TheGame::Load() { return Load(PlayerData::GetLastSave()); }

bool TheGame::Load(const std::string& filename) {
    if (!SaveSystem::IsValidFilename(filename)) return false;
    if (SaveCompanion* companion = SaveCompanion::Get()) {
        const std::string refusal = companion->CheckLoad(filename);
        if (!refusal.empty()) {
            platform::Log::Warning("Cannot load \"" + filename + "\": " + refusal);
            return false;
        }
    }
    // A missing or unreadable file is refused: the present game and its data stay as they are.
    PlayerData* data = PlayerData::Reload(filename);
    if (!data) return false;
    // The data is already the loaded game's, though the old scene's objects still exist at this
    // point.
    afterLoad.Invoke();
    if (!data->current_scene.empty()) LeaveScene(data->current_scene);
    return true;
}

bool TheGame::NewGame() { return NewGame(PlayerData::GetLastSave(), SceneNav::GetCurrentScene()); }

bool TheGame::NewGame(const std::string& filename, const std::string& scene) {
    if (!SaveSystem::IsValidFilename(filename)) return false;
    PlayerData::NewGame(filename);
    afterNewGame.Invoke();
    LeaveScene(scene);
    return true;
}

void TheGame::DeleteGame(const std::string& filename) { PlayerData::Delete(filename); }

}  // namespace Tillora
