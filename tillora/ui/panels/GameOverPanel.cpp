/*
 * Hands both menu choices to MenuLoader under the last save's name, with this panel as the
 * routine's fallback owner.
 */
#include "tillora/ui/panels/GameOverPanel.h"

#include "tillora/core/save/PlayerData.h"
#include "tillora/ui/panels/MenuLoader.h"

namespace Tillora {

platform::Ref<GameOverPanel> GameOverPanel::_instance;

GameOverPanel* GameOverPanel::Get() { return _instance.get(); }

void GameOverPanel::Awake() {
    UISlotPanel::Awake();
    _instance = this;
}

void GameOverPanel::OnDestroy() { UISlotPanel::OnDestroy(); }

void GameOverPanel::OnClickLoad() {
    const std::string name = PlayerData::GetLastSave();
    if (PlayerData::HasSave(name)) {
        MenuLoader::StartLoad(*this, name);
    } else {
        // Without such a save, loading becomes a new game under the same name.
        MenuLoader::StartNewGame(*this, name);
    }
}

void GameOverPanel::OnClickNew() { MenuLoader::StartNewGame(*this, PlayerData::GetLastSave()); }

}  // namespace Tillora
