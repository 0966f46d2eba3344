/*
 * Keeps the canvas component that woke last reachable through Get, and hands its canvas the main
 * camera at Start.
 */
#include "talemoot/display/panels/TheUI.h"

#include "platform/render/Camera.h"

namespace Talemoot {

platform::Ref<TheUI> TheUI::_instance;

TheUI* TheUI::Get() { return _instance.get(); }

void TheUI::Awake() {
    _instance = this;
    canvas = GetComponent<platform::Canvas>();
    rect = GetComponent<platform::RectTransform>();
}

void TheUI::Start() {
    if (canvas) canvas->worldCamera = platform::Camera::main();
}

}  // namespace Talemoot
