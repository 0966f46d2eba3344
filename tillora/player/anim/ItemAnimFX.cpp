#include "tillora/player/anim/ItemAnimFX.h"

#include "tillora/player/character/PlayerCharacter.h"
#include "tillora/world/equip/EquipItem.h"

namespace Tillora {

void ItemAnimFX::Start() {
    if (fx) fx->SetActive(false);
    item = GetComponent<EquipItem>();
    PlayerCharacter* character = item ? dynamic_cast<PlayerCharacter*>(item->GetCharacter()) : nullptr;
    if (!character) return;
    wearer = character;
    const platform::Ref<ItemAnimFX> self(this);
    anim_token = character->onTriggerAnim.Add([self](const std::string& name, float duration) {
        if (self) self->OnAnim(name, duration);
    });
}

void ItemAnimFX::OnDestroy() {
    if (PlayerCharacter* character = wearer.get()) character->onTriggerAnim.Remove(anim_token);
    wearer = nullptr;
}

void ItemAnimFX::OnAnim(const std::string& name, float duration) {
    if (name == anim) StartRoutine(RunFX(duration));
}

// Each event runs its own wait and hides the effect when that wait ends, even while a later
// event's wait still runs.
platform::Routine ItemAnimFX::RunFX(float duration) {
    if (fx) fx->SetActive(true);
    co_await platform::WaitForSecondsRealtime(duration);
    if (fx) fx->SetActive(false);
}

}  // namespace Tillora
