#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"
#include "game/ui/UIPanelBehaviour.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

/// A message that fades out over 102 frames and closes itself; it never takes a tap. Shown with
/// the message as its one argument.
class TipPanel : public UIPanelBehaviour {
public:
    eng::Ref<eng::Image> background;
    eng::Ref<eng::Text> text;
    /// Opacities on a 0..255 scale.
    float textAlpha = 0;
    float backgroundAlpha = 0;

    static constexpr float TextFade = 2.5f;
    static constexpr float BackgroundFade = 1.25f;

    void OnAwake() override;
    void OnShow(const PanelArgs& args) override;
    void OnUpdate() override;

private:
    void ApplyAlpha();
};

/// Tells the player, once each time it happens, that progress cannot be saved right now (the save
/// store refuses writes, or could not be opened): a toast in whatever scene has a panel registry,
/// as soon as there is one. It asks the store every frame, so the news does not wait for the game
/// to touch the store. Kept across scene loads; made when the first scene loads.
class SaveNotice : public eng::PersistentSingleton<SaveNotice> {
public:
    static constexpr const char* SingletonName = "SaveNotice";
    /// The notice's text in the language table.
    static constexpr int TextID = 200;

    void Update() override;

    /// Makes sure one is listening (the scene-load hook the screens' registration installs).
    static void SceneLoaded(const std::string& scene);

private:
    bool told_ = false;
};
