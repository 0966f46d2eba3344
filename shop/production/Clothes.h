#pragma once
#include "platform/core/Ref.h"
#include "shop/stack/StackableObject.h"

namespace platform {
class MeshRenderer;
}

namespace platform {
template <class T>
class Declaration;
}  // namespace platform

// A garment: one look on shelves and stands, a folded look when carried.
class Clothes : public StackableObject {
public:
    platform::Ref<platform::MeshRenderer> clothDefault;  // may be missing
    platform::Ref<platform::MeshRenderer> clothStack;    // may be missing

    static void Declare(platform::Declaration<Clothes>& d);

    void SetDefault();  // shelf look
    void SetStack();    // carried look
};
