#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace eng {
class GameObject;
}

/// A model posed alone in front of a preview camera far above the scene (around y 1500); the camera
/// draws into its render texture, which the screen shows. A finger moving across the screen turns
/// the model about the vertical. The screen owns one and hides it when it closes, so another
/// preview's camera, at the same spot, sees only its own model.
class ModelPreview {
public:
    /// Degrees the model turns per pixel a finger moves to the right.
    static constexpr float TurnPerPixel = -0.3f;

    /// Shows the camera (made once from `cameraTemplate`, named `cameraName`, at `cameraAt`) and a
    /// fresh copy of "Prefabs/Models/<model>" named `model` (a previous model goes). The model, or
    /// none (logged) when there is no such template.
    eng::GameObject* Show(const std::string& cameraTemplate, const std::string& cameraName, const eng::Vector3& cameraAt,
                          const std::string& model);
    eng::GameObject* model() const { return model_.get(); }
    /// Moves the posed model across the camera's view so that it stands in the middle of the
    /// picture, and shrinks it when it would not fit (leaving a tenth of the picture free around it).
    void CentreInView();
    /// One frame of the finger turning the model.
    void TurnByFinger();
    /// Camera and model out of sight.
    void Hide();

private:
    eng::Ref<eng::GameObject> camera_;
    eng::Ref<eng::GameObject> model_;
};
