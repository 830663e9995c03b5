/*
 * Requests the ads in Init and lets their events drive the rest: a failed load schedules a delayed
 * reload of the same ad, while a closed one is replaced by a new object. A show stores the
 * caller's callback in _finishCb with a flag for its kind. Ad events reach it through
 * ProcVideoResult or ProcInterstitialResult, which check that flag before ProcResult empties the
 * slot. Init has to come before the shows, because it creates the ads they use.
 */
#include "services/AdsCtrl.h"

#include "data/ResourceMgrUtil.h"
#include "data/TableLookup.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/services/PlatformServices.h"
#include "services/PlatformServiceCtrl.h"

namespace og {

AdsCtrl::AdsCtrl(const ServicesConfig& config, std::optional<AdTestMode> testMode)
    : _testMode(std::move(testMode)),
      _androidId(config.videoAndroidGameId),
      _iosId(config.videoIosGameId),
      _bannerId(config.android.banner),
      _interstitialId(config.android.interstitial),
      _videoId(config.android.rewarded),
      _rewardedRetry(config.loadRetryFirstDelay, config.loadRetryMaxDelay),
      _interstitialRetry(config.loadRetryFirstDelay, config.loadRetryMaxDelay) {}

AdsCtrl::~AdsCtrl() { engine::PlatformServices::queue().Forget(this); }

void AdsCtrl::Init(IUiCtrl* /*gameUi*/) {
    if (_initialized) return;
    _initialized = true;
    // The mode has to be known before the requests below: each dereferences _testMode, and the
    // unit ids are chosen from it. A mode given to the constructor wins over the table.
    if (!_testMode) _testMode = ReadTestMode();
    engine::MobileAds::Initialize();
    RequestBanner();
    RequestInterstitial();
    CreateAndLoadGoogleRewardedAd();
    InitVideoAd();
}

void AdsCtrl::After(float delaySeconds, void (*step)(AdsCtrl&)) {
    // Posted as this controller's own: its destructor takes it back.
    engine::PlatformServices::queue().Post([this, step] { step(*this); }, delaySeconds, this);
}

// Without the settings the shipped units still serve; only test mode is lost.
AdTestMode AdsCtrl::ReadTestMode() {
    return Res::TryTable([] {
               const auto settings = ResourceMgrUtil::SettingLoader();
               return AdTestMode{settings->_testMode,
                                 {settings->_testAosBanner, settings->_testAosInterstitial, settings->_testAosVideo}};
           })
        .value_or(AdTestMode{});
}

// ---- requests ----

void AdsCtrl::RequestBanner() {
    // The test unit overwrites the stored id, so the shipped one is gone for the rest of this
    // controller's life.
    if (_testMode->enabled) _bannerId = _testMode->androidUnits.banner;
    _bannerView = std::make_unique<engine::BannerView>(_bannerId, engine::AdPosition::Bottom);
    _bannerView->LoadAd();
}

void AdsCtrl::RequestInterstitial() {
    if (_testMode->enabled) _interstitialId = _testMode->androidUnits.interstitial;
    _interstitial = std::make_unique<engine::InterstitialAd>(_interstitialId);
    _interstitial->LoadAd();
    // The id is kept so that HandleOnAdLoaded can take this one handler off again. The handlers
    // belong to this ad object, so a replacement has to register its own set.
    _onAdLoadedId = _interstitial->OnAdLoaded.Add([this] { HandleOnAdLoaded(); });
    _interstitial->OnAdFailedToLoad.Add([this](engine::AdError e) { HandleOnAdFailedToLoad(e); });
    _interstitial->OnAdFailedToShow.Add([this](engine::AdError e) { HandleOnAdFailedToShow(e); });
    _interstitial->OnAdClosed.Add([this] { HandleOnAdClosed(); });
}

void AdsCtrl::CreateAndLoadGoogleRewardedAd() {
    if (_testMode->enabled) _videoId = _testMode->androidUnits.rewarded;
    _rewardedAd = std::make_unique<engine::RewardedAd>(_videoId);
    _rewardedAd->LoadAd();
    _rewardedAd->OnAdLoaded.Add([this] { HandleRewardedAdLoaded(); });
    _rewardedAd->OnAdFailedToLoad.Add([this](engine::AdError e) { HandleRewardedAdFailedToLoad(e); });
    _rewardedAd->OnAdFailedToShow.Add([this](engine::AdError e) { HandleRewardedAdFailedToShow(e); });
    _rewardedAd->OnUserEarnedReward.Add([this](const engine::Reward& r) { HandleUserEarnedReward(r); });
    _rewardedAd->OnAdClosed.Add([this] { HandleRewardedAdClosed(); });
}

// Here test mode is a flag passed to the network, not a swapped unit id as for the other ads.
void AdsCtrl::InitVideoAd() {
    if (!engine::VideoAds::isSupported()) {
        engine::Log::Info("이 플랫폼은 동영상 광고 네트워크를 지원하지 않습니다");
        return;
    }
    engine::VideoAds::Initialize(_androidId, _testMode->enabled);
    engine::VideoAds::Load(_rewardedVideoId);
}

// ---- shows ----

bool AdsCtrl::IsRewardAdReady() const { return _rewardedAd && _rewardedAd->IsLoaded(); }

void AdsCtrl::ShowVideo(BoolCallback finishCb) {
    if (IsRewardAdReady()) {
        _rewardedAd->Show();
    } else {
        // The result may come after this controller is destroyed. The weak pointer then no longer
        // locks, and the result is dropped without touching `this`.
        engine::VideoAds::Show(_rewardedVideoId,
                               [this, alive = std::weak_ptr<char>(_alive)](engine::VideoShowResult r) {
                                   if (alive.lock()) OnVideoAdResultCb(r);
                               });
    }
    // Cleared for the new show, so a reward earned in an earlier video cannot pay for this one.
    _canAcquireReward = false;
    PlatformServiceCtrl::CustomShowAdsEvent("Video");
    _finishCb = std::move(finishCb);
    _finishCbIsInterstitial = false;
}

void AdsCtrl::ShowInterstitial(BoolCallback cb) {
    const bool online = engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
    if (!online || !_interstitial || !_interstitial->IsLoaded()) {
        if (cb) cb(true);
        return;
    }
    // Stored before Show, so that a failure or closing reported by the ad finds the callback in
    // place and marked as an interstitial's.
    _finishCb = std::move(cb);
    _finishCbIsInterstitial = true;
    _interstitial->Show();
    PlatformServiceCtrl::CustomShowAdsEvent("Interstitial");
}

void AdsCtrl::ProcResult(bool success) {
    // The slot is emptied before the call, not after: the callback may start another show, whose
    // own callback must not be wiped on return. A second event for the same show then finds
    // nothing to call.
    BoolCallback cb = std::move(_finishCb);
    _finishCb = nullptr;
    if (cb) cb(success);
}

// ---- rewarded ad events ----

void AdsCtrl::HandleRewardedAdLoaded() { _rewardedRetry.Reset(); }

// No pending callback is answered here. ShowVideo uses this ad only once it is loaded, so a
// callback waiting during a failed load may belong to the second network's video, which reports
// for itself.
void AdsCtrl::HandleRewardedAdFailedToLoad(engine::AdError /*error*/) {
    // Not at once: offline every load fails, and an immediate reload would never stop.
    After(_rewardedRetry.Next(), [](AdsCtrl& ads) { ads.ReloadRewardedAd(); });
}

// A failed load asks again with the same ad: its unit and handlers stay as they were.
void AdsCtrl::ReloadRewardedAd() { _rewardedAd->LoadAd(); }

void AdsCtrl::ProcVideoResult(bool success) {
    if (!_finishCbIsInterstitial) ProcResult(success);
}

void AdsCtrl::ProcInterstitialResult() {
    if (_finishCbIsInterstitial) ProcResult(true);
}

void AdsCtrl::HandleRewardedAdFailedToShow(engine::AdError /*error*/) { ProcVideoResult(false); }

void AdsCtrl::HandleUserEarnedReward(const engine::Reward& /*reward*/) { _canAcquireReward = true; }

// The result is given on closing, not on earning: the reward event only sets _canAcquireReward,
// and a video closed before that event gives false. The next ad is requested first, so the
// callback already sees the new ad in IsRewardAdReady, not the spent one.
void AdsCtrl::HandleRewardedAdClosed() {
    CreateAndLoadGoogleRewardedAd();
    ProcVideoResult(_canAcquireReward);
}

// This network's result decides alone; _canAcquireReward is not consulted, and anything but
// Finished pays nothing.
void AdsCtrl::OnVideoAdResultCb(engine::VideoShowResult result) {
    ProcVideoResult(result == engine::VideoShowResult::Finished);
}

// ---- interstitial events ----

void AdsCtrl::HandleOnAdLoaded() {
    // A success brings the wait back to its start. The handler is needed just until then: after
    // failed loads it is still in place for the reload, and after a success the next load is made
    // by a new ad object.
    _interstitialRetry.Reset();
    _interstitial->OnAdLoaded.Remove(_onAdLoadedId);
}

void AdsCtrl::ReplaceInterstitial() {
    _interstitial->Destroy();
    RequestInterstitial();
}

void AdsCtrl::HandleOnAdFailedToLoad(engine::AdError /*error*/) {
    // The same growing wait as the rewarded ad's, for the same reason.
    After(_interstitialRetry.Next(), [](AdsCtrl& ads) { ads.ReloadInterstitial(); });
    ProcInterstitialResult();
}

void AdsCtrl::ReloadInterstitial() { _interstitial->LoadAd(); }

void AdsCtrl::HandleOnAdFailedToShow(engine::AdError /*error*/) {
    // The ad that was shown or refused is replaced before the callback runs, so a callback that
    // asks for another interstitial meets the new object.
    ReplaceInterstitial();
    ProcInterstitialResult();
}

void AdsCtrl::HandleOnAdClosed() {
    ReplaceInterstitial();
    ProcInterstitialResult();
}

}  // namespace og
