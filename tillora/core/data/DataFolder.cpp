/*
 * Reads a folder's assets through a replaceable provider, or through the platform's resources when
 * none is set.
 */
#include "tillora/core/data/DataFolder.h"

#include <utility>

#include "platform/content/Resources.h"

namespace Tillora {

namespace {

// Being local to the function, the provider is constructed on first use, even during static
// initialisation.
DataFolder::Provider& CurrentProvider() {
    static DataFolder::Provider provider;
    return provider;
}

}  // namespace

void DataFolder::SetProvider(Provider provider) { CurrentProvider() = std::move(provider); }

DataFolder::Assets DataFolder::LoadAll(std::string_view folder) {
    if (CurrentProvider()) return CurrentProvider()(folder);
    return platform::Resources::LoadEach(folder);
}

}  // namespace Tillora
