#include "talemoot/tillora/NarrativeSaveCompanion.h"

#include "talemoot/narrative/save/NarrativeData.h"
#include "talemoot/narrative/save/SaveSystem.h"

namespace Talemoot {

bool NarrativeSaveCompanion::SaveBeside(const std::string& name) {
    if (!NarrativeData::Get() || name.empty()) return true;
    return NarrativeData::Save(name, NarrativeData::GetShared());
}

// Read in full but not made current: the current record must stay as it is when the game's
// own file then turns out to be unreadable.
std::string NarrativeSaveCompanion::CheckLoad(const std::string& name) {
    const std::string path = SaveSystem::GetFilePath(name);
    if (!SaveSystem::DoesFileExist(name)) return "its narrative save \"" + path + "\" is missing";
    if (!SaveSystem::LoadFile<NarrativeData>(name)) return "its narrative save \"" + path + "\" cannot be read";
    return "";
}

}  // namespace Talemoot
