#pragma once
#include <string>
#include <string_view>

namespace platform {

// Key-value settings that survive restarts: integers, floats and strings in one namespace (setting a key to
// another type replaces its value). Loaded from "settings.json" in the persistent data folder at first use and
// again after PersistentData::SetPath; every change is written through at once (atomically; it reaches the disk
// in the background, see DiskSync). A Get of a missing key, or of a key that holds another type, answers the
// default. A failed save is logged as an error.
class StoredSettings {
public:
    static constexpr std::string_view kFileName = "settings.json";

    static void SetInt(std::string_view key, int value);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Drops what is in memory and reads the file again, as a fresh process would.
    static void Reload();
    // Drops what is in memory; the next use reads the file.
    static void Forget();
    static std::string FilePath();
};

}  // namespace platform
