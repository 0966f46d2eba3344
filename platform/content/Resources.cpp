/*
 * Turns names relative to the resource folder into content paths and asks the current
 * ContentCatalogue for what lies there. FolderPath is the base of both path forms, and FilePath
 * adds the extension. LoadEach catches errors file by file, while LoadTemplate lets them reach its
 * caller.
 */
#include "platform/content/Resources.h"

#include "platform/content/ContentError.h"
#include "platform/log/Log.h"

namespace platform {

std::string Resources::FolderPath(std::string_view folder) {
    std::string path(kFolder);
    if (!folder.empty()) path += "/" + std::string(folder);
    return path;
}

std::string Resources::FilePath(std::string_view path) {
    std::string file = FolderPath(path);
    // A name that already has the extension is kept: "Items/Wool" and "Items/Wool.json" both give
    // "resources/Items/Wool.json".
    if (!file.ends_with(".json")) file += ".json";
    return file;
}

namespace {
bool IsTemplate(const nlohmann::json& json) { return json.is_object() && json.contains("root") && !json.contains("kind"); }
}  // namespace

std::vector<std::shared_ptr<const DataAsset>> Resources::LoadEach(std::string_view folder) {
    std::vector<std::shared_ptr<const DataAsset>> assets;
    ContentCatalogue* catalogue = ContentCatalogue::CurrentOrNull();
    if (!catalogue) return assets;
    std::vector<std::string> files;
    try {
        files = catalogue->FilesUnder(FolderPath(folder));
    } catch (const ContentError& e) {
        Log::Error(std::string("Data error: ") + e.what());
        return assets;
    }
    for (const std::string& file : files) {
        try {
            // Tested on the raw JSON, so a template is passed over before it is asked for as an
            // asset.
            if (IsTemplate(catalogue->ReadJson(file))) continue;
            assets.push_back(catalogue->Asset(file));
        } catch (const ContentError& e) {
            Log::Error(std::string("Data error: ") + e.what() + "; it is skipped");
        }
    }
    return assets;
}

TemplateRef Resources::LoadTemplate(std::string_view path) {
    std::string file = FilePath(path);
    ContentCatalogue& catalogue = ContentCatalogue::Current();
    if (!catalogue.FileExists(file)) return nullptr;
    return catalogue.Template(file);
}

}  // namespace platform
