/*
 * Converts between local and world poses along a parent chain and keeps parent and child links in
 * step. The pose is stored as local values, so a world read recurses up to the root, while a world
 * write is first turned into the parent's space and then goes through the local setters. Those
 * setters and SetParent call Touch, which stamps the transform from a counter shared by all
 * transforms; a reader compares stamps to learn whether a cached pose is stale.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include "platform/core/SceneObject.h"

namespace platform {

namespace {
unsigned long long g_stampCounter = 0;

// An axis with zero scale gives 0 instead of infinity or NaN: (6, 4, 2) divided by (2, 0, 1) is
// (3, 0, 2).
Vector3 DivideSafe(const Vector3& v, const Vector3& s) {
    auto div = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
    return Vector3(div(v.x, s.x), div(v.y, s.y), div(v.z, s.z));
}
}  // namespace

void Transform::Touch() {
    stamp_ = ++g_stampCounter;
}

unsigned long long Transform::latestChangeStamp() { return g_stampCounter; }

// The newest stamp on the chain, so moving a parent also changes the result for its descendants:
// own stamp 4 under a parent stamped 9 gives 9.
unsigned long long Transform::changeStamp() const {
    unsigned long long s = stamp_;
    for (const Transform* p = parent_; p; p = p->parent_) s = std::max(s, p->stamp_);
    return s;
}

Vector3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

Quaternion Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

Vector3 Transform::lossyScale() const {
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

void Transform::SetPosition(const Vector3& p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(const Quaternion& q) {
    SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q);
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetPosition(p);
    SetRotation(q);
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    return position() + rotation() * Vector3::Scale(lossyScale(), local);
}

// Undoes TransformPoint in reverse order: offset, rotation, then scale. At position (10, 0, 0),
// unrotated, with scale 2, world (12, 0, 0) becomes (2, 0, 0) and then (1, 0, 0).
Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    return DivideSafe(Quaternion::Inverse(rotation()) * (world - position()), lossyScale());
}

Vector3 Transform::TransformVector(const Vector3& local) const {
    return rotation() * Vector3::Scale(lossyScale(), local);
}

void Transform::Translate(const Vector3& delta, bool inWorldSpace) {
    SetPosition(position() + (inWorldSpace ? delta : TransformDirection(delta)));
}

void Transform::Rotate(const Vector3& eulers, bool inWorldSpace) {
    Quaternion r = Quaternion::Euler(eulers);
    if (inWorldSpace) {
        SetRotation(r * rotation());
    } else {
        SetLocalRotation(localRotation_ * r);
    }
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
    Vector3 dir = worldPoint - position();
    // The distance is under 1e-6 here, too short to give a direction, so the rotation stays as it
    // is.
    if (dir.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(dir, worldUp));
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    for (Transform* p = newParent; p; p = p->parent_) {
        if (p == this) return;  // would make a cycle
    }
    // The world pose must be read before the parent link changes, since it is derived through that
    // link.
    Vector3 pos = position();
    Quaternion rot = rotation();
    Vector3 scale = lossyScale();
    if (parent_) parent_->RemoveChild(this);
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        localPosition_ = parent_ ? parent_->InverseTransformPoint(pos) : pos;
        localRotation_ = parent_ ? Quaternion::Inverse(parent_->rotation()) * rot : rot;
        localScale_ = parent_ ? DivideSafe(scale, parent_->lossyScale()) : scale;
    }
    Touch();
    owner_->OnParentChanged();
}

void Transform::RemoveChild(Transform* child) {
    std::erase(children_, child);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return owner_->RootIndex();
    auto& sib = parent_->children_;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& sib = parent_->children_;
    // Taking the entry out first makes the clamp use the shortened list: moving A to 5 in [A, B,
    // C] leaves [B, C], clamps to 2 and gives [B, C, A].
    std::erase(sib, this);
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(parent_->childCount());
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &ancestor) return true;
    }
    return false;
}

// Each step takes the first child with the matching name and does not go back to try a namesake.
// An empty path gives null, not this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty() && current) {
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : current->children_) {
            if (c->gameObject().name == name) {
                next = c;
                break;
            }
        }
        current = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current == this ? nullptr : current);
}

void Transform::DetachChildren() {
    // SetParent removes entries from children_, so the loop needs its own copy.
    auto copy = children_;
    for (Transform* c : copy) c->SetParent(nullptr);
}

}  // namespace platform
