#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "platform/content/Declaration.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/render/Material.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RaycastResult.h"
#include "platform/ui/RectTransform.h"
#include "tillora/core/data/AssetTypes.h"
#include "tillora/core/seams/InterfaceServices.h"

namespace Tillora {

class GameOverPanel;
class PausePanel;

// The hub of the interface canvas: keeps the pause panel in step with the player's pause, turns
// the pause keys into pause and resume, shows the game-over panel, answers whether a blocking or
// full-screen panel is open, and converts points between screen, world and canvas.
class TheUI : public platform::Behaviour, public InterfaceServices {
public:
    platform::Ref<PausePanel> pause_panel;
    platform::Ref<GameOverPanel> game_over_panel;
    std::shared_ptr<platform::Material> ui_material;     // may be missing
    std::shared_ptr<platform::Material> text_material;   // may be missing
    Sound ui_sound;                                      // the pause button's sound; may be missing
    platform::Color filter_red{1, 0.3f, 0.3f, 1};        // spoilage level 2 in item slots
    platform::Color filter_yellow{1, 0.9f, 0.3f, 1};     // spoilage level 1
    platform::Ref<platform::Canvas> canvas;               // on the hub's object, found at creation
    platform::Ref<platform::RectTransform> rect;          // on the hub's object, found at creation

    static void Declare(platform::Declaration<TheUI>& d);

    static TheUI* Get();

    void ShowGameOver();
    void OnClickPause();

    bool IsBlockingPanelOpened() const override;
    bool IsFullPanelOpened() const override;
    bool IsMenuOpened() const;

    // In the local space of the hub's rectangle (or of the given one) through the canvas's
    // camera; (0, 0) when the point cannot be projected.
    platform::Vector2 ScreenPointToCanvasPos(const platform::Vector2& pos) const;
    platform::Vector2 ScreenPointToCanvasPos(const platform::Vector2& pos, const platform::RectTransform& localRect) const;
    platform::Vector2 WorldToCanvasPos(const platform::Vector3& world) const;

    static std::vector<platform::RaycastResult> RaycastAllUI(const platform::Vector2& mouse_pos);
    static platform::SceneObject* RaycastUI(const platform::Vector2& mouse_pos);
    static bool IsMouseOverUI(const platform::Vector2& mouse_pos);

    bool IsPointerOverInterface(const platform::Vector2& screen_point) const override { return IsMouseOverUI(screen_point); }
    // A cell of the first item-slot panel showing that kind of inventory; none without one.
    std::optional<platform::Vector3> SlotWorldPosition(InventoryType type, int slot) const override;
    bool IsSlotPanelShown(const std::string& inventory_uid) const override;
    // The scene's shop and mixing panels, when it has them.
    bool ShowShop(PlayerCharacterServices& player, const std::string& title, const std::vector<const ItemData*>& items,
                  const GroupData* sell_group) override;
    bool ShowMixing(PlayerCharacterServices& player, platform::SceneObject& pot, const std::string& uid) override;

    int ExecutionOrder() const override { return 90; }
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    const platform::Camera* CanvasCamera() const;

    static platform::Ref<TheUI> _instance;
};

}  // namespace Tillora
