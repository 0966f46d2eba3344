#pragma once
#include "tillora/ui/panels/UISlotPanel.h"

namespace Tillora {

// The game-over menu: load the last save, or start a new game.
class GameOverPanel : public UISlotPanel {
public:
    static void Declare(platform::Declaration<GameOverPanel>& d) {
        d.Inherit<UISlotPanel>()
            .Operation("OnClickLoad", &GameOverPanel::OnClickLoad)
            .Operation("OnClickNew", &GameOverPanel::OnClickNew);
    }

    static GameOverPanel* Get();

    void OnClickLoad();
    void OnClickNew();

    void Awake() override;
    void OnDestroy() override;

private:
    static platform::Ref<GameOverPanel> _instance;
};

}  // namespace Tillora
