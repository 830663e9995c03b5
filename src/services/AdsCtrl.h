#pragma once
// The game's one advertising controller: a banner for the whole run, an interstitial between
// rounds, rewarded videos for continues, double gold and shop gold. The mobile ads network
// serves first; the second video network is the fallback for rewarded videos. Every result
// reaches the one pending callback, later (on the main thread) and at most once.

#include <memory>
#include <optional>
#include <string>

#include "base/Callbacks.h"
#include "engine/services/MobileAds.h"
#include "engine/services/VideoAds.h"
#include "services/RetryBackoff.h"
#include "services/ServicesConfig.h"

namespace og {

class IUiCtrl;

// What test mode changes: the ad units asked for, and the second network's mode.
struct AdTestMode {
    bool enabled = false;
    AdUnitIds androidUnits;  // used in place of the shipped ones when enabled
};

class AdsCtrl {
public:
    // Without `testMode`, Init reads it from the "setting" table.
    explicit AdsCtrl(const ServicesConfig& config = ServicesConfig::Get(),
                     std::optional<AdTestMode> testMode = std::nullopt);
    ~AdsCtrl();
    AdsCtrl(const AdsCtrl&) = delete;
    AdsCtrl& operator=(const AdsCtrl&) = delete;

    // One-time start-up: the SDK, the banner, the interstitial, the rewarded ad and the
    // second network. Later calls do nothing. The argument is not used.
    void Init(IUiCtrl* gameUi);
    // Whether the mobile ads network's rewarded ad has finished loading.
    bool IsRewardAdReady() const;
    // `finishCb` later gets true exactly when the reward was earned.
    void ShowVideo(BoolCallback finishCb);
    // Shows the interstitial when one is ready; `cb` gets true when the player may go on.
    // Offline or with nothing loaded it is called at once, before this returns.
    void ShowInterstitial(BoolCallback cb);
    // Gives `success` to the pending callback, if any, and clears it.
    void ProcResult(bool success);

    // The wait before the next reload of an ad that fails to load, in seconds.
    float rewardedRetryDelay() const { return _rewardedRetry.peek(); }
    float interstitialRetryDelay() const { return _interstitialRetry.peek(); }

private:
    void RequestBanner();
    void RequestInterstitial();
    void CreateAndLoadGoogleRewardedAd();
    void InitVideoAd();
    static AdTestMode ReadTestMode();

    void HandleRewardedAdLoaded();
    void HandleRewardedAdFailedToLoad(engine::AdError error);
    void HandleRewardedAdFailedToShow(engine::AdError error);
    void HandleRewardedAdClosed();
    void HandleUserEarnedReward(const engine::Reward& reward);
    void HandleOnAdLoaded();
    void HandleOnAdFailedToLoad(engine::AdError error);
    void HandleOnAdFailedToShow(engine::AdError error);
    void HandleOnAdClosed();
    void OnVideoAdResultCb(engine::VideoShowResult result);

    // The pending callback is shared by both kinds of show; each kind's events answer only
    // a callback of its own kind, so an interstitial's failed reload never pays a reward.
    void ProcVideoResult(bool success);
    void ProcInterstitialResult();
    // Destroys the interstitial (shown, or failed to show) and starts a fresh one.
    void ReplaceInterstitial();
    // Loads the ad whose load failed again, after the retry's wait.
    void ReloadRewardedAd();
    void ReloadInterstitial();
    // `step` after `delaySeconds` of real time, unless this controller is gone by then.
    void After(float delaySeconds, void (*step)(AdsCtrl&));

    static constexpr const char* _rewardedVideoId = "rewardedVideo";
    std::optional<AdTestMode> _testMode;
    std::string _androidId;
    std::string _iosId;
    std::string _bannerId;
    std::string _interstitialId;
    std::string _videoId;
    bool _initialized = false;
    bool _canAcquireReward = false;
    std::unique_ptr<engine::BannerView> _bannerView;
    std::unique_ptr<engine::InterstitialAd> _interstitial;
    std::unique_ptr<engine::RewardedAd> _rewardedAd;
    BoolCallback _finishCb;
    bool _finishCbIsInterstitial = false;
    int _onAdLoadedId = 0;
    RetryBackoff _rewardedRetry;
    RetryBackoff _interstitialRetry;
    std::shared_ptr<char> _alive = std::make_shared<char>();
};

}  // namespace og
