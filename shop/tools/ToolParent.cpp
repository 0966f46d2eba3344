/*
 * Registers the holder's rest position and its current tool as named fields.
 */
#include "shop/tools/ToolParent.h"

#include "platform/content/Declaration.h"
#include "shop/tools/Tool.h"

void ToolParent::Declare(platform::Declaration<ToolParent>& d) {
    d.Field("defaultTransform", &ToolParent::defaultTransform).Field("currentTool", &ToolParent::currentTool);
}
