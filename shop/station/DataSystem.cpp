/*
 * Stores station files as JSON lists of string pairs and starts the restore of the stations. Awake
 * sets up the folder and starts a routine that later calls GetLevelData, which passes this system
 * to each station it activates. A save runs from SaveData through ToJson to WriteToFile, and a
 * load ends in ParsePairs, which checks the shape. Missing or blank files come back as nothing,
 * whereas malformed ones throw, so callers can tell a first run from a damaged file.
 */
#include "shop/station/DataSystem.h"

#include <exception>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/content/Declaration.h"
#include "platform/log/Log.h"
#include "platform/storage/Files.h"
#include "platform/storage/PersistentData.h"
#include "shop/station/Data.h"
#include "shop/station/DataUnit.h"

using platform::Files;
using platform::Log;

platform::Ref<DataSystem> DataSystem::Instance;

std::string DataSystem::DefaultFolder() { return platform::PersistentData::Path() + "/Data"; }

void DataSystem::Awake() {
    // A second system does not replace the first as Instance, but still sets its own folder and
    // starts its own routine.
    if (!Instance) Instance = this;
    const std::string folder = DefaultFolder();
    if (!Files::IsFolder(folder)) {
        platform::FileStatus made = Files::CreateFolder(folder);
        // A failure here is only logged, because WriteToFile tries to create the folder again
        // before it writes.
        if (!made) Log::Error("DataSystem: " + made.Error());
    }
    basePath = folder;
    StartRoutine(ActivateStationsLater());
}

platform::Routine DataSystem::ActivateStationsLater() {
    co_await platform::WaitForSeconds(0.2);
    GetLevelData();
}

void DataSystem::GetLevelData() {
    // The list is copied: a restore may change the scene, never this order.
    auto stations = data;
    for (const platform::Ref<Data>& entry : stations) {
        Data* file = entry.get();
        if (!file) {
            Log::Warning("DataSystem: an entry of the station list is empty");
            continue;
        }
        DataUnit* unit = file->dataUnit.get();
        if (!unit) {
            Log::Warning("DataSystem: the station file \"" + file->dataName + "\" has no station");
            continue;
        }
        // The try sits inside the loop so that one failing restore does not end the pass; the
        // second handler covers thrown values not derived from std::exception.
        try {
            unit->Activate(*this);
        } catch (const std::exception& e) {
            Log::Error("DataSystem: restoring the station file \"" + file->dataName + "\" failed. " + e.what());
        } catch (...) {
            Log::Error("DataSystem: restoring the station file \"" + file->dataName + "\" failed.");
        }
    }
}

void DataSystem::SaveData(const std::string& dataName, const std::vector<DataInfo>& datas) {
    // An empty list leaves an existing file as it was rather than clearing it.
    if (datas.empty()) return;
    WriteToFile(dataName, ToJson(datas));
}

std::optional<std::vector<DataInfo>> DataSystem::LoadData(const std::string& dataName) {
    std::string text = ReadFromFile(dataName);
    // Text of nothing but blanks would make the parser throw, so it is sorted out first and
    // treated like a missing file.
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) return std::nullopt;
    return ParsePairs(text);
}

void DataSystem::WriteToFile(const std::string& dataName, const std::string& json) {
    const std::string folder = Folder();
    if (!Files::IsFolder(folder)) Files::CreateFolder(folder).ThrowIfFailed();
    Files::WriteText(GetFilePath(dataName), json, Files::Durability::Background).ThrowIfFailed();
}

std::string DataSystem::ReadFromFile(const std::string& dataName) {
    const std::string path = GetFilePath(dataName);
    if (!Files::Exists(path)) return {};
    return Files::ReadText(path).Value();
}

std::string DataSystem::GetFilePath(const std::string& dataName) const { return Folder() + "/" + dataName; }

// Needs no instance, so a station can read its file by path even when the scene has no data
// system.
std::optional<std::vector<DataInfo>> DataSystem::ReadPairs(const std::string& path) {
    if (!Files::Exists(path)) return std::nullopt;
    std::string text = Files::ReadText(path).Value();
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
        Log::Warning("Data: the station file \"" + path + "\" is empty; it counts as missing");
        return std::nullopt;
    }
    return ParsePairs(text);
}

std::string DataSystem::ToJson(const std::vector<DataInfo>& datas) {
    // The ordered variant keeps the name ahead of the value in the written text; the default JSON
    // object would sort its keys.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const DataInfo& info : datas) {
        nlohmann::ordered_json pair = nlohmann::ordered_json::object();
        pair["paramaterName"] = info.paramaterName;
        pair["parameterValue"] = info.parameterValue;
        list.push_back(std::move(pair));
    }
    // An indent of -1 puts everything on one line. The replace handler swaps invalid UTF-8 bytes
    // for the replacement character, where the default handler would throw and the save would be
    // lost.
    return list.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::vector<DataInfo> DataSystem::ParsePairs(const std::string& json) {
    nlohmann::ordered_json list = nlohmann::ordered_json::parse(json);  // throws on malformed text
    if (!list.is_array()) throw std::runtime_error("a station file must hold a JSON list of pairs");
    std::vector<DataInfo> datas;
    datas.reserve(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        const auto& pair = list[i];
        // The order of the tests matters: looking up a key that is absent from a const JSON object
        // is not allowed, so contains must come before the type checks.
        const bool ok = pair.is_object() && pair.contains("paramaterName") && pair.contains("parameterValue") &&
                        pair["paramaterName"].is_string() && pair["parameterValue"].is_string();
        if (!ok) {
            // One bad entry rejects the whole file. If entry 2 of 5 is wrong, the two pairs
            // already collected are discarded with the local list, and the caller's pairs stay
            // untouched.
            throw std::runtime_error("entry " + std::to_string(i) + " of a station file is not a pair of strings");
        }
        datas.push_back(
            DataInfo{pair["paramaterName"].get<std::string>(), pair["parameterValue"].get<std::string>()});
    }
    return datas;
}

void DataSystem::Declare(platform::Declaration<DataSystem>& d) { d.Field("data", &DataSystem::data); }
