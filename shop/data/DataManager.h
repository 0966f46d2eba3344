#pragma once
#include <exception>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/log/Log.h"

namespace platform {
template <class T>
class Declaration;
}  // namespace platform

// Writes and reads whole objects as JSON files directly in the persistent data folder. A type
// is saved through its to_json/from_json functions over nlohmann::ordered_json; they leave out
// members holding their default and decide what an absent member reads as.
class DataManager : public platform::Behaviour {
public:
    static DataManager* Instance() { return _instance.get(); }

    std::string basePath;  // the persistent data folder itself

    static void Declare(platform::Declaration<DataManager>& d);

    void Awake() override;
    void Start() override;

    // Failures are logged ("DataManager: Save failed. ...") and thrown on.
    template <class T> void SaveData(const T& data, const std::string& path) { Save(basePath, data, path); }
    // Nothing for a missing or empty file; failures are logged ("DataManager: Load failed. "FILE": ...")
    // and thrown on.
    template <class T> std::optional<T> LoadData(const std::string& path) { return Load<T>(basePath, path); }

    void WriteToFile(const std::string& dataName, const std::string& json) { Write(basePath, dataName, json); }
    std::string ReadFromFile(const std::string& dataName) { return Read(basePath, dataName); }
    std::string GetFilePath(const std::string& dataName) const { return basePath + "/" + dataName; }

    // The same operations against a given folder, for callers in a scene without a data manager.
    template <class T> static void Save(const std::string& folder, const T& data, const std::string& path);
    template <class T> static std::optional<T> Load(const std::string& folder, const std::string& path);
    static void Write(const std::string& folder, const std::string& dataName, const std::string& json);
    static std::string Read(const std::string& folder, const std::string& dataName);

private:
    // "DataManager: Load failed. ", the file and the failure.
    static void LogLoadFailure(const std::string& file, const std::string& failure);

    static platform::Ref<DataManager> _instance;
};

template <class T> void DataManager::Save(const std::string& folder, const T& data, const std::string& path) {
    try {
        nlohmann::ordered_json json = data;
        Write(folder, path, json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
    } catch (const std::exception& e) {
        platform::Log::Error(std::string("DataManager: Save failed. ") + e.what());
        throw;
    }
}

template <class T> std::optional<T> DataManager::Load(const std::string& folder, const std::string& path) {
    try {
        std::string text = Read(folder, path);
        if (text.find_first_not_of(" \t\r\n") == std::string::npos) return std::nullopt;
        return nlohmann::ordered_json::parse(text).template get<T>();
    } catch (const std::exception& e) {
        LogLoadFailure(folder + "/" + path, e.what());
        throw;
    }
}
