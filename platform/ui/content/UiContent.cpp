/*
 * Binds the names used in scene files to the UI component types through ComponentRegistry.
 */
#include "platform/ui/content/UiContent.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEventSource.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace platform {

// Scenes refer to these strings, not to the C++ types, so renaming a class must leave its string
// unchanged or existing scenes no longer match. A new element class needs its own line here.
void RegisterUiContent() {
    ComponentRegistry::Register<Canvas>("Canvas");
    ComponentRegistry::Register<RectTransform>("RectTransform");
    ComponentRegistry::Register<Image>("Image");
    ComponentRegistry::Register<Text>("Text");
    ComponentRegistry::Register<Button>("Button");
    ComponentRegistry::Register<CanvasGroup>("CanvasGroup");
    ComponentRegistry::Register<GridLayoutGroup>("GridLayoutGroup");
    ComponentRegistry::Register<PointerEventSource>("PointerEventSource");
}

}  // namespace platform
