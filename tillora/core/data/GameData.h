#pragma once
#include <vector>

#include "platform/content/Declaration.h"
#include "tillora/core/data/AssetTypes.h"

namespace Tillora {

// The game-wide settings.
class GameData : public platform::DataAsset {
public:
    float game_time_mult = 24;   // game hours per real hour at speed 1
    float start_day_time = 6;    // hour at which a day starts
    float end_day_time = 2;      // hour after midnight at which the day forcibly ends
    float day_light_dir_intensity = 1;
    float day_light_ambient_intensity = 1;
    float night_light_dir_intensity = 0.2f;
    float night_light_ambient_intensity = 0.5f;
    bool rotate_shadows = true;
    float optim_refresh_rate = 0.5f;   // seconds
    float optim_distance_multiplier = 1;
    float optim_facing_offset = 10;
    bool optim_turn_off_gameobjects = false;
    std::vector<Sound> music_playlist;

    // The current data manager's settings; null without one.
    static const GameData* Get();

    static void Declare(platform::Declaration<GameData>& d) {
        d.Field("game_time_mult", &GameData::game_time_mult)
            .Field("start_day_time", &GameData::start_day_time)
            .Field("end_day_time", &GameData::end_day_time)
            .Field("day_light_dir_intensity", &GameData::day_light_dir_intensity)
            .Field("day_light_ambient_intensity", &GameData::day_light_ambient_intensity)
            .Field("night_light_dir_intensity", &GameData::night_light_dir_intensity)
            .Field("night_light_ambient_intensity", &GameData::night_light_ambient_intensity)
            .Field("rotate_shadows", &GameData::rotate_shadows)
            .Field("optim_refresh_rate", &GameData::optim_refresh_rate)
            .Field("optim_distance_multiplier", &GameData::optim_distance_multiplier)
            .Field("optim_facing_offset", &GameData::optim_facing_offset)
            .Field("optim_turn_off_gameobjects", &GameData::optim_turn_off_gameobjects)
            .Field("music_playlist", &GameData::music_playlist);
    }
};

}  // namespace Tillora
