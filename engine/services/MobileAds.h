#pragma once
// The mobile ads layer: banner, interstitial and rewarded ads with the calls and events a
// phone SDK gives, over the simulated network of PlatformServices. Every event is raised
// on the main thread from the service pump, never inside the call that caused it, and never
// for an ad that was destroyed.

#include <functional>
#include <memory>
#include <string>

#include "engine/services/AdNetwork.h"
#include "engine/services/AdOverlay.h"
#include "engine/services/ServiceEvent.h"

namespace engine {

class MobileAds {
public:
    // Starts the SDK; `onInitialized` runs later, once. Calls after the first only call back.
    static void Initialize(std::function<void()> onInitialized = {});
    static bool initialized();
};

// What the three formats share: a unit id, the load state, and the guard that drops the
// completions of a destroyed ad.
class AdUnit {
public:
    AdUnit(const AdUnit&) = delete;
    AdUnit& operator=(const AdUnit&) = delete;

    const std::string& unitId() const { return _unitId; }
    // "banner", "interstitial" or "rewarded".
    const std::string& kind() const { return _kind; }
    bool IsLoaded() const { return _loaded && !_destroyed; }
    // No event of this ad is raised after this.
    void Destroy();

protected:
    AdUnit(std::string kind, std::string unitId);
    virtual ~AdUnit();

    // Asks the network; LoadDone runs later with the outcome unless the ad is destroyed first.
    void RequestLoad();
    virtual void LoadDone(std::optional<AdError> error) = 0;
    // `task` later, unless the ad is destroyed first.
    void Later(std::function<void()> task);
    // Shows the ad full screen; the callbacks are dropped when the ad is destroyed first.
    // False when another ad covers the screen.
    bool OpenOverlay(const AdDisplay& display, std::function<void()> completed, std::function<void(bool)> closed);
    void Trace(std::string_view call, std::string_view result) const;

    std::string _kind;
    std::string _unitId;
    bool _loading = false;
    bool _loaded = false;
    bool _destroyed = false;

private:
    std::function<void()> Guard(std::function<void()> task) const;
    void FinishLoad(std::optional<AdError> error);

    std::shared_ptr<char> _alive = std::make_shared<char>();
};

enum class AdPosition { Top, Bottom };

// A smart banner (full screen width, height chosen by the SDK) at a screen edge; on screen
// once loaded, for as long as it lives.
class BannerView final : public AdUnit {
public:
    BannerView(std::string unitId, AdPosition position);
    ~BannerView();

    void LoadAd();
    AdPosition position() const { return _position; }
    // The banner a renderer draws: the most recent live one; null when none.
    static const BannerView* onScreen();

    ServiceEvent<> OnAdLoaded;
    ServiceEvent<AdError> OnAdFailedToLoad;

private:
    void LoadDone(std::optional<AdError> error) override;

    AdPosition _position;
};

// What interstitial and rewarded ads share: loading, and a show in the overlay whose
// OnAdOpening comes after the focus went, OnAdClosed after it came back.
class FullScreenAd : public AdUnit {
public:
    void LoadAd();

    ServiceEvent<> OnAdLoaded;
    ServiceEvent<AdError> OnAdFailedToLoad;
    ServiceEvent<AdError> OnAdFailedToShow;
    ServiceEvent<> OnAdOpening;
    ServiceEvent<> OnAdClosed;

protected:
    using AdUnit::AdUnit;
    void LoadDone(std::optional<AdError> error) override;
    // Opens the loaded ad with `completed` for the end of its countdown; raises
    // OnAdFailedToShow instead when it is not loaded, fails or another ad covers the screen.
    void ShowFullScreen(const AdDisplay& display, std::function<void()> completed);
};

class InterstitialAd final : public FullScreenAd {
public:
    explicit InterstitialAd(std::string unitId);
    // An ad that is not loaded shows nothing and raises nothing, as the SDK does.
    void Show();
};

struct Reward {
    std::string type;
    double amount = 0.0;
};

class RewardedAd final : public FullScreenAd {
public:
    explicit RewardedAd(std::string unitId);
    // The reward is earned when the countdown completes: OnUserEarnedReward comes before
    // OnAdClosed. Not loaded: OnAdFailedToShow.
    void Show();

    ServiceEvent<Reward> OnUserEarnedReward;
};

}  // namespace engine
