/*
 * Manages a renderer's material slots and its world bounds. Slots hold shared materials until an
 * own one is asked for; OwnCopy then puts a copy in the slot and remembers it.
 */
#include "platform/render/Renderer.h"

#include "platform/core/Transform.h"

namespace platform {

std::shared_ptr<Material> Renderer::sharedMaterial() const {
    return materials_.empty() ? nullptr : materials_.front();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (materials_.empty()) {
        materials_.push_back(std::move(material));
    } else {
        materials_.front() = std::move(material);
    }
}

std::shared_ptr<Material> Renderer::OwnCopy(size_t slot) {
    // A reference into the slot, so assigning `m` below replaces the material in place. `slot`
    // must be in range.
    std::shared_ptr<Material>& m = materials_[slot];
    if (!m) return nullptr;
    // Forgets copies that have since been destroyed, which keeps the list from growing.
    std::erase_if(own_, [](const std::weak_ptr<Material>& w) { return w.expired(); });
    for (const auto& w : own_) {
        // Already this renderer's copy, so repeated calls return the same material.
        if (w.lock() == m) return m;
    }
    auto copy = std::make_shared<Material>(*m);
    copy->name = m->name + " (Instance)";
    m = copy;
    own_.push_back(copy);
    return copy;
}

std::shared_ptr<Material> Renderer::material() {
    if (materials_.empty()) return nullptr;
    return OwnCopy(0);
}

const std::vector<std::shared_ptr<Material>>& Renderer::materials() {
    for (size_t i = 0; i < materials_.size(); ++i) OwnCopy(i);
    return materials_;
}

Bounds Renderer::TransformBounds(const Transform& t, const Bounds& local) {
    Vector3 lo = local.min();
    Vector3 hi = local.max();
    // Starts from corner 0, not an empty box, which would pull in the world origin.
    Bounds out(t.TransformPoint(lo), Vector3::zero);
    for (int corner = 1; corner < 8; ++corner) {
        // The bits of `corner` choose the sides: 5 is hi.x, lo.y, hi.z.
        Vector3 p{(corner & 1) ? hi.x : lo.x, (corner & 2) ? hi.y : lo.y, (corner & 4) ? hi.z : lo.z};
        out.Encapsulate(t.TransformPoint(p));
    }
    return out;
}

Bounds Renderer::bounds() const { return Bounds(transform().position(), Vector3::zero); }

}  // namespace platform
