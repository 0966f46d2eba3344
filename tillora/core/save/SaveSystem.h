#pragma once
#include <string_view>

#include "platform/storage/SaveFileSystem.h"

namespace Tillora {

// Save files in the app's persistent data folder: "<folder>/<name>.tillora", each one binary
// object stream whose root is the saved object. Every entry point applies the name rule first.
// Faults are logged as errors: "Error Saving Data ...", "Error Loading Data "PATH": ...".
class SaveSystem : public platform::SaveFileSystem<SaveSystem> {
public:
    static constexpr std::string_view extension = ".tillora";
    static constexpr std::string_view last_save_id = "last_save_tillora";
    static constexpr platform::LogLevel log_level = platform::LogLevel::Error;
};

}  // namespace Tillora
