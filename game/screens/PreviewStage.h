#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

/// The 3D previews of the screens (the weapon screen, the forge, the new-weapon and new-skin
/// screens): a holder whose own camera draws what stands at it into a render texture that the
/// screen shows. Holders stand far from the lobby (x or z around 1500), so no other camera sees
/// them and they see nothing else. Inside a holder one object carries the model; a finger moving
/// across the screen turns it.
class PreviewStage {
public:
    /// The holder in `holder`, made once: the template `templatePath` at world `position`, named `name`
    /// (shown again when it was put away).
    static eng::GameObject* Holder(eng::Ref<eng::GameObject>& holder, const std::string& templatePath,
                                   const std::string& name, const eng::Vector3& position);
    /// Destroys the object in `inner` and puts a new empty one named `name` at the origin of `holder`.
    static eng::GameObject* Renew(eng::GameObject* holder, eng::Ref<eng::GameObject>& inner, const std::string& name);
    /// Drops the object in `inner` (the forge's next column at the top grade).
    static void Clear(eng::Ref<eng::GameObject>& inner);
    /// Puts a holder away while its screen is hidden, so its camera stops drawing (nothing for none).
    static void PutAway(eng::Ref<eng::GameObject>& holder);

    /// A copy of "Prefabs/Models/<model>" under `parent`, named by the model, at a local pose; null
    /// (and a log line) when there is no such model.
    static eng::GameObject* Model(eng::Transform* parent, const std::string& model, const eng::Vector3& position,
                                  const eng::Vector3& euler, float scale);

    /// The bow (weapon 1) or the sword (weapon 2) of a grade, "Bow<G>" or "Sword<G>", under `parent`
    /// at `offset`, turned by `euler`. The grade-0 sword is a small model: it stands half a unit
    /// lower and to the left, at 70 times its size. Other weapons have no model (null).
    static eng::GameObject* WeaponModel(eng::Transform* parent, int weaponID, int grade, const eng::Vector3& offset,
                                        const eng::Vector3& euler);

    /// One finger moving across the screen turns `t` about the vertical axis, by DegreesPerPixel
    /// for each pixel of horizontal movement.
    static void TurnByFinger(eng::Transform* t);
    static constexpr float DegreesPerPixel = -0.3f;

    static constexpr float SmallSwordScale = 70.0f;
};
