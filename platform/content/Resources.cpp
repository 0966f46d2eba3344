#include "platform/content/Resources.h"

namespace platform {

std::string Resources::FolderPath(std::string_view folder) {
    std::string path(kFolder);
    if (!folder.empty()) path += "/" + std::string(folder);
    return path;
}

std::string Resources::FilePath(std::string_view path) {
    std::string file = FolderPath(path);
    if (!file.ends_with(".json")) file += ".json";
    return file;
}

TemplateRef Resources::LoadTemplate(std::string_view path) {
    std::string file = FilePath(path);
    ContentCatalogue& catalogue = ContentCatalogue::Current();
    if (!catalogue.FileExists(file)) return nullptr;
    return catalogue.Template(file);
}

}  // namespace platform
