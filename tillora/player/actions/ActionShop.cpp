/*
 * Opens a merchant's shop for the acting character: the test and the act look up the ShopNPC on
 * the used object through one helper, so they agree on what counts as a merchant.
 */
#include "tillora/player/actions/ActionShop.h"

#include "tillora/world/props/ShopNPC.h"
#include "tillora/world/selectable/Selectable.h"

namespace Tillora {

namespace {

ShopNPC* Target(SelectableServices& select) {
    auto* selectable = dynamic_cast<Selectable*>(&select);
    return selectable ? selectable->GetComponent<ShopNPC>() : nullptr;
}

}  // namespace

bool ActionShop::CanDoAction(PlayerCharacterServices&, SelectableServices& select) const { return Target(select) != nullptr; }

void ActionShop::DoAction(PlayerCharacterServices& character, SelectableServices& select) const {
    if (ShopNPC* target = Target(select)) target->OpenShop(character);
}

}  // namespace Tillora
