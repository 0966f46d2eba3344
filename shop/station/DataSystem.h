#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "shop/station/DataInfo.h"

namespace platform {
template <class T>
class Declaration;
}  // namespace platform

class Data;

// Owns the station folder (persistent data folder + "/Data") and, 0.2 s after it is created,
// asks every listed station to rebuild itself from its file, in list order.
class DataSystem : public platform::Behaviour {
public:
    static platform::Ref<DataSystem> Instance;  // the first one created

    std::vector<platform::Ref<Data>> data;  // station files in the order of activation; set in the scene file
    std::string basePath;                   // the station folder

    static void Declare(platform::Declaration<DataSystem>& d);

    void Awake() override;

    // Writes the pairs as the station file; an empty list writes nothing.
    void SaveData(const std::string& dataName, const std::vector<DataInfo>& datas);
    // The pairs of the station file; nothing when it is missing or empty.
    std::optional<std::vector<DataInfo>> LoadData(const std::string& dataName);
    // Replaces the file atomically (it reaches the disk in the background); a failure throws.
    void WriteToFile(const std::string& dataName, const std::string& json);
    // The whole text; "" when there is no file. A failure throws.
    std::string ReadFromFile(const std::string& dataName);
    std::string GetFilePath(const std::string& dataName) const;
    // Activates every listed station in list order. A station whose restore fails is logged
    // with its file name and the next one is still restored.
    void GetLevelData();

    // Compact JSON: [{"paramaterName":"k","parameterValue":"v"},...].
    static std::string ToJson(const std::vector<DataInfo>& datas);
    // Throws when the text is not a JSON list of name/value pairs of strings.
    static std::vector<DataInfo> ParsePairs(const std::string& json);
    // The pairs of the station file at path, for its restore: nothing when the file is missing,
    // or empty (logged). Throws when the text is not a JSON list of pairs.
    static std::optional<std::vector<DataInfo>> ReadPairs(const std::string& path);
    static std::string DefaultFolder();

private:
    platform::Routine ActivateStationsLater();
    std::string Folder() const { return basePath.empty() ? DefaultFolder() : basePath; }
};
