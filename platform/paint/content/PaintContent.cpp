/*
 * Registers the paint components under the strings that scene files refer to them by, so changing
 * a string here breaks scenes that use the old one.
 */
#include "platform/paint/content/PaintContent.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/paint/ChannelCounter.h"
#include "platform/paint/PaintBrush.h"
#include "platform/paint/PaintableTexture.h"
#include "platform/render/Mesh.h"

namespace platform {

void RegisterPaintContent() {
    ComponentRegistry::Register<PaintableTexture>("PaintableTexture");
    ComponentRegistry::Register<ChannelCounter>("ChannelCounter");
    ComponentRegistry::Register<PaintBrush>("PaintBrush");
}

}  // namespace platform
