/*
 * Turns mouse and touch input into pointer events on scene objects. Each dispatch lays out the
 * canvases, raycasts the registered graphics, sorts the hits topmost first, and runs the press,
 * hover, drag and scroll steps on the first hit. State that lasts between frames is kept per
 * pointer id in PointerEventData, while canvases and graphics are held as references that are
 * purged once dead. Events go to the nearest object with an enabled handler, except enter and
 * exit, which go to a whole chain of ancestors.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <tuple>

#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandlers.h"

namespace platform {

namespace {

// The probe is a null pointer used only for its type; the cast then finds components that
// implement that interface.
bool Handles(const SceneObject& object, auto* probe) {
    using H = std::remove_pointer_t<decltype(probe)>;
    for (Component* c : object.components()) {
        if (c->isActiveAndEnabled() && dynamic_cast<H*>(c)) return true;
    }
    return false;
}

// The object itself or its nearest ancestor with an enabled handler of kind H.
template <class H>
SceneObject* GetEventHandler(SceneObject* start) {
    for (Transform* t = start ? &start->transform() : nullptr; t; t = t->parent()) {
        if (Handles(t->gameObject(), static_cast<H*>(nullptr))) return &t->gameObject();
    }
    return nullptr;
}

// Calls fn on every enabled handler of kind H on the object; answers whether there was one.
template <class H, class F>
bool Execute(World& world, SceneObject* target, PointerEventData& data, const char* what, F&& fn) {
    if (!target || target->destroyed() || !target->activeInHierarchy()) return false;
    // Handlers are collected before any is called, because a call may add or remove components and
    // so upset a loop over the live list.
    std::vector<std::pair<Ref<Component>, H*>> handlers;
    for (Component* c : target->components()) {
        if (!c->isActiveAndEnabled()) continue;
        if (auto* h = dynamic_cast<H*>(c)) handlers.emplace_back(Ref<Component>(c), h);
    }
    for (auto& entry : handlers) {
        const Ref<Component>& component = entry.first;
        H* handler = entry.second;  // named, not bound: Clang 14 cannot capture a structured binding
        // An earlier handler in this loop may have destroyed or disabled this one.
        if (!component || !component->isActiveAndEnabled()) continue;
        data.Reset();
        world.Guard(what, component.get(), [&] { fn(*handler, data); });
    }
    return !handlers.empty();
}

// Only the nearest object with a handler gets the event; it does not go on to further ancestors.
// That object is returned, or null if there is none.
template <class H, class F>
SceneObject* ExecuteHierarchy(World& world, SceneObject* start, PointerEventData& data, const char* what, F&& fn) {
    SceneObject* target = GetEventHandler<H>(start);
    Execute<H>(world, target, data, what, std::forward<F>(fn));
    return target;
}

// An object counts as its own ancestor, so if a lies above b the answer is a. The answer is null
// when either is null or they share no ancestor.
SceneObject* FindCommonRoot(SceneObject* a, SceneObject* b) {
    if (!a || !b) return nullptr;
    for (Transform* x = &a->transform(); x; x = x->parent()) {
        for (Transform* y = &b->transform(); y; y = y->parent()) {
            if (x == y) return &x->gameObject();
        }
    }
    return nullptr;
}

// Sibling indices from the root canvas's object down to the object.
std::vector<int> HierarchyPath(const Transform& t, const Transform& root) {
    std::vector<int> path;
    // The indices are gathered from the object upward and then reversed: the first child of the
    // root's third child gives {2, 0}, and the root itself an empty path.
    for (const Transform* x = &t; x && x != &root; x = x->parent()) path.push_back(x->GetSiblingIndex());
    std::reverse(path.begin(), path.end());
    return path;
}

// Holds the sort values of one hit, gathered once so that sorting does not have to walk the
// hierarchy again.
struct Hit {
    RaycastResult result;
    bool overlay = false;
    float cameraDepth = 0;
    const Canvas* root = nullptr;
    float rootDistance = 0;
    unsigned long long rootOrder = 0;
    std::vector<int> path;
};

// Topmost first. Every criterion is a value of one hit alone, so this is a strict weak order.
bool Above(const Hit& a, const Hit& b) {
    if (a.overlay != b.overlay) return a.overlay;
    if (a.cameraDepth != b.cameraDepth) return a.cameraDepth > b.cameraDepth;
    if (a.result.sortingOrder != b.result.sortingOrder) return a.result.sortingOrder > b.result.sortingOrder;
    // Paths can be compared only under the same root. Between roots the one nearer its camera
    // wins, then the one registered later.
    if (a.root != b.root) {
        if (a.rootDistance != b.rootDistance) return a.rootDistance < b.rootDistance;
        return a.rootOrder > b.rootOrder;
    }
    // The comparison is lexicographic: {2, 0} beats {2}, so a child lies over its parent, and {3}
    // beats {2, 5}.
    return a.path > b.path;  // later in the hierarchy draws over earlier
}

void PurgeDead(auto& list) {
    std::erase_if(list, [](const auto& ref) { return !ref; });
}

}  // namespace

EventSystem& EventSystem::current() { return World::Current().GetSystem<EventSystem>(); }

void EventSystem::Register(Canvas& canvas) {
    for (auto& c : canvases_) {
        if (c.get() == &canvas) return;
    }
    // The number is given on each new registration, so a canvas that is disabled and enabled again
    // moves ahead of others it ties with. Graphics draw from the same counter.
    canvas.registrationOrder_ = ++nextRegistration_;
    canvases_.emplace_back(&canvas);
}

void EventSystem::Unregister(Canvas& canvas) {
    std::erase_if(canvases_, [&](const Ref<Canvas>& c) { return !c || c.get() == &canvas; });
}

void EventSystem::Register(Graphic& graphic) {
    for (auto& g : graphics_) {
        if (g.get() == &graphic) return;
    }
    graphic.registrationOrder_ = ++nextRegistration_;
    graphics_.emplace_back(&graphic);
}

void EventSystem::Unregister(Graphic& graphic) {
    std::erase_if(graphics_, [&](const Ref<Graphic>& g) { return !g || g.get() == &graphic; });
}

void EventSystem::ComponentRemoved(Component& component) {
    if (auto* c = dynamic_cast<Canvas*>(&component)) Unregister(*c);
    if (auto* g = dynamic_cast<Graphic*>(&component)) Unregister(*g);
}

void EventSystem::UpdateCanvases() {
    PurgeDead(canvases_);
    // Layout runs on a copy, so a canvas registered or removed meanwhile does not disturb the
    // loop.
    auto snapshot = canvases_;
    for (auto& c : snapshot) {
        if (c && c->isRootCanvas()) world_->Guard("canvas layout", c.get(), [&] { c->UpdateLayout(); });
    }
}

// Lays out the canvases first, so it can be called at any time; the other overload relies on its
// caller for that.
std::vector<RaycastResult> EventSystem::RaycastAll(const Vector2& screenPosition) {
    UpdateCanvases();
    PointerEventData data;
    data.position = screenPosition;
    std::vector<RaycastResult> results;
    RaycastAll(data, results);
    return results;
}

void EventSystem::RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) {
    results.clear();
    PurgeDead(graphics_);
    const Vector2 point = eventData.position;
    std::vector<Hit> hits;
    for (auto& ref : graphics_) {
        Graphic* g = ref.get();
        if (!g || !g->raycastTarget || !g->isActiveAndEnabled()) continue;
        Canvas* canvas = g->canvas();
        if (!canvas || !canvas->isActiveAndEnabled() || !canvas->receivesPointerEvents) continue;
        const Canvas& root = canvas->rootCanvas();
        if (!root.enabled()) continue;
        Camera* cam = canvas->eventCamera();
        // A canvas with a camera can be hit only inside that camera's part of the screen; one
        // without a camera skips this test.
        if (cam && !cam->pixelRect().Contains(point)) continue;
        Hit hit;
        if (!g->Raycast(point, cam, &hit.result.worldPosition, &hit.result.distance)) continue;
        const Canvas& sorting = canvas->sortingCanvas();
        hit.result.gameObject = &g->gameObject();
        hit.result.graphic = g;
        // This is the canvas that decides the sorting, which may be an ancestor of the graphic's
        // own canvas.
        hit.result.canvas = const_cast<Canvas*>(&sorting);
        hit.result.screenPosition = point;
        hit.result.sortingOrder = sorting.sortingOrder;
        hit.overlay = canvas->isOverlay();
        hit.cameraDepth = cam ? cam->depth : 0;
        hit.root = &root;
        hit.rootDistance = cam ? Vector3::Distance(cam->transform().position(), root.transform().position()) : 0;
        hit.rootOrder = root.registrationOrder();
        hit.path = HierarchyPath(g->transform(), root.transform());
        hits.push_back(std::move(hit));
    }
    // Stability matters for full ties, such as two graphics on one object: they keep their
    // registration order.
    std::stable_sort(hits.begin(), hits.end(), Above);
    results.reserve(hits.size());
    for (auto& h : hits) {
        h.result.index = static_cast<int>(results.size());
        results.push_back(h.result);
    }
}

PointerEventData& EventSystem::Pointer(int id) {
    // Mouse buttons use ids -1, -2 and -3, and touches use their finger id. Callers keep the
    // returned reference while other entries are added, so the container must not move its
    // elements.
    auto [it, created] = pointers_.try_emplace(id);
    if (created) {
        it->second.pointerId = id;
        if (id == -2) it->second.button = PointerEventData::InputButton::Right;
        if (id == -3) it->second.button = PointerEventData::InputButton::Middle;
    }
    return it->second;
}

const PointerEventData* EventSystem::GetPointer(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : &it->second;
}

bool EventSystem::IsPointerOverGameObject() const {
    // In touch mode this asks about the first finger in the latest touch list, otherwise about the
    // left mouse pointer.
    return IsPointerOverGameObject(touchMode_ ? primaryTouchId_ : -1);
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    const PointerEventData* p = GetPointer(pointerId);
    return p && static_cast<bool>(p->pointerEnter);
}

void EventSystem::DispatchPointer(World&) {
    UpdateCanvases();
    // Layout has already run, so turning pointer events off does not stop the canvases from
    // updating.
    if (!sendPointerEvents) return;
    InputSystem& input = world_->GetSystem<InputSystem>();
    if (!input.touches().empty()) {
        // Any touch takes over the whole dispatch, and the mouse must then show activity again
        // before it is processed.
        touchMode_ = true;
        mouseInUse_ = false;
        primaryTouchId_ = input.touches().front().fingerId;
        ProcessTouches(input);
        return;
    }
    touchMode_ = false;
    if (!mouseInUse_) {
        // Not until the mouse is used, so a lifted finger leaves no hover behind.
        mouseInUse_ = input.pointerMotion() != Vector2::zero || input.scrollDelta() != Vector2::zero;
        for (int b = 0; b < 3; ++b) mouseInUse_ = mouseInUse_ || input.GetMouseButton(b);
    }
    if (mouseInUse_) ProcessMouse(input);
}

void EventSystem::Refresh(PointerEventData& data, const Vector2& position, const Vector2& delta) {
    data.position = position;
    data.delta = delta;
    // The hit list is a shared buffer that the next refresh overwrites; only the front hit is
    // copied into the pointer.
    RaycastAll(data, scratch_);
    data.pointerCurrentRaycast = scratch_.empty() ? RaycastResult{} : scratch_.front();
}

void EventSystem::ProcessMouse(InputSystem& input) {
    const Vector2 position = input.pointerPosition();
    const bool fresh = !pointers_.contains(-1);
    PointerEventData& left = Pointer(-1);
    // Must be taken before Refresh stores the new position. A new pointer has no earlier position,
    // so its first delta is zero.
    Vector2 delta = fresh ? Vector2::zero : position - left.position;
    left.scrollDelta = input.scrollDelta();
    Refresh(left, position, delta);
    // The right and middle pointers copy the left one's raycast and hover instead of casting
    // again; enter and exit events are sent for the left pointer alone.
    for (int id : {-2, -3}) {
        PointerEventData& other = Pointer(id);
        other.position = position;
        other.delta = delta;
        other.scrollDelta = left.scrollDelta;
        other.pointerCurrentRaycast = left.pointerCurrentRaycast;
        other.pointerEnter = left.pointerEnter;
    }
    ProcessPress(left, input.GetMouseButtonDown(0), input.GetMouseButtonUp(0), false);
    HandlePointerExitAndEnter(left, left.pointerCurrentRaycast.gameObject.get());
    ProcessDrag(left);
    for (int b : {1, 2}) {
        // Button 1 maps to id -2 and button 2 to id -3.
        PointerEventData& other = Pointer(-1 - b);
        ProcessPress(other, input.GetMouseButtonDown(b), input.GetMouseButtonUp(b), false);
        ProcessDrag(other);
    }
    if (left.scrollDelta != Vector2::zero) {
        ExecuteHierarchy<IScrollHandler>(*world_, left.pointerCurrentRaycast.gameObject.get(), left, "OnScroll",
                                         [](IScrollHandler& h, PointerEventData& e) { h.OnScroll(e); });
    }
}

void EventSystem::ProcessTouches(InputSystem& input) {
    // A copy, so the loop does not depend on the input system's list while handlers run.
    const std::vector<Touch> touches = input.touches();
    for (const Touch& touch : touches) {
        const bool pressed = touch.phase == TouchPhase::Began;
        const bool released = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
        // A finger id may be used again by a new touch, which must not inherit the old press, drag
        // or hover state.
        if (pressed) pointers_.erase(touch.fingerId);
        PointerEventData& data = Pointer(touch.fingerId);
        Refresh(data, touch.position, pressed ? Vector2::zero : touch.deltaPosition);
        ProcessPress(data, pressed, released, true);
        if (released) {
            pointers_.erase(touch.fingerId);
            continue;
        }
        HandlePointerExitAndEnter(data, data.pointerCurrentRaycast.gameObject.get());
        ProcessDrag(data);
    }
}

void EventSystem::ProcessPress(PointerEventData& data, bool pressed, bool released, bool isTouch) {
    World& w = *world_;
    SceneObject* over = data.pointerCurrentRaycast.gameObject.get();
    // Press comes before release, so a button that goes down and up within one frame still gets
    // both events and can click.
    if (pressed) {
        data.eligibleForClick = true;
        data.delta = Vector2::zero;
        data.dragging = false;
        data.useDragThreshold = true;
        data.pressPosition = data.position;
        data.pointerPressRaycast = data.pointerCurrentRaycast;
        // A finger has no hover before it lands, so the enter events are sent here, ahead of the
        // down event.
        if (isTouch && data.pointerEnter.get() != over) HandlePointerExitAndEnter(data, over);

        // The press goes to the nearest down handler, else the nearest click handler; the
        // click count is known before the down handlers run.
        SceneObject* downTarget = GetEventHandler<IPointerDownHandler>(over);
        SceneObject* taken = downTarget ? downTarget : GetEventHandler<IPointerClickHandler>(over);
        const float now = static_cast<float>(w.clock().unscaledTime);
        Ref<SceneObject>& last = lastPress_[data.pointerId];
        // The count rises only on the same target and within the limit of data.clickTime. With a
        // limit of 0.3, times 5.0, 5.2 and 5.6 give counts 1, 2 and 1.
        if (taken && last.get() == taken && now - data.clickTime < doubleClickSeconds) {
            ++data.clickCount;
        } else {
            data.clickCount = 1;
        }
        last = taken;
        data.clickTime = now;
        Execute<IPointerDownHandler>(w, downTarget, data, "OnPointerDown",
                                     [](IPointerDownHandler& h, PointerEventData& e) { h.OnPointerDown(e); });
        // Set after the down handlers have run, so during OnPointerDown these fields do not yet
        // describe the new press.
        data.pointerPress = taken;
        data.rawPointerPress = over;
        data.pointerDrag = GetEventHandler<IDragHandler>(over);
    }
    if (released) {
        Execute<IPointerUpHandler>(w, data.pointerPress.get(), data, "OnPointerUp",
                                   [](IPointerUpHandler& h, PointerEventData& e) { h.OnPointerUp(e); });
        // Press and release may hit different graphics: pressing a button's icon and releasing on
        // its label both resolve to the button, so it is clicked.
        SceneObject* clickTarget = GetEventHandler<IPointerClickHandler>(over);
        if (data.pointerPress && data.pointerPress.get() == clickTarget && data.eligibleForClick) {
            Execute<IPointerClickHandler>(w, clickTarget, data, "OnPointerClick",
                                          [](IPointerClickHandler& h, PointerEventData& e) { h.OnPointerClick(e); });
        }
        // Kept in a local because the end-drag step follows the drop, which goes to whatever lies
        // under the pointer.
        const bool wasDragging = data.pointerDrag && data.dragging;
        if (wasDragging) {
            ExecuteHierarchy<IDropHandler>(w, over, data, "OnDrop",
                                           [](IDropHandler& h, PointerEventData& e) { h.OnDrop(e); });
        }
        data.eligibleForClick = false;
        data.pointerPress = nullptr;
        data.rawPointerPress = nullptr;
        if (wasDragging) {
            Execute<IEndDragHandler>(w, data.pointerDrag.get(), data, "OnEndDrag",
                                     [](IEndDragHandler& h, PointerEventData& e) { h.OnEndDrag(e); });
        }
        data.dragging = false;
        data.pointerDrag = nullptr;
        // A lifted finger leaves everything it had entered, while the mouse goes on hovering after
        // a release.
        if (isTouch) HandlePointerExitAndEnter(data, nullptr);
    }
}

void EventSystem::ProcessDrag(PointerEventData& data) {
    if (!data.pointerDrag || !data.IsPointerMoving()) return;
    World& w = *world_;
    if (!data.dragging) {
        // Squared lengths avoid a square root: with a threshold of 10, a move of (6, 8) gives 100
        // and just starts the drag. A down handler can clear useDragThreshold to start on the
        // first movement.
        float moved = (data.position - data.pressPosition).sqrMagnitude();
        if (!data.useDragThreshold || moved >= pixelDragThreshold * pixelDragThreshold) {
            Execute<IBeginDragHandler>(w, data.pointerDrag.get(), data, "OnBeginDrag",
                                       [](IBeginDragHandler& h, PointerEventData& e) { h.OnBeginDrag(e); });
            data.dragging = true;
        }
    }
    if (!data.dragging) return;
    // When one object takes both press and drag, its press survives the drag, and it gets its up
    // event on release.
    if (data.pointerPress.get() != data.pointerDrag.get()) {
        // A drag that another object handles ends the press: no click will follow.
        Execute<IPointerUpHandler>(w, data.pointerPress.get(), data, "OnPointerUp",
                                   [](IPointerUpHandler& h, PointerEventData& e) { h.OnPointerUp(e); });
        data.eligibleForClick = false;
        data.pointerPress = nullptr;
        data.rawPointerPress = nullptr;
    }
    Execute<IDragHandler>(w, data.pointerDrag.get(), data, "OnDrag",
                          [](IDragHandler& h, PointerEventData& e) { h.OnDrag(e); });
}

void EventSystem::HandlePointerExitAndEnter(PointerEventData& data, SceneObject* newEnter) {
    World& w = *world_;
    auto exit = [&](SceneObject* o) {
        Execute<IPointerExitHandler>(w, o, data, "OnPointerExit",
                                     [](IPointerExitHandler& h, PointerEventData& e) { h.OnPointerExit(e); });
    };
    // Also runs when the entered object is gone but a new one is hit, so the remaining hovered
    // objects get their exit events before the new chain is entered.
    if (!newEnter || !data.pointerEnter) {
        auto hovered = data.hovered;
        for (auto& h : hovered) exit(h.get());
        data.hovered.clear();
        if (!newEnter) {
            data.pointerEnter = nullptr;
            return;
        }
    }
    if (data.pointerEnter.get() == newEnter) return;

    // Moving from A/B/C to A/D exits C and then B, leaves A entered, and enters D.
    SceneObject* common = FindCommonRoot(data.pointerEnter.get(), newEnter);
    if (SceneObject* old = data.pointerEnter.get()) {
        // Up the old chain to the shared ancestor, which stays entered.
        std::vector<SceneObject*> leaving;
        for (Transform* t = &old->transform(); t; t = t->parent()) {
            if (common && &common->transform() == t) break;
            leaving.push_back(&t->gameObject());
        }
        for (SceneObject* o : leaving) {
            exit(o);
            std::erase_if(data.hovered, [o](const Ref<SceneObject>& h) { return !h || h.get() == o; });
        }
    }
    // Set before the enter handlers run, so they already see the new object here.
    data.pointerEnter = newEnter;
    std::vector<SceneObject*> entering;
    for (Transform* t = &newEnter->transform(); t && &t->gameObject() != common; t = t->parent()) {
        entering.push_back(&t->gameObject());
    }
    std::vector<Ref<SceneObject>> chain;
    for (SceneObject* o : entering) {
        Execute<IPointerEnterHandler>(w, o, data, "OnPointerEnter",
                                      [](IPointerEnterHandler& h, PointerEventData& e) { h.OnPointerEnter(e); });
        chain.emplace_back(o);
    }
    // Topmost first: the new chain, then what stays entered above it.
    chain.insert(chain.end(), data.hovered.begin(), data.hovered.end());
    // This list is what a later full exit walks, so it must hold the entire entered chain,
    // innermost object first.
    data.hovered = std::move(chain);
}

}  // namespace platform
