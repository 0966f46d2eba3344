#pragma once
#include <string>

#include "platform/content/Declaration.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/render/SpriteRenderer.h"
#include "tillora/core/data/DataEnums.h"

namespace Tillora {

class InventoryData;
class ItemData;
class ItemSlotPanel;

// An item's icon (or a coin) flying from where it was gained to the cell that now shows it, or to
// the player's gold counter, shrinking to nothing on the way. It lives until it arrives, its entry
// empties, or two seconds pass.
class ItemTakeFX : public platform::Behaviour {
public:
    static constexpr float kLifetime = 2;       // seconds
    static constexpr float kArriveRange = 0.1f;

    platform::Ref<platform::SpriteRenderer> icon;   // may be missing
    float fx_speed = 10;                            // world units per second

    platform::Vector3 start_pos;
    platform::Vector3 start_scale;
    InventoryType inventory_target = InventoryType::None;
    std::string inventory_uid;   // the receiving inventory; empty: the first panel of its type
    int slot_target = -1;
    int target_player = 0;
    float timer = 0;
    bool is_coin = false;

    static void Declare(platform::Declaration<ItemTakeFX>& d) {
        d.Field("icon", &ItemTakeFX::icon).Field("fx_speed", &ItemTakeFX::fx_speed);
    }

    static ItemTakeFX* DoTakeFX(const platform::Vector3& pos, const ItemData* item, InventoryType inventory, int target_slot);
    // The same, ending on the panel that shows that very inventory: with two players each icon
    // reaches its own player's cell.
    static ItemTakeFX* DoTakeFX(const platform::Vector3& pos, const ItemData* item, const InventoryData& inventory, int target_slot);
    static ItemTakeFX* DoCoinTakeFX(const platform::Vector3& pos, const ItemData* item, int player_id);

    void SetItem(const ItemData& item, InventoryType inventory, int slot);
    void SetCoin(const ItemData& item, int player_id);
    void DoMoveToward(const platform::Vector3& target_pos);

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    static ItemTakeFX* Create(const platform::Vector3& pos, const ItemData* item);
    ItemSlotPanel* TargetPanel() const;
    void FlyToSlot();
    void FlyToGold();
    void End();

    bool ended = false;
};

}  // namespace Tillora
