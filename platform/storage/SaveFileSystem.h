#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/storage/SaveFiles.h"

namespace platform {

// The static save-file operations of a framework, over SaveFiles of its own kind. The framework's
// class derives from it and names its kind:
//
//   class SaveSystem : public platform::SaveFileSystem<SaveSystem> {
//   public:
//       static constexpr std::string_view extension = ".tm";
//       static constexpr std::string_view last_save_id = "last_save_tm";
//       static constexpr LogLevel log_level = LogLevel::Info;
//   };
template <class Kind>
class SaveFileSystem {
public:
    // False when the name is refused or writing fails; a failed write keeps the old file.
    template <class T>
    static bool SaveFile(const std::string& filename, const T& data) {
        return Files().Save(filename, data);
    }
    // Null when the name is refused, the file is missing, or its content is faulty.
    template <class T>
    static std::shared_ptr<T> LoadFile(const std::string& filename) {
        return Files().template Load<T>(filename);
    }
    // False for a refused name (never a path outside the folder) or when there is no such file.
    static bool DeleteFile(const std::string& filename) { return Files().Delete(filename); }
    static bool DoesFileExist(const std::string& filename) { return Files().Exists(filename); }
    static void SetLastSave(const std::string& filename) { Files().SetLastSave(filename); }
    static std::string GetLastSave() { return Files().GetLastSave(); }   // "" when none (or no acceptable name) is stored
    // Names whose file exists under exactly that name, in folder order, each once.
    static std::vector<std::string> GetAllSave() { return Files().List(); }
    // Not blank, valid UTF-8, and without ".", "/" or NUL.
    static bool IsValidFilename(std::string_view filename) { return SaveFiles::IsValid(filename); }
    static std::string GetFilePath(const std::string& filename) { return Files().PathOf(filename); }

private:
    static const SaveFiles& Files() {
        static const SaveFiles files(Kind::extension, Kind::last_save_id, Kind::log_level);
        return files;
    }
};

}  // namespace platform
