#pragma once
#include <memory>
#include <optional>

#include "tillora/core/seams/PlayerInterfaceServices.h"

namespace Tillora {

// Answers the world's questions about one player's slot selection until that player has an
// interface of its own: the selected cell of the item-slot panels and its cancellation. Item-slot
// panels register one for their player when no interface is registered under that id.
class PlayerSlotSelection : public PlayerInterfaceServices {
public:
    explicit PlayerSlotSelection(int player_id);
    ~PlayerSlotSelection() override;
    PlayerSlotSelection(const PlayerSlotSelection&) = delete;
    PlayerSlotSelection& operator=(const PlayerSlotSelection&) = delete;

    // Over all item-slot panels in registry order, the first of this player (a panel without a
    // player counts as player 0) whose selected index names one of its cells.
    std::optional<Slot> SelectedSlot() const override;
    // Every item-slot panel's selection, and the player's item action list.
    void CancelSelection() override;
    bool IsBuildMode() const override { return false; }
    std::optional<platform::Vector3> GoldCounterWorldPosition() const override { return std::nullopt; }

    // Registers one for the player unless an interface is registered under its id; the registration
    // lasts while the answer lives.
    static std::unique_ptr<PlayerSlotSelection> RegisterIfMissing(int player_id);

private:
    int player_id;
};

}  // namespace Tillora
