#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "shop/stack/StackType.h"

namespace platform {
class Text;
}

namespace platform {
template <class T>
class Declaration;
}  // namespace platform

// The on-screen counts of carried items. Each text sits on its own parent object, which is
// shown only while its count is above 0.
class ItemPanel : public platform::Behaviour {
public:
    platform::Ref<platform::Text> woolPackText;
    platform::Ref<platform::Text> tshirtText;
    platform::Ref<platform::Text> dressText;
    platform::Ref<platform::Text> pantsText;
    platform::Ref<platform::Text> skirtText;

    static void Declare(platform::Declaration<ItemPanel>& d);

    // Grass and Sheep have no count and do nothing.
    void SetText(StackType stackType, int value);
    void SetPantsStackCount(int value);
    void SetTshirtStackCount(int value);
    void SetDressStackCount(int value);
    void SetSkirtStackCount(int value);
    void SetWoolPackStackCount(int value);

private:
    static void Show(const platform::Ref<platform::Text>& text, int value);
};
