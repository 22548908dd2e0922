/*
 * Keeps each object's local pose and works out its world pose on demand through the chain of
 * parents. Setters store local values and mark the subtree dirty; the world matrix is rebuilt when
 * it is next read, parents first. World setters convert their argument into the parent's space and
 * end in the local setters. Changes of parent or sibling order go through the owning GameObject or
 * the parent's child list.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace eng {

namespace {
uint64_t g_hierarchyVersion = 0;
}  // namespace

uint64_t Transform::HierarchyVersion() { return g_hierarchyVersion; }
void Transform::NoteHierarchyChanged() { ++g_hierarchyVersion; }

const std::string& Transform::name() const { return go_->name(); }

void Transform::MarkDirty() {
    // A clean transform has clean ancestors (reading a matrix reads its parent's first), so a
    // dirty one has a dirty subtree already: stop there. A bone chain posed every frame then
    // costs one step per bone instead of a walk of everything below it.
    if (dirty_) return;
    dirty_ = true;
    // Counts only the step from clean to dirty: three setters in a row without a matrix read
    // between them add one, not three.
    ++changes_;
    for (Transform* c : children_) c->MarkDirty();
}

const Matrix4& Transform::localToWorldMatrix() const {
    if (dirty_) {
        // translate * rotate * scale built in place: the same numbers as the three products
        const glm::mat3 r = glm::mat3_cast(localRot_);
        const Matrix4 local(Vector4(r[0] * localScale_.x, 0.0f), Vector4(r[1] * localScale_.y, 0.0f),
                            Vector4(r[2] * localScale_.z, 0.0f), Vector4(localPos_, 1.0f));
        if (parent_) {
            // both are affine: the bottom rows are 0 0 0 1, so those terms are left out
            const Matrix4& p = parent_->localToWorldMatrix();
            for (int i = 0; i < 3; ++i) world_[i] = p[0] * local[i].x + p[1] * local[i].y + p[2] * local[i].z;
            // The translation also takes the parent's own. With a parent at x = 5 and scale 2,
            // unrotated, a child at local x = 1 lands at 2 * 1 + 5 = 7.
            world_[3] = p[0] * local[3].x + p[1] * local[3].y + p[2] * local[3].z + p[3];
        } else {
            world_ = local;
        }
        dirty_ = false;
    }
    return world_;
}

Vector3 Transform::position() const {
    if (!parent_) return localPos_;
    return Vector3(localToWorldMatrix()[3]);
}

// Composed from the quaternions, not taken from the matrix, so scale cannot leak into it;
// normalising at each level keeps rounding from building up.
Quaternion Transform::rotation() const {
    return parent_ ? glm::normalize(parent_->rotation() * localRot_) : localRot_;
}

// A product per axis that leaves rotation out, so it is exact only where no rotated child sits
// under an unevenly scaled parent.
Vector3 Transform::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

void Transform::SetPosition(const Vector3& p) {
    if (!parent_) SetLocalPosition(p);
    else SetLocalPosition(Vector3(glm::inverse(parent_->localToWorldMatrix()) * Vector4(p, 1.0f)));
}

void Transform::SetRotation(const Quaternion& q) {
    if (!parent_) SetLocalRotation(q);
    else SetLocalRotation(glm::inverse(parent_->rotation()) * q);
}

Vector3 Transform::TransformPoint(const Vector3& p) const { return Vector3(localToWorldMatrix() * Vector4(p, 1.0f)); }
Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    return Vector3(glm::inverse(localToWorldMatrix()) * Vector4(p, 1.0f));
}

// A local move is turned by this rotation but not scaled, so its length is in world units.
void Transform::Translate(const Vector3& d, bool worldSpace) {
    SetPosition(position() + (worldSpace ? d : rotation() * d));
}

void Transform::Rotate(const Vector3& e, bool worldSpace) {
    Quaternion q = math::Euler(e);
    if (worldSpace) SetRotation(q * rotation());
    else SetLocalRotation(localRot_ * q);
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
    Vector3 dir = target - position();
    // Closer than about 1e-6 there is no usable direction, so the rotation stays as it is.
    if (glm::dot(dir, dir) < 1e-12f) return;
    SetRotation(math::LookRotation(dir, worldUp));
}

Transform* Transform::GetChild(int i) const {
    return (i >= 0 && i < childCount()) ? children_[static_cast<size_t>(i)] : nullptr;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return go_->RootIndex();
    auto& c = parent_->children_;
    return static_cast<int>(std::find(c.begin(), c.end(), this) - c.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) { go_->SetRootIndex(index); return; }
    auto& c = parent_->children_;
    c.erase(std::find(c.begin(), c.end(), this));
    // The index counts after removal: moving A to 1 in A, B, C gives B, A, C. Too large an index
    // means the end, which SetAsLastSibling relies on.
    index = std::clamp(index, 0, static_cast<int>(c.size()));
    c.insert(c.begin() + index, this);
    NoteHierarchyChanged();
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

// Takes the first child that matches each segment and never backtracks, so a second "Background"
// is not tried when the first has no "Handle". An empty path gives null, not this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view seg = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_)
            if (c->name() == seg) { next = c; break; }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Transform*>(cur == this ? nullptr : cur);
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

// A transform counts as its own child here, which is how SetParent also refuses to parent one to
// itself.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

void Transform::SetParent(Transform* p, bool stays) {
    if (p == parent_) return;
    if (p && p->IsChildOf(this)) return;  // would make a cycle
    // Read before the parent changes, because all three are worked out through the old parent.
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();
    go_->ChangeParent(p);
    if (stays) {
        SetPosition(wp);
        SetRotation(wr);
        Vector3 ps = p ? p->lossyScale() : Vector3{1};
        // World scale 6 under a parent of scale 2 becomes local 3; under a parent axis near zero
        // the world value is kept to avoid dividing by it.
        auto safe = [](float a, float b) { return std::fabs(b) > 1e-8f ? a / b : a; };
        SetLocalScale({safe(ws.x, ps.x), safe(ws.y, ps.y), safe(ws.z, ps.z)});
    }
    // With `stays` false no setter has run, and without this the matrix cached under the old
    // parent would still be served.
    MarkDirty();
}

void Transform::DetachChildren() {
    while (!children_.empty()) children_.back()->SetParent(nullptr, true);
}

}  // namespace eng
