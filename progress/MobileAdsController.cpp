/*
 * Keeps the client's interstitial, rewarded and banner objects and turns their notices into game
 * events, callbacks and failure reports. Initialize fills in the ad unit ids and loads both
 * full-screen ads, so it has to run before anything is played. The Play methods store one callback
 * and one failure handler, shared by both kinds of ad, then either show a loaded ad or take the
 * failure path. The client answers through the functions built by Notices, which lead to the
 * closing, reward and failure methods; these raise ClosedAudioContent and, for closing and
 * failure, load the next ad.
 */
#include "progress/MobileAdsController.h"

#include "core/settings/GameSettingsLookup.h"

#include <utility>

namespace tarnwell::progress {

MobileAdsController::MobileAdsController(
    std::shared_ptr<core::IPrefabConfigurationProvider> configurationProvider,
    std::shared_ptr<core::IEventManager> eventManager, engine::MobileAdsClient& client)
    : configurationProvider_(std::move(configurationProvider)),
      eventManager_(std::move(eventManager)),
      client_(client),
      self_(std::make_shared<MobileAdsController*>(this)) {}

// The pointer is cleared before the ads are destroyed, so a notice raised from inside Destroy
// finds null and cannot enter a half-ended controller.
MobileAdsController::~MobileAdsController() {
    *self_ = nullptr;
    for (auto* ad : {interstitial_.get(), rewardedAd_.get(), bannerView_.get()}) {
        if (ad != nullptr)
            ad->Destroy();
    }
}

// The load failure type is passed in because it depends on who asked: both loads here pass None,
// as no player is waiting for them, while a failure to show names the kind of ad.
engine::MobileAdNotices MobileAdsController::Notices(void (MobileAdsController::*onClosed)(),
                                                     core::AdType failedToLoad, bool rewarded) {
    // Each notice holds only a weak pointer to the shared cell, so the client cannot keep the
    // controller alive. Both tests count: the cell may be gone, or still held with its pointer
    // already cleared.
    auto call = [self = std::weak_ptr<MobileAdsController*>(self_)](auto&& act) {
        return [self, act]() {
            if (auto alive = self.lock(); alive != nullptr && *alive != nullptr)
                act(**alive);
        };
    };
    engine::MobileAdNotices notices;
    notices.loaded = [] {};
    notices.closed = call([onClosed](MobileAdsController& a) { (a.*onClosed)(); });
    if (rewarded) {
        notices.failedToLoad =
            call([failedToLoad](MobileAdsController& a) { a.RewardedFailure(failedToLoad); });
        notices.failedToShow =
            call([](MobileAdsController& a) { a.RewardedFailure(core::AdType::Rewarded); });
        notices.rewardEarned = call([](MobileAdsController& a) { a.OnRewardEarned(); });
    } else {
        notices.failedToLoad = call([failedToLoad](MobileAdsController& a) { a.Failure(failedToLoad); });
        notices.failedToShow = call([](MobileAdsController& a) { a.Failure(core::AdType::Interstitial); });
        notices.rewardEarned = [] {};
    }
    return notices;
}

void MobileAdsController::Initialize(core::AdFailureHandler failed) {
    failedToLoad_ = std::move(failed);
    // Without settings the ids stay as they were and the test devices are not set, but the client
    // is still started and both loads are still asked for.
    if (const core::GameSettings* settings = core::FindGameSettings(*configurationProvider_)) {
        interstatialId_ = settings->GoogleInterstatialId;
        rewardedId_ = settings->GoogleRewardedId;
        bannerId_ = settings->GoogleBannerId;
        // Any other position leaves bannerPlace_ unchanged, which is Bottom unless
        // SetBannerPosition has been called.
        if (settings->DefaultBannerPosition == core::BannerPosition::TopCenter)
            bannerPlace_ = engine::MobileBannerPlace::Top;
        else if (settings->DefaultBannerPosition == core::BannerPosition::BottomCenter)
            bannerPlace_ = engine::MobileBannerPlace::Bottom;
        client_.Initialize();
        if (!settings->TestDeviceIds.empty())
            client_.SetTestDeviceIds(settings->TestDeviceIds);
    } else {
        client_.Initialize();
    }
    LoadInterstitial();
    LoadRewarded();
}

void MobileAdsController::LoadInterstitial() {
    interstitial_ = client_.LoadInterstitial(
        interstatialId_, Notices(&MobileAdsController::OnInterstitialClosed, core::AdType::None, false));
}

void MobileAdsController::LoadRewarded() {
    rewardedAd_ = client_.LoadRewarded(
        rewardedId_, Notices(&MobileAdsController::OnRewardedClosed, core::AdType::None, true));
}

void MobileAdsController::PlayRewardedVideoAd(std::weak_ptr<core::ICallback> callback,
                                              core::AdFailureHandler failed) {
    // Both are replaced before the readiness test, so that a failure is reported to this caller
    // and not to the one before.
    callback_ = std::move(callback);
    failedToLoad_ = std::move(failed);
    if (!RewardedReady()) {
        RewardedFailure(core::AdType::Rewarded);
        return;
    }
    Raise(core::EventType::DisplayedAudioContent);
    rewardedAd_->Show();
}

void MobileAdsController::PlayVideoAd(std::weak_ptr<core::ICallback> callback,
                                      core::AdFailureHandler failed) {
    callback_ = std::move(callback);
    failedToLoad_ = std::move(failed);
    if (!InterstitialReady()) {
        Failure(core::AdType::Interstitial);
        return;
    }
    Raise(core::EventType::DisplayedAudioContent);
    interstitial_->Show();
}

// The callback is taken out of callback_ before it runs. A second reward notice then finds nothing
// to pay, and a callback that starts another ad can store its own without losing it afterwards.
void MobileAdsController::OnRewardEarned() {
    Raise(core::EventType::ClosedAudioContent);
    if (auto callback = std::exchange(callback_, {}).lock())
        callback->Handle();
}

// Pays nothing: the reward comes through OnRewardEarned, so a video closed early only releases the
// music and loads the next one.
void MobileAdsController::OnRewardedClosed() {
    Raise(core::EventType::ClosedAudioContent);
    LoadRewarded();
}

void MobileAdsController::OnInterstitialClosed() {
    Raise(core::EventType::ClosedAudioContent);
    // The shown ad is dropped before the callback runs, so InterstitialReady answers false during
    // the callback and a used ad is not shown again.
    if (interstitial_ != nullptr) {
        interstitial_->Destroy();
        interstitial_.reset();
    }
    if (auto callback = std::exchange(callback_, {}).lock())
        callback->Handle();
    LoadInterstitial();
}

// Goes on to Failure, and so to a new interstitial, only when a handler is set.
void MobileAdsController::RewardedFailure(core::AdType type) {
    Raise(core::EventType::ClosedAudioContent);
    if (failedToLoad_)
        Failure(type);
}

void MobileAdsController::Failure(core::AdType type) {
    Raise(core::EventType::ClosedAudioContent);
    if (interstitial_ != nullptr) {
        interstitial_->Destroy();
        interstitial_.reset();
    }
    // The callback is moved out and handed to the handler, which can pass it on to another
    // adapter; this one no longer holds it.
    auto callback = std::exchange(callback_, {});
    if (failedToLoad_)
        failedToLoad_(callback, type);
    LoadInterstitial();
}

void MobileAdsController::Raise(core::EventType type) {
    eventManager_->TriggerEvent(type);
}

// Moves no banner already on screen: the place is read when ShowBannerAd loads the next one.
void MobileAdsController::SetBannerPosition(core::AdBannerPosition position) {
    if (position == core::AdBannerPosition::BottomCenter)
        bannerPlace_ = engine::MobileBannerPlace::Bottom;
    else if (position == core::AdBannerPosition::TopCenter)
        bannerPlace_ = engine::MobileBannerPlace::Top;
}

void MobileAdsController::ShowBannerAd() {
    if (bannerView_ != nullptr)
        bannerView_->Destroy();
    engine::MobileAdNotices notices;
    notices.loaded = [self = std::weak_ptr<MobileAdsController*>(self_)] {
        if (auto alive = self.lock();
            alive != nullptr && *alive != nullptr && (*alive)->bannerView_ != nullptr)
            (*alive)->bannerView_->Show();
    };
    // Goes straight to the handler with an empty callback, since nobody waits for a banner. By not
    // using Failure it leaves the music and the interstitial alone.
    notices.failedToLoad = [self = std::weak_ptr<MobileAdsController*>(self_)] {
        if (auto alive = self.lock(); alive != nullptr && *alive != nullptr && (*alive)->failedToLoad_)
            (*alive)->failedToLoad_({}, core::AdType::Banner);
    };
    notices.failedToShow = [] {};
    notices.rewardEarned = [] {};
    notices.closed = [] {};
    bannerView_ = client_.LoadBanner(bannerId_, bannerPlace_, std::move(notices));
}

void MobileAdsController::HideBannerAd() {
    if (bannerView_ != nullptr)
        bannerView_->Hide();
}

bool MobileAdsController::RewardedReady() const {
    return rewardedAd_ != nullptr && rewardedAd_->IsLoaded();
}

bool MobileAdsController::InterstitialReady() const {
    return interstitial_ != nullptr && interstitial_->IsLoaded();
}

}  // namespace tarnwell::progress
