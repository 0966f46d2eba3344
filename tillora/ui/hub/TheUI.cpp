/*
 * Runs the interface canvas and is the way gameplay reaches it. Awake publishes the hub twice, as
 * the static handle and as the interface seam; Start then gives the canvas its camera and makes
 * the cursor effects. The game owns the pause state: keys and button only ask it to pause or
 * resume, and Update makes the pause panel follow. Point conversions end in
 * ScreenPointToCanvasPos, and pointer queries all rest on RaycastAllUI.
 */
#include "tillora/ui/hub/TheUI.h"

#include "platform/core/SceneObject.h"
#include "platform/core/ServiceTemplates.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/math/Quaternion.h"
#include "platform/render/Camera.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/Text.h"
#include "tillora/core/data/AssetData.h"
#include "tillora/core/game/TheGame.h"
#include "tillora/core/seams/AudioServices.h"
#include "tillora/core/seams/PlayerInterfaceServices.h"
#include "tillora/player/camera/TheCamera.h"
#include "tillora/player/controls/PlayerControls.h"
#include "tillora/ui/hud/PlayerUI.h"
#include "tillora/ui/panels/GameOverPanel.h"
#include "tillora/ui/panels/PausePanel.h"
#include "tillora/ui/panels/ReadPanel.h"
#include "tillora/ui/shop/ShopPanel.h"
#include "tillora/ui/slots/ItemSlotPanel.h"
#include "tillora/ui/slots/MixingPanel.h"
#include "tillora/ui/slots/StoragePanel.h"
#include "tillora/world/props/MixingPot.h"

