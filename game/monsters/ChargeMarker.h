#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "game/pool/SpawnFactory.h"

namespace eng {
class Transform;
}

/// A charge's warning on the ground along the monster's facing (the strips and the rectangle
/// around them): its child is stretched along z to the length of the run, and the charging monster
/// releases it when the run starts or when it dies.
class ChargeMarker : public eng::Component, public IAutoRestoreChecker {
public:
    /// The markers' own length along z before they are stretched (the strip and rectangle meshes).
    static constexpr float Length = 1.67f;

    /// The stretched child.
    eng::Ref<eng::Transform> marker;

    /// Ready to show, stretched `scale` times along z.
    virtual void Init(float scale);
    void CheckRestore();

protected:
    /// Finds the child to stretch.
    void FindMarker(const char* child);
};
