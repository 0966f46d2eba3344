#pragma once
#include <string_view>

#include "platform/storage/SaveFileSystem.h"

namespace Talemoot {

// Narrative save files in the app's persistent data folder: "<folder>/<name>.tm", each one binary
// object stream whose root is the saved record, and the last save's name under "last_save_tm".
// Every entry point applies the save-name rule first, delete included; a refused name is never
// written, read, deleted or remembered. Writes replace a file only once the whole stream is on
// disk; the reader builds only the narrative classes and the list and table shapes they use, so a
// foreign or damaged file is refused, never half-read. Faults go to the log as ordinary messages:
// "Error Saving Data ...", "Error Loading Data "PATH": ...". The listing leaves out files whose
// name is not itself a save name ("a.b.tm" is not offered as "a").
class SaveSystem : public platform::SaveFileSystem<SaveSystem> {
public:
    static constexpr std::string_view extension = ".tm";
    static constexpr std::string_view last_save_id = "last_save_tm";
    static constexpr platform::LogLevel log_level = platform::LogLevel::Info;
};

}  // namespace Talemoot
