#pragma once
#include "platform/content/Declaration.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace Talemoot {

// The narrative canvas: the one the loader makes when a scene holds none. It sees the game
// through the main camera.
class TheUI : public platform::Behaviour {
public:
    platform::Ref<platform::Canvas> canvas;        // on its object, taken at creation
    platform::Ref<platform::RectTransform> rect;   // on its object, taken at creation

    static void Declare(platform::Declaration<TheUI>&) {}

    static TheUI* Get();

    void Awake() override;
    void Start() override;

private:
    static platform::Ref<TheUI> _instance;
};

}  // namespace Talemoot
