#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/ContentCatalogue.h"

namespace platform {

// The resource folder of the current catalogue, assets/resources/, as game code sees it: folders
// and assets named relative to it, without ".json" ("Items/Wool"); "" is the whole folder.
class Resources {
public:
    static constexpr std::string_view kFolder = "resources";

    // Every data asset of kind T (or a kind derived from it) under the folder and its subfolders,
    // ordered by path relative to the folder, byte by byte (see ContentCatalogue::LoadAll).
    template <class T>
    static std::vector<std::shared_ptr<const T>> LoadAll(std::string_view folder) {
        return ContentCatalogue::Current().LoadAll<T>(FolderPath(folder));
    }

    // Every data asset under the folder of the current catalogue, in the order of LoadAll, for
    // registries that must not lose all to one bad file: templates are passed over, a file that
    // cannot be read is logged ("Data error: ...; it is skipped") and left out. None without a
    // catalogue.
    static std::vector<std::shared_ptr<const DataAsset>> LoadEach(std::string_view folder);

    // The asset at the path; null when there is no such file or it is of another kind. A broken
    // file throws ContentError.
    template <class T>
    static std::shared_ptr<const T> Load(std::string_view path) {
        std::string file = FilePath(path);
        ContentCatalogue& catalogue = ContentCatalogue::Current();
        if (!catalogue.FileExists(file)) return nullptr;
        return std::dynamic_pointer_cast<const T>(catalogue.Asset(file));
    }

    // A template in the resource folder; null when there is none.
    static TemplateRef LoadTemplate(std::string_view path);

    static std::string FolderPath(std::string_view folder);  // content path of a resource folder
    static std::string FilePath(std::string_view path);      // content path of a resource
};

}  // namespace platform
