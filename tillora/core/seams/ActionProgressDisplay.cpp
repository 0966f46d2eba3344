/*
 * Keeps the one display factory and creates displays through it; finding a display searches the
 * held object instead, so no display pointer is stored here.
 */
#include "tillora/core/seams/ActionProgressDisplay.h"

#include <utility>

#include "platform/core/SceneObject.h"

namespace Tillora {

namespace {
ActionProgressFactory& Factory() {
    // Built on first use, so registering works even from another file's static initializer.
    static ActionProgressFactory factory;
    return factory;
}
}  // namespace

void SetActionProgressFactory(ActionProgressFactory factory) { Factory() = std::move(factory); }

bool HasActionProgressFactory() { return static_cast<bool>(Factory()); }

ActionProgressDisplay* CreateActionProgress(platform::SceneObject& parent) {
    return Factory() ? Factory()(parent) : nullptr;
}

ActionProgressDisplay* FindActionProgress(const platform::Ref<platform::SceneObject>& holder) {
    platform::SceneObject* object = holder.get();
    return object ? object->GetComponentInChildren<ActionProgressDisplay>(true) : nullptr;
}

}  // namespace Tillora
