/*
 * Combines the settings of canvas groups by walking from an object up through its parents: alphas
 * are multiplied, and a flag holds only if it holds in each group visited. With no enabled group
 * the answers are 1 and true.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/core/SceneObject.h"

namespace platform {

namespace {

// Calls fn for each enabled group from the object upward, stopping after a group that
// ignores its parents.
template <class F>
void ForEachGroup(const SceneObject& object, F&& fn) {
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        bool stop = false;
        for (CanvasGroup* g : t->gameObject().GetComponents<CanvasGroup>()) {
            // A disabled group neither contributes nor ends the walk, even if it ignores its
            // parents.
            if (!g->enabled()) continue;
            fn(*g);
            // Only noted here, so the other groups on the same object still count before the walk
            // ends.
            stop = stop || g->ignoreParentGroups;
        }
        if (stop) return;
    }
}

}  // namespace

float CanvasGroup::AlphaAt(const SceneObject& object) {
    float a = 1.0f;
    ForEachGroup(object, [&](const CanvasGroup& g) { a *= g.alpha; });
    return a;
}

bool CanvasGroup::InteractableAt(const SceneObject& object) {
    bool result = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { result = result && g.interactable; });
    return result;
}

bool CanvasGroup::BlocksRaycastsAt(const SceneObject& object) {
    bool result = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { result = result && g.blocksRaycasts; });
    return result;
}

}  // namespace platform
