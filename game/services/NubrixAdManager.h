#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/services/NBSingletonBehaviour.h"
#include "game/services/NubrixTypes.h"

class NubrixAdOverlay;

/// The ad side of the outside service, provided locally: readiness and outcomes come from the
/// service settings (ServiceConfig), and a shown advert is a full-screen overlay in the UI (a
/// countdown and a close button), in the window and headless alike. Audio is paused while one
/// shows. Callbacks arrive between frames (from this object's update), never inside the call that
/// asked for the advert.
class NubrixAdManager : public NBSingletonBehaviour<NubrixAdManager> {
public:
    static constexpr const char* SingletonName = "NubrixAdManager";
    using VideoCallback = std::function<void(NubrixVideoStatus)>;
    using InterstitialCallback = std::function<void(NubrixIntersitialStatus)>;

    void Init();
    bool IsInit() const { return inited_; }
    /// True when a rewarded video can be shown now.
    bool IsReadyVideo() const;
    void ShowVideo(VideoCallback callback, const NubrixVideoPlace& place);
    void ShowInterstitial(const std::string& placementId, InterstitialCallback callback, const std::string& extra);

    /// The advert on screen, or none.
    NubrixAdOverlay* overlay() const { return overlay_.get(); }
    bool IsShowing() const { return showing_; }

    void Update() override;
    void OnDestroy() override;

private:
    void Finish(bool completed);
    void Post(std::function<void()> fn) { pending_.push_back(std::move(fn)); }
    void Video(const VideoCallback& cb, const NubrixVideoPlace& place, NubrixVideoStatus s);
    void Interstitial(const InterstitialCallback& cb, const std::string& placement, NubrixIntersitialStatus s);

    bool inited_ = false;
    bool showing_ = false;
    eng::Ref<NubrixAdOverlay> overlay_;
    std::function<void(bool completed)> ended_;
    std::vector<std::function<void()>> pending_;
    std::vector<std::function<void()>> delivering_;
};
