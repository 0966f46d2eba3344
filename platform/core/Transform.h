#pragma once
#include <string_view>
#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace platform {

class SceneObject;

// Position, rotation and scale of a scene object relative to its parent, and the
// hierarchy itself (parent and ordered children). World values are derived on read.
class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& gameObject() const { return *owner_; }

    Vector3 localPosition() const { return localPosition_; }
    Quaternion localRotation() const { return localRotation_; }
    Vector3 localScale() const { return localScale_; }
    void SetLocalPosition(const Vector3& p) { localPosition_ = p; Touch(); }
    void SetLocalRotation(const Quaternion& q) { localRotation_ = q; Touch(); }
    void SetLocalScale(const Vector3& s) { localScale_ = s; Touch(); }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Quaternion::Euler(e)); }

    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 lossyScale() const;
    void SetPosition(const Vector3& p);
    void SetRotation(const Quaternion& q);
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e)); }

    Vector3 forward() const { return rotation() * Vector3::forward; }
    Vector3 right() const { return rotation() * Vector3::right; }
    Vector3 up() const { return rotation() * Vector3::up; }
    void SetForward(const Vector3& f) { SetRotation(Quaternion::LookRotation(f)); }

    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(const Vector3& world) const {
        return Quaternion::Inverse(rotation()) * world;
    }
    Vector3 TransformVector(const Vector3& local) const;

    void Translate(const Vector3& delta, bool inWorldSpace = false);
    void Rotate(const Vector3& eulers, bool inWorldSpace = false);
    void LookAt(const Vector3& worldPoint, const Vector3& worldUp = Vector3::up);

    Transform* parent() const { return parent_; }
    Transform& root();
    // Keeps the world pose when worldPositionStays, else keeps the local values.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    bool IsChildOf(const Transform& ancestor) const;
    // A child by name, or a path of names separated by '/'.
    Transform* Find(std::string_view path) const;
    void DetachChildren();

    // Counts every change of this transform's own values or parent; readers that cache
    // world poses (physics) compare it with the stamps of the chain.
    unsigned long long changeStamp() const;
    // The stamp of the most recent change of any transform; unchanged means nothing moved.
    static unsigned long long latestChangeStamp();

private:
    friend class SceneObject;
    friend class World;
    void Touch();
    void RemoveChild(Transform* child);

    SceneObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_ = Vector3::zero;
    Quaternion localRotation_ = Quaternion::identity;
    Vector3 localScale_ = Vector3::one;
    unsigned long long stamp_ = 0;
};

}  // namespace platform
