#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Math.h"

namespace eng {

class GameObject;
namespace detail { struct CoreAccess; }

/// Position, rotation and scale in a hierarchy. Children keep their sibling order.
/// Euler angles are degrees, applied Z, then X, then Y; read back in [0, 360).
class Transform : public Object {
public:
    explicit Transform(GameObject* owner) : go_(owner) {}
    ~Transform() override = default;

    GameObject* gameObject() const { return go_; }
    const std::string& name() const;

    // local space
    const Vector3& localPosition() const { return localPos_; }
    const Quaternion& localRotation() const { return localRot_; }
    const Vector3& localScale() const { return localScale_; }
    Vector3 localEulerAngles() const { return math::EulerAngles(localRot_); }
    void SetLocalPosition(const Vector3& p) { localPos_ = p; MarkDirty(); }
    void SetLocalRotation(const Quaternion& q) { localRot_ = glm::normalize(q); MarkDirty(); }
    void SetLocalScale(const Vector3& s) { localScale_ = s; MarkDirty(); }
    void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(math::Euler(e)); }

    // world space
    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 eulerAngles() const { return math::EulerAngles(rotation()); }
    Vector3 lossyScale() const;
    void SetPosition(const Vector3& p);
    void SetRotation(const Quaternion& q);
    void SetEulerAngles(const Vector3& e) { SetRotation(math::Euler(e)); }
    const Matrix4& localToWorldMatrix() const;
    Matrix4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

    Vector3 forward() const { return math::Forward(rotation()); }
    Vector3 right() const { return math::Right(rotation()); }
    Vector3 up() const { return math::Up(rotation()); }
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const { return glm::inverse(rotation()) * d; }

    void Translate(const Vector3& d, bool worldSpace = false);
    void Rotate(const Vector3& eulerDegrees, bool worldSpace = false);
    /// Turns so forward points at `target` (a point in world space).
    void LookAt(const Vector3& target, const Vector3& worldUp = {0, 1, 0});
    void LookAt(const Transform* target, const Vector3& worldUp = {0, 1, 0}) { if (target) LookAt(target->position(), worldUp); }

    // hierarchy
    Transform* parent() const { return parent_; }
    /// Re-parents; with worldPositionStays the world pose is kept, else the local one.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    /// A child by path of names, e.g. "Background/Handle"; inactive children are found too.
    Transform* Find(std::string_view path) const;
    Transform* root() const;
    bool IsChildOf(const Transform* other) const;
    void DetachChildren();

    /// Changes whenever a parent, a child list or an order of siblings (or of roots) changes
    /// anywhere: what a walk up or down the hierarchy found holds while it is the same.
    static uint64_t HierarchyVersion();
    /// Changes whenever the world matrix goes out of date (this pose, a parent's, or the parent
    /// changed) after it was last read: what was worked out from the matrix holds while it is the same.
    uint32_t changeCount() const { return changes_; }

protected:
    friend class GameObject;
    friend struct detail::CoreAccess;
    void MarkDirty();
    static void NoteHierarchyChanged();
    GameObject* go_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPos_{0};
    Quaternion localRot_{1, 0, 0, 0};
    Vector3 localScale_{1};
    mutable Matrix4 world_{1};
    mutable bool dirty_ = true;
    uint32_t changes_ = 0;
};

}  // namespace eng
