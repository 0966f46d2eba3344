#include "tillora/core/data/DataFolder.h"

#include <string>
#include <utility>

#include "platform/content/ContentCatalogue.h"
#include "platform/content/Resources.h"
#include "platform/log/Log.h"

namespace Tillora {

namespace {

DataFolder::Provider& CurrentProvider() {
    static DataFolder::Provider provider;
    return provider;
}

bool IsTemplate(const nlohmann::json& json) { return json.is_object() && json.contains("root") && !json.contains("kind"); }

DataFolder::Assets FromCatalogue(std::string_view folder) {
    DataFolder::Assets assets;
    platform::ContentCatalogue* catalogue = platform::ContentCatalogue::CurrentOrNull();
    if (!catalogue) return assets;
    std::vector<std::string> files;
    try {
        files = catalogue->FilesUnder(platform::Resources::FolderPath(folder));
    } catch (const platform::ContentError& e) {
        platform::Log::Error(std::string("Data error: ") + e.what());
        return assets;
    }
    for (const std::string& file : files) {
        try {
            if (IsTemplate(catalogue->ReadJson(file))) continue;
            assets.push_back(catalogue->Asset(file));
        } catch (const platform::ContentError& e) {
            platform::Log::Error(std::string("Data error: ") + e.what() + "; it is skipped");
        }
    }
    return assets;
}

}  // namespace

void DataFolder::SetProvider(Provider provider) { CurrentProvider() = std::move(provider); }

DataFolder::Assets DataFolder::LoadAll(std::string_view folder) {
    if (CurrentProvider()) return CurrentProvider()(folder);
    return FromCatalogue(folder);
}

}  // namespace Tillora
