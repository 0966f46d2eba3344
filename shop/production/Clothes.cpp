/*
 * Switches a garment between its two looks by enabling one renderer and disabling the other; each
 * reference is tested on its own, so a garment with a single renderer still shows or hides that
 * one.
 */
#include "shop/production/Clothes.h"

#include "platform/content/Declaration.h"
#include "platform/render/MeshRenderer.h"

void Clothes::SetDefault() {
    if (auto* look = clothDefault.get()) look->SetEnabled(true);
    if (auto* look = clothStack.get()) look->SetEnabled(false);
}

void Clothes::SetStack() {
    if (auto* look = clothDefault.get()) look->SetEnabled(false);
    if (auto* look = clothStack.get()) look->SetEnabled(true);
}

void Clothes::Declare(platform::Declaration<Clothes>& d) {
    d.Inherit<StackableObject>();
    d.Field("clothDefault", &Clothes::clothDefault).Field("clothStack", &Clothes::clothStack);
    d.Operation("SetDefault", &Clothes::SetDefault).Operation("SetStack", &Clothes::SetStack);
}