namespace Tillora {

// Set by each hub's Awake, so with two hubs the one that woke last answers.
platform::Ref<TheUI> TheUI::_instance;

namespace {
constexpr float kUiSoundVolume = 0.8f;

// The camera the game is seen through.
const platform::Camera* GameplayCamera() { return TheCamera::GetCamera(); }
}  // namespace

// canvas and rect are left out because Awake finds them on the hub's own object.
void TheUI::Declare(platform::Declaration<TheUI>& d) {
    d.Field("pause_panel", &TheUI::pause_panel)
        .Field("game_over_panel", &TheUI::game_over_panel)
        .Field("ui_material", &TheUI::ui_material)
        .Field("text_material", &TheUI::text_material)
        .Field("ui_sound", &TheUI::ui_sound)
        .Field("filter_red", &TheUI::filter_red)
        .Field("filter_yellow", &TheUI::filter_yellow)
        .Operation("OnClickPause", &TheUI::OnClickPause);
}

// Null before the first hub wakes and after the current one is destroyed, so callers have to
// check.
TheUI* TheUI::Get() { return _instance.get(); }

void TheUI::Awake() {
    _instance = this;
    SetInterface(this);
    canvas = GetComponent<platform::Canvas>();
    rect = GetComponent<platform::RectTransform>();
    if (ui_material) {
        // Replaces the material on images found under the hub at this moment; ones added later
        // keep their own.
        for (platform::Image* image : GetComponentsInChildren<platform::Image>()) image->material = ui_material;
    }
    if (text_material) {
        for (platform::Text* text : GetComponentsInChildren<platform::Text>()) text->material = text_material;
    }
}

// The handle empties itself; the seam is cleared unless a newer hub took it.
void TheUI::OnDestroy() {
    if (Interface() == this) SetInterface(nullptr);
}

void TheUI::Start() {
    // Assigned once: Update does not refresh it if GetCamera later gives another camera.
    if (canvas) canvas->worldCamera = TheCamera::GetCamera();
    // The one dragged-item cursor effect, at the hub with no rotation.
    if (const AssetData* assets = AssetData::Get();
        assets && assets->item_drag_fx && !platform::SceneHoldsTemplateClass(world(), *assets->item_drag_fx)) {
        // An effect of the same class already in the scene is kept instead, so a second hub does
        // not add a second cursor.
        world().Instantiate(*assets->item_drag_fx, transform().position(), platform::Quaternion::identity);
    }
    // The selected-slot cursor is for pointer play only: a mobile game never makes it.
    if (const AssetData* assets = AssetData::Get(); !TheGame::IsMobile() && assets && assets->item_select_fx &&
                                                    !platform::SceneHoldsTemplateClass(world(), *assets->item_select_fx)) {
        world().Instantiate(*assets->item_select_fx, transform().position(), platform::Quaternion::identity);
    }
    // Only reported: the hub goes on working without a player HUD below it.
    if (!GetComponentInChildren<PlayerUI>(false)) {
        platform::Log::Error("Warning: Missing PlayerUI script on the Gameplay tab in the UI prefab");
    }
}

void TheUI::Update() {
    TheGame* game = TheGame::Get();
    if (!game) return;
    PausePanel* pause = pause_panel.get();
    if (pause) {
        // Acts only when panel and game disagree, so a panel already in the right state is not
        // told again. A pause key handled further down changes the game after this point, and the
        // panel follows on the next Update.
        if (game->IsPausedByPlayer() && !pause->IsVisible()) pause->Show(false);
        else if (!game->IsPausedByPlayer() && pause->IsVisible()) pause->Hide(false);
    }

    // Two players pressing pause in one frame pause and resume again.
    for (PlayerControls* controls : PlayerControls::GetAll()) {
        if (!controls->IsPressPause()) continue;
        if (!game->IsPausedByPlayer()) game->Pause();
        else game->Unpause();
    }

    UISlotPanel* focused = UISlotPanel::GetFocusedPanel();
    // Both tests read the pause state after the keys were handled, but the focus from before
    // either acts. On the frame a key resumes the game, the focus is therefore dropped at once,
    // one Update before the panel is hidden. The panel takes the focus by itself only when a
    // gamepad is in use, and it takes it back if another panel gets it during the pause.
    if (pause && focused != pause && game->IsPausedByPlayer() && PlayerControls::IsAnyGamePad()) pause->Focus();
    if (pause && focused == pause && !game->IsPausedByPlayer()) UISlotPanel::UnfocusAll();
}

void TheUI::ShowGameOver() {
    // Runs for every registered player interface and before the panel is shown, so no player keeps
    // a selection or an action menu open beneath it.
    PlayerInterfaces().ForEach([](int, PlayerInterfaceServices& ui) { ui.CancelSelection(); });
    if (game_over_panel) game_over_panel->Show(false);
}

// Asks IsPaused, while the keys in Update ask IsPausedByPlayer, so button and keys can choose
// differently when the two answers differ. The sound plays even without a game to pause.
void TheUI::OnClickPause() {
    if (TheGame* game = TheGame::Get()) {
        if (game->IsPaused()) game->Unpause();
        else game->Pause();
    }
    if (AudioServices* audio = Audio(); audio && ui_sound) audio->PlaySFX("UI", ui_sound, kUiSoundVolume, true);
}

// Storage and reading panels count here but not in IsFullPanelOpened; shop, pause and game-over
// panels count in both.
bool TheUI::IsBlockingPanelOpened() const {
    return StoragePanel::IsAnyVisible() || ReadPanel::IsAnyVisible() || ShopPanel::IsAnyVisible() ||
           (pause_panel && pause_panel->IsVisible()) || (game_over_panel && game_over_panel->IsVisible());
}

bool TheUI::IsFullPanelOpened() const { return IsMenuOpened() || ShopPanel::IsAnyVisible(); }

bool TheUI::ShowShop(PlayerCharacterServices& player, const std::string& title, const std::vector<const ItemData*>& items,
                     const GroupData* sell_group) {
    // False tells the caller that nothing was opened because there is no shop panel.
    ShopPanel* shop = ShopPanel::Get();
    if (!shop) return false;
    shop->ShowShop(player, title, items, sell_group);
    return true;
}

bool TheUI::ShowMixing(PlayerCharacterServices& player, platform::SceneObject& pot, const std::string& uid) {
    MixingPanel* panel = MixingPanel::Get();
    MixingPot* mixing_pot = pot.GetComponent<MixingPot>();
    // Both the panel and the pot component are checked before anything opens, so a false result
    // leaves the panel as it was.
    if (!panel || !mixing_pot) return false;
    panel->ShowMixing(player, *mixing_pot, uid);
    return true;
}

bool TheUI::IsMenuOpened() const {
    return (pause_panel && pause_panel->IsVisible()) || (game_over_panel && game_over_panel->IsVisible());
}

const platform::Camera* TheUI::CanvasCamera() const {
    if (!canvas) return nullptr;
    // The root canvas is asked because the hub's canvas may itself sit inside another one.
    return canvas->rootCanvas().eventCamera();
}

platform::Vector2 TheUI::ScreenPointToCanvasPos(const platform::Vector2& pos) const {
    if (!rect) return {};
    return ScreenPointToCanvasPos(pos, *rect);
}

platform::Vector2 TheUI::ScreenPointToCanvasPos(const platform::Vector2& pos, const platform::RectTransform& localRect) const {
    platform::Vector2 local;
    // A failed projection gives (0, 0), which is also the result for a point exactly on the
    // rectangle's origin; callers cannot tell the two apart.
    if (!platform::RectTransformUtility::ScreenPointToLocalPointInRectangle(localRect, pos, CanvasCamera(), local)) return {};
    return local;
}

// Two cameras take part: the gameplay camera turns the world point into a screen point, then the
// canvas's camera turns that into a canvas point. The depth in screen.z is not used.
platform::Vector2 TheUI::WorldToCanvasPos(const platform::Vector3& world) const {
    const platform::Camera* camera = GameplayCamera();
    if (!camera) return {};
    const platform::Vector3 screen = camera->WorldToScreenPoint(world);
    return ScreenPointToCanvasPos(platform::Vector2(screen.x, screen.y));
}

std::vector<platform::RaycastResult> TheUI::RaycastAllUI(const platform::Vector2& mouse_pos) {
    // Without a current world the list is empty, so RaycastUI gives null and IsMouseOverUI gives
    // false.
    if (!platform::World::CurrentOrNull()) return {};
    return platform::EventSystem::current().RaycastAll(mouse_pos);
}

platform::SceneObject* TheUI::RaycastUI(const platform::Vector2& mouse_pos) {
    platform::SceneObject* nearest = nullptr;
    // Also the range limit: hits at 999 or farther are ignored. The comparison is strict, so among
    // equal distances the earlier hit stays; with 5, 3, 3 the second one is returned.
    float best = 999;
    for (const platform::RaycastResult& hit : RaycastAllUI(mouse_pos)) {
        if (hit.gameObject && hit.distance < best) {
            best = hit.distance;
            nearest = hit.gameObject.get();
        }
    }
    return nearest;
}

bool TheUI::IsMouseOverUI(const platform::Vector2& mouse_pos) { return !RaycastAllUI(mouse_pos).empty(); }

std::optional<platform::Vector3> TheUI::SlotWorldPosition(InventoryType type, int slot) const {
    const ItemSlotPanel* panel = ItemSlotPanel::Get(type);
    if (!panel) return std::nullopt;
    return panel->GetSlotWorldPosition(slot);
}

// False both when no panel shows that inventory and when its panel is hidden.
bool TheUI::IsSlotPanelShown(const std::string& inventory_uid) const {
    const ItemSlotPanel* panel = ItemSlotPanel::Get(inventory_uid);
    return panel && panel->IsVisible();
}

}  // namespace Tillora
