/*
 * Registers the clipper's rest pose and lift as named fields.
 */
#include "shop/tools/Tool.h"

#include "platform/content/Declaration.h"

void Tool::Declare(platform::Declaration<Tool>& d) {
    d.Field("defaultTransform", &Tool::defaultTransform).Field("offsetValue", &Tool::offsetValue);
}
