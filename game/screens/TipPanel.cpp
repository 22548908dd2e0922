#include "game/screens/TipPanel.h"

#include "engine/core/GameObject.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/GlobalConfig.h"
#include "game/screens/FindChild.h"
#include "game/ui/UIManager.h"

void TipPanel::OnAwake() {
    background = FindChild<eng::Image>(t, "Background");
    text = FindChild<eng::Text>(t, "Text");
}

void TipPanel::OnShow(const PanelArgs& args) {
    if (!args.empty() && args[0].type() == typeid(std::string))
        if (eng::Text* l = text.get()) l->SetText(args.Get<std::string>(0));
    if (eng::Text* l = text.get()) l->color = eng::Color::White();
    if (eng::Image* b = background.get()) b->color = eng::Color{0, 0, 0, 1};
    textAlpha = 255;
    backgroundAlpha = 128;
    ApplyAlpha();
}

void TipPanel::OnUpdate() {
    // by frames, not seconds: the toast lasts 102 frames whatever the frame rate
    textAlpha -= TextFade;
    backgroundAlpha -= BackgroundFade;
    ApplyAlpha();
    if (textAlpha <= 0) gameObject()->SetActive(false);
}

void TipPanel::ApplyAlpha() {
    if (eng::Text* l = text.get()) l->color.a = std::max(textAlpha, 0.0f) / 255.0f;
    if (eng::Image* b = background.get()) b->color.a = std::max(backgroundAlpha, 0.0f) / 255.0f;
}

// ---------------------------------------------------------------- the save notice

void SaveNotice::Update() {
    // asking also hears what the store's thread found, so the news comes even when nothing is saved
    if (eng::Prefs::Status() == eng::SaveStatus::Saved) {
        told_ = false;  // written again: a later failure is news again
        return;
    }
    if (told_ || !UIManager::Current) return;
    told_ = true;
    UIManager::ShowPanel<TipPanel>(GlobalConfig::GetLanguageText(TextID));
}

void SaveNotice::SceneLoaded(const std::string&) { GetInstance(); }
