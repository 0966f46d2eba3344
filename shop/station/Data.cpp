/*
 * Holds one station's name/value pairs in memory and keeps its file in step with them. A restore
 * loads the pairs through IsDataCreated, and the getters then answer from memory without touching
 * the disk. SetData makes sure the file was looked at once, changes the pairs, and passes the
 * whole list to DataSystem for writing. Counts travel as text and are checked when read back.
 */
#include "shop/station/Data.h"

#include <charconv>
#include <exception>

#include "platform/content/Declaration.h"
#include "platform/log/Log.h"
#include "shop/station/DataSystem.h"
#include "shop/station/DataUnit.h"

using platform::Log;

std::string Data::FilePath() const {
    DataSystem* system = DataSystem::Instance.get();
    return system ? system->GetFilePath(dataName) : DataSystem::DefaultFolder() + "/" + dataName;
}

bool Data::IsDataCreated() { return ReadFile(FilePath()); }

bool Data::IsDataCreated(const DataSystem& system) { return ReadFile(system.GetFilePath(dataName)); }

bool Data::ReadFile(const std::string& path) {
    // Set before the read, so a missing file or one that throws also counts as looked at, and
    // SetData does not load it again over newer pairs.
    fileRead_ = true;
    std::optional<std::vector<DataInfo>> pairs = DataSystem::ReadPairs(path);
    if (!pairs) return false;
    // Reached only after the whole file has parsed, so datas never holds half a file.
    datas = std::move(*pairs);
    return true;
}

std::string Data::GetData(const std::string& parameterName) const {
    for (const DataInfo& info : datas) {
        if (info.paramaterName == parameterName) return info.parameterValue;
    }
    return {};
}

void Data::SetData(const std::string& parameterName, const std::string& parameterValue) {
    if (!fileRead_) {
        // A change before the restore must not drop what the file holds.
        try {
            IsDataCreated();
        } catch (const std::exception& e) {
            Log::Error("Data: the station file \"" + FilePath() + "\" could not be read and is written anew. " +
                       e.what());
        }
    }
    bool found = false;
    for (DataInfo& info : datas) {
        if (info.paramaterName == parameterName) {
            info.parameterValue = parameterValue;
            found = true;
            break;
        }
    }
    if (!found) datas.push_back(DataInfo{parameterName, parameterValue});

    // The pair is already changed in memory here; without a data system, later reads still see the
    // new value, but the file does not.
    DataSystem* system = DataSystem::Instance.get();
    if (!system) {
        Log::Error("Data: no DataSystem in the scene; \"" + dataName + "\" is not saved");
        return;
    }
    system->SaveData(dataName, datas);
}

void Data::CheckData() {
    if (DataUnit* unit = dataUnit.get()) unit->Activate();
}

std::optional<int> Data::ParseCount(const std::string& text) {
    if (text.empty()) return std::nullopt;
    int value = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // The number must fill the whole text: "12" gives 12, while "12a" stops at the "a" and gives
    // nothing. A leading space or "+" and a value too large for int are refused too.
    auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end != last) return std::nullopt;
    return value;
}

std::optional<int> Data::GetCount(const std::string& name) const {
    std::string text = GetData(name);
    // An absent key returns here without a log line; only text that is present but unreadable is
    // worth a warning.
    if (text.empty()) return std::nullopt;
    std::optional<int> count = ParseCount(text);
    if (!count) {
        Log::Warning("Data: \"" + dataName + "\" holds \"" + text + "\" under \"" + name +
                     "\", which is not a decimal integer; it counts as absent");
    }
    return count;
}

std::optional<int> Data::GetCount(const std::string& name, int minCount, int maxCount) const {
    std::optional<int> count = GetCount(name);
    if (!count) return count;
    // With limits 0 and 10, a saved 14 becomes 10 and a saved -2 becomes 0, both logged, while 7
    // passes unchanged. The pair itself keeps its old text until the next SetCount.
    int clamped = *count < minCount ? minCount : (*count > maxCount ? maxCount : *count);
    if (clamped != *count) {
        Log::Warning("Data: \"" + dataName + "\" holds " + std::to_string(*count) + " under \"" + name +
                     "\", outside " + std::to_string(minCount) + ".." + std::to_string(maxCount) +
                     "; restored as " + std::to_string(clamped));
    }
    return clamped;
}

void Data::Declare(platform::Declaration<Data>& d) {
    d.Field("dataName", &Data::dataName).Field("dataUnit", &Data::dataUnit);
    d.Operation("CheckData", &Data::CheckData);
}
