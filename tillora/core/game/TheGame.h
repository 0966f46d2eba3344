#pragma once
#include <string>

#include "platform/content/Declaration.h"
#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "tillora/core/data/DataEnums.h"

namespace Tillora {

class PlayerData;

// Runs a game in its scene: keeps save data in memory, re-creates the saved world and places the
// players at the first frame, runs the day clock and every game-time countdown, ends the day
// when the night is over, and offers pause, speed, save, load, new game and scene travel.
class TheGame : public platform::Behaviour {
public:
    platform::EventList<const std::string&> beforeSave;   // file name, before each save
    platform::EventList<bool> onPause;                    // the pause state after a change
    platform::EventList<> onStartNewGame;                 // first frame of a new game
    platform::EventList<> onNewDay;                       // first frame of a new day
    platform::EventList<float> onSkipTime;                // game hours skipped by the next day
    // These outlive scene loads.
    static platform::EventList<> afterLoad;               // save loaded, before its scene loads
    static platform::EventList<> afterNewGame;            // new data made, before the scene loads
    static platform::EventList<const std::string&> beforeChangeScene;   // target scene

    bool paused_by_player = false;
    bool paused_by_script = false;
    float death_timer = 0;         // real seconds since the first player died
    float speed_multiplier = 1;    // the player's factor on game speed
    bool scene_transition = false;
    float game_speed = 1;          // game hours per real hour
    float game_speed_per_sec = 0;  // game hours per real second; set from the settings at creation

    static TheGame* Get();
    // The singleton; when unset, the first found in the scene (kept).
    static TheGame* Find();
    static bool IsMobile() { return true; }

    bool IsPaused() const { return paused_by_player || paused_by_script; }
    bool IsPausedByPlayer() const { return paused_by_player; }
    bool IsPausedByScript() const { return paused_by_script; }
    bool IsNight() const;   // before 6 or from 18, whatever the settings
    bool IsWeather(WeatherEffect effect) const;
    float GetGameTimeSpeed() const { return game_speed; }
    float GetGameTimeSpeedPerSec() const { return game_speed_per_sec; }
    void SetGameSpeedMultiplier(float mult) { speed_multiplier = mult; }

    void Pause();
    void Unpause();
    void PauseScripts();
    void UnpauseScripts();

    void TransitionToNextDay();
    void TransitionToScene(const std::string& scene, int entry_index);
    static void GoToScene(const std::string& scene, int entry_index);

    // Each answers false, changing nothing, for a refused name; Save also when the file (or the
    // save companion's record) could not be written, and Load when there is no readable save
    // under the name or the companion refuses it.
    bool Save();
    bool Save(const std::string& filename);
    static bool Load();
    static bool Load(const std::string& filename);
    static bool NewGame();
    static bool NewGame(const std::string& filename, const std::string& scene);
    static void DeleteGame(const std::string& filename);

    static void Declare(platform::Declaration<TheGame>& d) {
        d.Field("speed_multiplier", &TheGame::speed_multiplier)
            .Operation("Pause", &TheGame::Pause)
            .Operation("Unpause", &TheGame::Unpause)
            .Operation("TransitionToNextDay", &TheGame::TransitionToNextDay);
    }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void PlacePlayers(PlayerData& data);
    void PlacePets(PlayerData& data, const std::string& scene);
    void KeepMusicPlaying();
    void UpdateCountdowns(PlayerData& data, float hours);
    bool IsNightOver(float day_time) const;
    platform::Routine DayRoutine();
    platform::Routine SceneRoutine(std::string scene, int entry_index);
    void NextDay();
    // Loads the scene; once that is under way the present controller is retired.
    static void LeaveScene(const std::string& scene);
    void Retire();

    static platform::Ref<TheGame> _instance;
    // The scene is about to be replaced and the data may already be another game's: no further
    // first frame, frame update or transition step runs against it.
    bool retired_ = false;
};

}  // namespace Tillora
