#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "shop/station/DataInfo.h"

namespace platform {
template <class T>
class Declaration;
}  // namespace platform

class DataSystem;
class DataUnit;

// One station's file in the station folder: its name/value pairs in the order their keys
// were first set, rewritten whole at every change. The file is outside input: it is read
// before the first change (so a change made before the station's restore keeps the saved
// pairs), an empty file counts as missing, and a count that is not a decimal integer counts
// as absent.
class Data : public platform::Behaviour {
public:
    std::string dataName;                // file name inside the station folder; set in the scene file
    platform::Ref<DataUnit> dataUnit;    // the station owning this file; set in the scene file
    std::vector<DataInfo> datas;         // the pairs in file order

    // When the file exists and holds pairs, they replace datas and the answer is true; else
    // datas stays as it is. A file that is not a JSON list of pairs throws (for the station's
    // restore to report). The file is found through the first data system, or through the
    // given one.
    bool IsDataCreated();
    bool IsDataCreated(const DataSystem& system);
    // The value of the first pair with that key (exact match); "" when there is none.
    std::string GetData(const std::string& parameterName) const;
    // Changes the first pair with that key in place, or appends one, then rewrites the file.
    void SetData(const std::string& parameterName, const std::string& parameterValue);
    // Calls the station's Activate (for scene bindings).
    void CheckData();

    static void Declare(platform::Declaration<Data>& d);

    // A saved count: nothing when the key is absent or its text is not a decimal integer
    // (logged). The second form clamps to [minCount, maxCount] (logged when it had to).
    std::optional<int> GetCount(const std::string& name) const;
    std::optional<int> GetCount(const std::string& name, int minCount, int maxCount) const;
    // A flag counts as set when its value is not empty.
    bool GetFlag(const std::string& name) const { return !GetData(name).empty(); }
    void SetCount(const std::string& name, int count) { SetData(name, std::to_string(count)); }
    void SetFlag(const std::string& name) { SetData(name, "true"); }

    // Decimal integer text as the stations write it: an optional "-" and digits, in range.
    static std::optional<int> ParseCount(const std::string& text);

private:
    std::string FilePath() const;
    bool ReadFile(const std::string& path);

    bool fileRead_ = false;  // the file was looked at (or found missing) since this started
};
