#pragma once
#include <map>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/WorldSystem.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RaycastResult.h"

namespace platform {

class Canvas;
class Graphic;
class InputSystem;
class SceneObject;
class World;

// Turns the pointer (mouse buttons, or fingers while any touch) into pointer events on the
// canvas elements, once per frame before the per-frame hooks:
// - the elements under the pointer are ray-cast topmost first (overlay canvases, then
//   higher sorting orders, then later in the hierarchy, then nearer the camera);
// - hover: moving from an element to another sends exit up the old chain and enter down
//   the new one, both stopping at their common ancestor, so moving onto a child sends no
//   exit to its parent;
// - a press goes to the nearest object up from the hit that has a down handler; the
//   release goes to that same object wherever the pointer is, and a click follows when the
//   pointer is released over the object that took the press;
// - drags go to the nearest drag handler once the pointer moves past the drag threshold.
// Also lays out the canvases before each dispatch.
class EventSystem : public WorldSystem {
public:
    explicit EventSystem(World& world) : world_(&world) {}

    // The current world's event system.
    static EventSystem& current();

    bool sendPointerEvents = true;
    float pixelDragThreshold = 10.0f;
    float doubleClickSeconds = 0.3f;

    void DispatchPointer(World& world) override;
    void ComponentRemoved(Component& component) override;

    // Every element under the screen point, topmost first, after laying the canvases out.
    std::vector<RaycastResult> RaycastAll(const Vector2& screenPosition);
    // The same on the canvases as they were last laid out.
    void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results);

    // Whether the pointer was over an element at the last dispatch: the mouse, or the first
    // finger while one touches.
    bool IsPointerOverGameObject() const;
    // The same for one pointer: -1 the mouse, a finger id for a touch.
    bool IsPointerOverGameObject(int pointerId) const;
    // The state of a tracked pointer (-1, -2, -3 mouse buttons; finger ids); null when not tracked.
    const PointerEventData* GetPointer(int pointerId) const;

    SceneObject* currentSelectedGameObject() const { return selected_.get(); }
    void SetSelectedGameObject(SceneObject* object) { selected_ = object; }

    // Places and lays out every root canvas.
    void UpdateCanvases();

    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);
    void Register(Graphic& graphic);
    void Unregister(Graphic& graphic);

private:
    PointerEventData& Pointer(int id);
    void ProcessMouse(InputSystem& input);
    void ProcessTouches(InputSystem& input);
    void Refresh(PointerEventData& data, const Vector2& position, const Vector2& delta);
    void ProcessPress(PointerEventData& data, bool pressed, bool released, bool isTouch);
    void ProcessDrag(PointerEventData& data);
    void HandlePointerExitAndEnter(PointerEventData& data, SceneObject* newEnter);

    World* world_;
    std::vector<Ref<Canvas>> canvases_;
    std::vector<Ref<Graphic>> graphics_;
    unsigned long long nextRegistration_ = 0;
    std::map<int, PointerEventData> pointers_;
    std::map<int, Ref<SceneObject>> lastPress_;
    bool mouseInUse_ = false;
    bool touchMode_ = false;
    int primaryTouchId_ = 0;
    Ref<SceneObject> selected_;
    std::vector<RaycastResult> scratch_;
};

}  // namespace platform
