#pragma once
#include <string>
#include <utility>
#include <vector>

/// The advertising and analytics settings: application keys, placement ids, attribution event
/// tokens and how the local provider behaves. They live in "services.json" in the data directory,
/// which is written with the defaults below when missing. A file that cannot be read or is not
/// valid leaves the defaults in force, with one log line saying why; the file itself is left alone.
///
///   {
///     "ads": {
///       "appKey": "local-ads",                        application key of the ad service
///       "rewardedPlacementId": "local-rewarded",      placement of rewarded videos
///       "interstitialPlacementId": "local-interstitial"  placement the interstitials are asked for
///     },
///     "analytics": { "appKey": "local-analytics" },   application key of the analytics service
///     "eventTokens": { "ReviveShown": "bbrv01", ... }, six-character token of each attribution event
///     "local": {                                      the built-in provider (no network)
///       "videoReady": true,          IsReadyVideo answers this
///       "videoOutcome": "watch",     "watch": a full-screen overlay counts down, then SUCCESS and CLOSE
///                                    (closing it early reports CANCEL); "cancel": the overlay closes
///                                    itself at once with CANCEL; "fail": FAIL, no overlay
///       "videoSeconds": 5,           length of the countdown (real seconds)
///       "interstitialOutcome": "close",  "close": an overlay that reports CLOSE when closed or after
///                                    interstitialSeconds; "fail": FAIL, no overlay
///       "interstitialSeconds": 3
///     },
///     "links": { "privacyPolicy": "https://..." }    the privacy policy the lobby's settings open
///   }
struct ServiceSettings {
    std::string adsAppKey = "local-ads";
    std::string rewardedPlacementId = "local-rewarded";
    std::string interstitialPlacementId = "local-interstitial";
    std::string analyticsAppKey = "local-analytics";
    /// Attribution event name -> token, in file order.
    std::vector<std::pair<std::string, std::string>> eventTokens;

    bool videoReady = true;
    std::string videoOutcome = "watch";
    float videoSeconds = 5;
    std::string interstitialOutcome = "close";
    float interstitialSeconds = 3;

    /// The privacy policy document (an http or https address).
    std::string privacyUrl = "https://example.com/bowblade/privacy";

    /// The default settings, with a placeholder token for every attribution event the game sends.
    static ServiceSettings Defaults();
};

class ServiceConfig {
public:
    static constexpr const char* FileName = "services.json";

    /// The settings in force: loaded from the data directory on first use (and again when the
    /// data directory changes). Tests may change them directly.
    static ServiceSettings& Get();
    /// Reads the file again (creating it when missing).
    static ServiceSettings& Reload();
    /// The configured token of an attribution event; "" (and one log line per name) when none.
    static std::string EventToken(const std::string& name);
    /// The file the settings come from.
    static std::string FilePath();
    static void Reset();

    /// Attribution events the game sends (names used with EventToken).
    static const std::vector<std::string>& EventNames();
};
