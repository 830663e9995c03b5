/*
 * Carries an ad from load request to closing, with the shared state (queue, overlay, simulated
 * network, current banner) reached through State(). A load settles its outcome when asked for,
 * waits in the queue for the simulated latency, then goes through FinishLoad to the format's
 * LoadDone, which raises the event. A full-screen ad needs a new load after a show, because
 * ShowFullScreen uses the load up. Two things silence an ad that is gone: Forget drops its queued
 * load, and the _alive token stops callbacks wrapped by Guard.
 */
#include "engine/services/MobileAds.h"

#include "engine/services/ServiceState.h"

namespace engine {

void MobileAds::Initialize(std::function<void()> onInitialized) {
    ServiceState& state = State();
    // The flag belongs to the ServiceState, so after a Reset the next call counts as the first
    // again.
    if (!state.mobileAdsInitialized) {
        state.mobileAdsInitialized = true;
        TraceAd("initialize", "mobile_ads", "ok");
    }
    if (onInitialized) state.queue.Post(std::move(onInitialized));
}

bool MobileAds::initialized() { return State().mobileAdsInitialized; }

// ---- AdUnit ----

AdUnit::AdUnit(std::string kind, std::string unitId) : _kind(std::move(kind)), _unitId(std::move(unitId)) {}

AdUnit::~AdUnit() { State().queue.Forget(this); }

void AdUnit::Destroy() {
    _destroyed = true;
    _loaded = false;
    _alive.reset();
    State().queue.Forget(this);
}

std::function<void()> AdUnit::Guard(std::function<void()> task) const {
    // Held weakly, so a waiting callback does not keep the token alive: once Destroy resets
    // _alive, or the ad ends, lock() fails and the task is skipped before it touches the ad.
    return [alive = std::weak_ptr<char>(_alive), task = std::move(task)] {
        if (alive.lock()) task();
    };
}

void AdUnit::Later(std::function<void()> task) {
    if (!_destroyed) State().queue.Post(Guard(std::move(task)));
}

void AdUnit::RequestLoad() {
    if (_destroyed || _loading) return;
    _loading = true;
    // A reload gives up the ad already held, so IsLoaded is false until the new outcome arrives.
    _loaded = false;
    // Posted as this ad's own, so Destroy takes it back: a retry asks again with nothing new.
    ServiceState& state = State();
    state.queue.Post([this, error = state.mobileAds.DecideLoad()] { FinishLoad(error); },
                     state.mobileAds.simulation().loadLatencySeconds, this);
}

void AdUnit::FinishLoad(std::optional<AdError> error) {
    // Both flags are settled before LoadDone, since a handler may call LoadAd again or destroy the
    // ad; nothing here may touch the ad after LoadDone returns.
    _loading = false;
    _loaded = !error;
    Trace("load", error ? ToString(*error) : "loaded");
    LoadDone(error);
}

bool AdUnit::OpenOverlay(const AdDisplay& display, std::function<void()> completed, std::function<void(bool)> closed) {
    auto guardedClosed = [alive = std::weak_ptr<char>(_alive), closed = std::move(closed)](bool done) {
        if (alive.lock()) closed(done);
    };
    return State().overlay.Open(_kind, display, Guard(std::move(completed)), std::move(guardedClosed));
}

void AdUnit::Trace(std::string_view call, std::string_view result) const { TraceAd(call, _kind, result); }

// ---- BannerView ----

BannerView::BannerView(std::string unitId, AdPosition position)
    : AdUnit("banner", std::move(unitId)), _position(position) {}

BannerView::~BannerView() {
    if (State().banner == this) State().banner = nullptr;
}

void BannerView::LoadAd() { RequestLoad(); }

void BannerView::LoadDone(std::optional<AdError> error) {
    if (error) {
        OnAdFailedToLoad.Raise(*error);
        return;
    }
    State().banner = this;
    OnAdLoaded.Raise();
}

const BannerView* BannerView::onScreen() {
    const BannerView* banner = State().banner;
    // After Destroy, or during a reload, the slot still points at the banner, but IsLoaded keeps
    // it from being drawn.
    return banner && banner->IsLoaded() ? banner : nullptr;
}

// ---- FullScreenAd ----

void FullScreenAd::LoadAd() { RequestLoad(); }

void FullScreenAd::LoadDone(std::optional<AdError> error) {
    if (error)
        OnAdFailedToLoad.Raise(*error);
    else
        OnAdLoaded.Raise();
}

void FullScreenAd::ShowFullScreen(const AdDisplay& display, std::function<void()> completed) {
    std::optional<AdError> failure;
    if (!IsLoaded())
        failure = AdError::NotReady;
    else if (State().mobileAds.TakeShowFailure())
        failure = AdError::InternalError;
    else if (State().overlay.busy())
        failure = AdError::AlreadyShowing;
    if (failure) {
        // _loaded is left as it was, so an ad refused because another one was showing can be shown
        // later without a new load.
        Trace("show", ToString(*failure));
        Later([this, error = *failure] { OnAdFailedToShow.Raise(error); });
        return;
    }
    OpenOverlay(display, std::move(completed), [this](bool done) {
        Trace("close", done ? "completed" : "closed_early");
        OnAdClosed.Raise();
    });
    _loaded = false;  // an ad is shown once
    Trace("show", "shown");
    Later([this] { OnAdOpening.Raise(); });
}

// ---- InterstitialAd ----

InterstitialAd::InterstitialAd(std::string unitId) : FullScreenAd("interstitial", std::move(unitId)) {}

void InterstitialAd::Show() {
    // Caught here because ShowFullScreen would raise OnAdFailedToShow with NotReady.
    if (!IsLoaded()) {
        Trace("show", "not_loaded");
        return;
    }
    ShowFullScreen(State().settings.ads.interstitial, [] {});
}

// ---- RewardedAd ----

RewardedAd::RewardedAd(std::string unitId) : FullScreenAd("rewarded", std::move(unitId)) {}

void RewardedAd::Show() {
    ShowFullScreen(State().settings.ads.rewarded, [this] {
        Trace("reward", "earned");
        OnUserEarnedReward.Raise(Reward{"reward", 1.0});
    });
}

}  // namespace engine
