/*
 * Registers objects a player can hover and use, and answers nearest-object queries about them.
 * Awake enters an object in both static lists, SetActive moves it in and out of the active one,
 * and OnDestroy takes it out of both. Apart from the uid lookup, the queries share one scan that
 * takes a filter and a distance measure; the pointer query feeds it its own candidates instead of
 * the active list. Use chooses between a merge action, an automatic action and the action
 * selector.
 */
#include "tillora/world/selectable/Selectable.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/MeshRendererCopy.h"
#include "tillora/core/actions/ActionRules.h"
#include "tillora/core/actions/MAction.h"
#include "tillora/core/data/ItemData.h"
#include "tillora/core/ids/UniqueID.h"
#include "tillora/core/seams/ActionSelectorServices.h"
#include "tillora/core/seams/CameraServices.h"
#include "tillora/core/seams/ItemEffectServices.h"
#include "tillora/core/seams/PlayerInterfaceServices.h"
#include "tillora/core/seams/PointerServices.h"
#include "tillora/world/destruct/Destructible.h"

namespace Tillora {

using platform::Vector3;

// Both lists hold raw pointers and own nothing; an entry is valid only because OnDestroy removes
// it.
std::vector<Selectable*> Selectable::selectable_list;
std::vector<Selectable*> Selectable::active_list;

namespace {

// For these two types distance is measured to the colliders instead of to the object's position.
bool IsBoundType(SelectableType type) {
    return type == SelectableType::InteractBound || type == SelectableType::InteractSurface;
}

bool IsLive(const Selectable& s) { return s.enabled() && s.gameObject().activeInHierarchy(); }

// One pass: a candidate wins when its measure is strictly below the bound, which starts at range.
template <class Filter, class Measure>
Selectable* Nearest(const std::vector<Selectable*>& set, float range, Filter filter, Measure measure) {
    Selectable* best = nullptr;
    // The bound shrinks with each win. With range 5 and candidates at 4, 4 and 3, the first 4
    // wins, the second is not strictly nearer, and the 3 replaces it. A candidate at exactly 5 is
    // never chosen, and null comes back when nothing qualifies.
    float bound = range;
    for (Selectable* s : set) {
        if (!filter(*s)) continue;
        const float d = measure(*s);
        if (d < bound) {
            bound = d;
            best = s;
        }
    }
    return best;
}

// To the closest point for the bound types, else to the position; plus the handicap of a surface.
float InteractDistance(const Selectable& s, const Vector3& pos, float surface_handicap) {
    const Vector3 point = IsBoundType(s.type) ? s.GetClosestPoint(pos) : s.GetPosition();
    // The handicap makes a surface lose to objects slightly farther away. With a handicap of 2, a
    // surface at distance 3 measures 5 and loses to an object at 4. It also shortens the surface's
    // reach: under a range of 5 it has to be nearer than 3.
    const float handicap = s.type == SelectableType::InteractSurface ? surface_handicap : 0.f;
    return Vector3::Distance(point, pos) + handicap;
}

}  // namespace

void Selectable::Declare(platform::Declaration<Selectable>& d) {
    d.Field("type", &Selectable::type)
        .Field("use_range", &Selectable::use_range)
        .Field("actions", &Selectable::actions)
        .Field("groups", &Selectable::groups)
        .Field("active_range", &Selectable::active_range)
        .Field("always_run_scripts", &Selectable::always_run_scripts)
        .Field("generate_outline", &Selectable::generate_outline)
        .Field("dont_optimize", &Selectable::dont_optimize)
        .Field("onSelect", &Selectable::onSelect)
        .Field("onDestroy", &Selectable::onDestroy)
        .Operation("Select", &Selectable::Select);
}

// ---- lifecycle

void Selectable::Awake() {
    // The component lists are emptied before filling, so a repeated Awake rebuilds them instead of
    // appending duplicates.
    colliders.clear();
    for (platform::Collider* c : GetComponentsInChildren<platform::Collider>(true)) colliders.emplace_back(c);
    // The flag keeps the object from being registered twice and tells OnDestroy that there is
    // something to remove.
    if (!registered) {
        selectable_list.push_back(this);
        Selectables().Add(*this);
        AddActive(*this);
        registered = true;
    }
    is_active = true;
    scripts.clear();
    for (platform::Behaviour* b : GetComponents<platform::Behaviour>()) scripts.emplace_back(b);
    // AddGroup, RemoveGroup and HasGroup work on this copy, so run-time changes leave the authored
    // groups untouched.
    active_groups = groups;
}

void Selectable::Start() {
    if (generate_outline && outline_material) GenerateOutline();
    // The merge hint is drawn by the interface, which reads the selected item.
    if (ItemEffectServices* effects = ItemEffects(); effects && !groups.empty()) effects->AddMergeHint(*this);
}

void Selectable::Update() {
    // The outline is switched before the pointer is tested, so it follows the hover result of the
    // previous update.
    if (platform::SceneObject* o = outline.get()) {
        if (o->activeSelf() != is_hovered) o->SetActive(is_hovered);
    }
    PointerServices* pointer = Pointer();
    // Without a pointer service nothing counts as hovered.
    is_hovered = pointer && pointer->IsInRaycast(*this);
}

void Selectable::OnDestroy() {
    // An object that never registered, or has already been removed, has nothing to undo.
    if (!registered) return;
    registered = false;
    std::erase(selectable_list, this);
    RemoveActive(*this);
    Selectables().Remove(*this);
}

void Selectable::AddActive(Selectable& select) {
    // The search keeps each object in the list once, however often it is activated.
    if (std::find(active_list.begin(), active_list.end(), &select) == active_list.end()) active_list.push_back(&select);
}

void Selectable::RemoveActive(const Selectable& select) { std::erase(active_list, &select); }

// Each outline object holds only a mesh and the outline material: copying the renderer's whole
// object would run its components' creation hooks (a second registry entry), keep its colliders
// live and copy child renderers twice.
void Selectable::GenerateOutline() {
    for (platform::MeshRenderer* renderer : GetComponentsInChildren<platform::MeshRenderer>(true)) {
        platform::SceneObject& copy = platform::MeshRendererCopy::Make(*renderer, "OutlineMesh", outline_material);
        // The first copy becomes the root and later copies hang under it, so a single SetActive on
        // the root shows or hides the whole outline. If an outline is already set, every copy goes
        // under that one.
        if (!outline) {
            outline = &copy;
            copy.transform().SetParent(&transform(), true);
        } else {
            copy.transform().SetParent(&outline->transform(), true);
        }
    }
    if (outline) outline->SetActive(is_hovered);
}

// ---- use

void Selectable::Use(PlayerCharacterServices& character, const Vector3& pos) {
    if (!enabled()) return;
    const int player_id = ActionRules::PlayerIdOf(character);
    std::optional<PlayerInterfaceServices::Slot> slot;
    const MAction* merge = nullptr;
    if (PlayerInterfaceServices* ui = PlayerInterfaces().Get(player_id)) {
        slot = ui->SelectedSlot();
        // The merge action stays null unless a slot with an item is selected, which is why the
        // slot can be dereferenced below once merge is set.
        if (slot && slot->item) merge = slot->item->FindMergeAction(this);
    }
    const AAction* automatic = FindAutoAction(character);

    // A merge action that fails its test does not end the interaction: the automatic action is
    // tried next, then the selector. With no actions at all, only onUse runs.
    if (merge && merge->CanDoAction(character, *slot, this)) {
        merge->DoAction(character, *slot, *this);
        // The interface is looked up again, so the pointer obtained before the action ran is not
        // relied on.
        if (PlayerInterfaceServices* ui = PlayerInterfaces().Get(player_id)) ui->CancelSelection();
    } else if (automatic && automatic->CanDoAction(character, *this)) {
        automatic->DoAction(character, *this);
    } else if (!actions.empty()) {
        if (ActionSelectorServices* selector = ActionSelectors().Get(player_id)) selector->Show(gameObject(), pos);
    }
    onUse.Invoke(character);
}

const AAction* Selectable::FindAutoAction(PlayerCharacterServices& character) {
    for (const AssetRef<SAction>& action : actions) {
        // The cast yields null for empty entries and for actions that are not automatic, so both
        // are skipped. Among those that pass their test, list order decides.
        const auto* automatic = dynamic_cast<const AAction*>(action.get());
        if (automatic && automatic->CanDoAction(character, *this)) return automatic;
    }
    return nullptr;
}

// ---- switches

void Selectable::SetActive(bool visible, bool turn_off_gameobject) {
    if (visible == is_active) return;
    // Only switching off is refused; the call that switches an object on still goes through.
    if (!visible && dont_optimize) return;
    if (turn_off_gameobject) {
        // With always_run_scripts the object itself stays on, and only this component is switched
        // by the next line.
        if (!always_run_scripts) gameObject().SetActive(visible);
        SetEnabled(visible);
        // Cleared here so that an object being switched off does not stay marked as hovered;
        // Update works the flag out again.
        is_hovered = false;
        is_active = visible;
    } else {
        SetEnabled(visible);
        is_hovered = false;
        is_active = visible;
        if (!always_run_scripts) {
            // The list was gathered in Awake, so behaviours added to the object afterwards are not
            // switched here.
            for (const auto& script : scripts) {
                if (platform::Behaviour* b = script.get()) b->SetEnabled(visible);
            }
            // With its scripts asleep nothing steers the body: it would slide on at its last speed.
            if (platform::Rigidbody* body = GetComponent<platform::Rigidbody>(); body && !visible)
                body->SetVelocity(platform::Vector3::zero);
        }
    }
    // This changes the active list, so SetActive must not be called from inside a loop over
    // GetAllActive(); collect the objects first.
    if (visible) {
        AddActive(*this);
    } else {
        RemoveActive(*this);
    }
}

void Selectable::Destroy(float delay) {
    // The listeners run first: once the destruction is asked, handles to the object and its
    // components read empty, and they still need the object's uid and definition.
    if (!destroy_asked) {
        // Set before the listeners run, so a listener that calls Destroy again does not fire the
        // event a second time.
        destroy_asked = true;
        onDestroy.Invoke();
    }
    // Reached on every call, so a repeated Destroy passes its own delay to the world as well.
    world().Destroy(gameObject(), delay);
}

// ---- groups

void Selectable::AddGroup(const AssetRef<GroupData>& group) {
    if (!HasGroup(group.get())) active_groups.push_back(group);
}

void Selectable::RemoveGroup(const GroupData* group) {
    std::erase_if(active_groups, [group](const AssetRef<GroupData>& g) { return g.get() == group; });
}

bool Selectable::HasGroup(const GroupData* group) const {
    // Groups match by the identity of their definition, not by content, and a null group matches
    // nothing.
    return group && std::any_of(active_groups.begin(), active_groups.end(),
                                [group](const AssetRef<GroupData>& g) { return g.get() == group; });
}

bool Selectable::HasGroup(const std::vector<AssetRef<GroupData>>& mgroups) const {
    return std::any_of(mgroups.begin(), mgroups.end(), [this](const AssetRef<GroupData>& g) { return HasGroup(g.get()); });
}

// ---- places

bool Selectable::IsInUseRange(const PlayerCharacterServices& character) const {
    const Vector3 from = character.Position();
    // The limit is inclusive, unlike in the nearest queries: a use_range of 2 and an interact
    // range of 1 still accept a distance of exactly 3.
    return Vector3::Distance(from, GetClosestInteractPoint(from)) <= GetUseRange(character);
}

float Selectable::GetUseRange(const PlayerCharacterServices& character) const {
    return use_range + character.InteractRange();
}

Vector3 Selectable::GetClosestPoint(const Vector3& pos) const {
    // The object's position is the first candidate, so an object without usable colliders still
    // gives a point, and the result is never farther away than that position.
    Vector3 best = GetPosition();
    float best_dist = Vector3::Distance(best, pos);
    for (const auto& ref : colliders) {
        const platform::Collider* c = ref.get();
        // A collider out of the physics world (disabled, as on a dead object) has no box.
        if (!c || !c->inPhysicsWorld()) continue;
        const Vector3 point = c->ClosestPointOnBounds(pos);
        const float d = Vector3::Distance(point, pos);
        if (d < best_dist) {
            best_dist = d;
            best = point;
        }
    }
    return best;
}

Vector3 Selectable::GetClosestInteractPoint(const Vector3& pos) const {
    return IsBoundType(type) ? GetClosestPoint(pos) : GetPosition();
}

Vector3 Selectable::GetClosestInteractPoint(const Vector3& pos, const Vector3& click_pos) const {
    // A surface is used where it was clicked, so the click point is returned as it is, without a
    // check against the colliders.
    if (type == SelectableType::InteractSurface) return click_pos;
    if (type == SelectableType::InteractBound) return GetClosestPoint(pos);
    return GetPosition();
}

bool Selectable::IsNearCamera(float distance) const {
    CameraServices* camera = GameCamera();
    // Without a camera nothing counts as near.
    if (!camera) return false;
    return Vector3::Distance(GetPosition(), camera->GetTargetPosOffsetFace(0)) < distance;
}

// ---- states

bool Selectable::CanBeClicked() const { return is_active && enabled() && !dead && type != SelectableType::CantSelect; }

bool Selectable::CanBeInteracted() const {
    // Stricter than CanBeClicked: a CantInteract object can still be clicked, and one whose
    // destruction has been asked is refused here even while its delay runs.
    return is_active && enabled() && !dead && !destroy_asked && type != SelectableType::CantInteract &&
           type != SelectableType::CantSelect;
}

bool Selectable::CanAutoInteract() const {
    // There must also be something to trigger: a listener or bound call on onUse, or at least one
    // action.
    return CanBeInteracted() && (onUse.ListenerCount() + onUse.BoundCallCount() > 0 || !actions.empty());
}

Vector3 Selectable::GetPosition() const { return transform().position(); }

Destructible* Selectable::GetDestructible() const { return GetComponent<Destructible>(); }

std::string Selectable::GetUID() const {
    const UniqueID* id = GetComponent<UniqueID>();
    return id ? id->unique_id : std::string();
}

// ---- queries

Selectable* Selectable::GetNearest(const Vector3& pos, float range) {
    // Measures to the object's position whatever its type, so a large object counts by its origin
    // and not by its nearest side.
    return Nearest(active_list, range, IsLive, [&pos](const Selectable& s) { return Vector3::Distance(s.GetPosition(), pos); });
}

Selectable* Selectable::GetNearestHover(const Vector3& pos, float range) {
    return Nearest(
        active_list, range, [](const Selectable& s) { return IsLive(s) && s.is_hovered; },
        [&pos](const Selectable& s) { return Vector3::Distance(s.GetPosition(), pos); });
}

Selectable* Selectable::GetNearestAutoInteract(const Vector3& pos, float range) {
    return Nearest(
        active_list, range,
        [](const Selectable& s) {
            return IsLive(s) && s.is_active && s.type != SelectableType::CantInteract &&
                   s.type != SelectableType::CantSelect &&
                   (s.onUse.ListenerCount() + s.onUse.BoundCallCount() > 0 || !s.actions.empty());
        },
        [&pos](const Selectable& s) { return InteractDistance(s, pos, 2.0f); });
}

Selectable* Selectable::GetNearestGroup(const GroupData* group, const Vector3& pos, float range) {
    return Nearest(
        active_list, range, [group](const Selectable& s) { return IsLive(s) && s.HasGroup(group); },
        [&pos](const Selectable& s) { return InteractDistance(s, pos, 1.0f); });
}

Selectable* Selectable::GetNearestGroup(const std::vector<AssetRef<GroupData>>& mgroups, const Vector3& pos, float range) {
    return Nearest(
        active_list, range, [&mgroups](const Selectable& s) { return IsLive(s) && s.HasGroup(mgroups); },
        [&pos](const Selectable& s) { return InteractDistance(s, pos, 1.0f); });
}

Selectable* Selectable::GetNearestRaycast(float range) {
    PointerServices* pointer = Pointer();
    if (!pointer) return nullptr;
    std::vector<Selectable*> under;
    for (SelectableServices* s : pointer->RaycastList()) {
        // The pointer's list holds the service interface; entries that are not of this class are
        // left out.
        if (auto* select = dynamic_cast<Selectable*>(s)) under.push_back(select);
    }
    const Vector3 origin = pointer->RayOrigin();
    return Nearest(
        under, range, [](const Selectable&) { return true; },
        [&origin](const Selectable& s) { return Vector3::Distance(s.GetPosition(), origin); });
}

Selectable* Selectable::GetByUID(const std::string& uid) {
    // Objects without a UniqueID report an empty uid, so an empty search would otherwise match the
    // first of them.
    if (uid.empty()) return nullptr;
    auto it = std::find_if(active_list.begin(), active_list.end(), [&uid](const Selectable* s) { return s->GetUID() == uid; });
    return it == active_list.end() ? nullptr : *it;
}

}  // namespace Tillora
