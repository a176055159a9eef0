/*
 * Holds at most one full-screen ad request and turns the ad service's events into an answer for
 * its caller. Play records the request and shows the placement; OnAdFinish or OnAdError settles it
 * later, and requestHeld_ is cleared before the caller is told. The service is listened to from a
 * Play until a held request finishes or this object is destroyed. Banners go a separate way,
 * without callbacks.
 */
#include "progress/EngineAdsController.h"

#include "core/settings/GameSettingsLookup.h"
#include "engine/log/Log.h"

#include <utility>

namespace tarnwell::progress {
namespace {

// Only the two centred places of the settings' alignment map onto a banner place.
std::optional<core::AdBannerPosition> BannerPlaceOf(core::BannerPosition position) {
    // An alignment without a counterpart gives nothing, and Initialize then keeps the position it
    // had.
    switch (position) {
        case core::BannerPosition::TopCenter:
            return core::AdBannerPosition::TopCenter;
        case core::BannerPosition::BottomCenter:
            return core::AdBannerPosition::BottomCenter;
        default:
            return std::nullopt;
    }
}

void Tell(const std::weak_ptr<core::ICallback>& callback) {
    // The callback is held weakly: if its owner is gone nothing happens, otherwise lock keeps it
    // alive while it runs.
    if (auto alive = callback.lock())
        alive->Handle();
}

}  // namespace

EngineAdsController::EngineAdsController(
    std::shared_ptr<core::IPrefabConfigurationProvider> configurationProvider, engine::AdService& service)
    : configurationProvider_(std::move(configurationProvider)), service_(service) {}

EngineAdsController::~EngineAdsController() {
    // The service knows this object by reference, so it must be taken off the list before it goes;
    // the service has to outlive it.
    StopListening();
}

void EngineAdsController::Listen() {
    // The flag keeps repeated Play calls from registering the listener twice.
    if (!listening_)
        service_.AddListener(*this);
    listening_ = true;
}

void EngineAdsController::StopListening() {
    if (listening_)
        service_.RemoveListener(*this);
    listening_ = false;
}

void EngineAdsController::Reload() {
    service_.Load(kInterstitialId);
    service_.Load(kRewardedId);
}

void EngineAdsController::Initialize(core::AdFailureHandler failed) {
    failedToLoad_ = std::move(failed);
    // Without settings the game id stays empty and the banner position keeps its default,
    // BottomCenter.
    if (const core::GameSettings* settings = core::FindGameSettings(*configurationProvider_)) {
        gameId_ = settings->GameId;
        if (auto place = BannerPlaceOf(settings->DefaultBannerPosition))
            bannerPosition_ = *place;
    }
    service_.Initialize(gameId_, false, true);
    Reload();
}

void EngineAdsController::PlayRewardedVideoAd(std::weak_ptr<core::ICallback> callback,
                                              core::AdFailureHandler failed) {
    Play(kRewardedId, core::AdType::Rewarded, std::move(callback), std::move(failed));
}

void EngineAdsController::PlayVideoAd(std::weak_ptr<core::ICallback> callback,
                                      core::AdFailureHandler failed) {
    Play(kInterstitialId, core::AdType::Interstitial, std::move(callback), std::move(failed));
}

void EngineAdsController::Play(const char* placement, core::AdType type,
                               std::weak_ptr<core::ICallback> callback, core::AdFailureHandler failed) {
    Listen();
    service_.Load(placement);
    // With ads disabled the caller's success callback runs at once, for rewarded videos too, and
    // no request is held.
    if (adsDissabled_) {
        Tell(callback);
        return;
    }
    // The request is stored in full before Show, so that an event raised during that call already
    // finds it.
    requestHeld_ = true;
    heldPlacement_ = placement;
    callback_ = std::move(callback);
    failedToLoad_ = std::move(failed);
    if (!service_.IsReady(placement)) {
        // Nothing will ever answer a placement that is not ready: the caller hears it now.
        Fail(type);
        return;
    }
    service_.Show(placement);
}

void EngineAdsController::Fail(core::AdType type) {
    if (!requestHeld_)
        return;
    // Cleared before the handler runs, so a further Fail returns at the top. The callback is
    // handed to the handler, which decides whether to run it.
    requestHeld_ = false;
    auto callback = std::exchange(callback_, {});
    if (failedToLoad_)
        failedToLoad_(callback, type);
}

void EngineAdsController::OnAdFinish(const std::string& placement, engine::AdShowResult result) {
    if (!requestHeld_)
        return;
    // Finished counts as success for both placements and Skipped only for "video"; everything else
    // goes to Fail.
    const bool rewarded = placement == kRewardedId;
    // Done before the caller is told, because its callback may start another Play, whose listening
    // would be undone if this came later.
    StopListening();
    Reload();
    // A skipped rewarded video earns nothing; the caller hears that it ended all the same.
    if (result == engine::AdShowResult::Finished || (result == engine::AdShowResult::Skipped && !rewarded)) {
        requestHeld_ = false;
        Tell(std::exchange(callback_, {}));
        return;
    }
    Fail(rewarded ? core::AdType::Rewarded : core::AdType::Interstitial);
}

void EngineAdsController::OnAdError(const std::string& message) {
    engine::Log::Warning("EngineAdsController: {0}", message);
    // With no request held, the last handler stored gets an empty callback; that is the one from
    // Initialize until a Play replaces it.
    if (!requestHeld_) {
        if (failedToLoad_)
            failedToLoad_({}, core::AdType::EngineAd);
        return;
    }
    Fail(core::AdType::EngineAd);
}

void EngineAdsController::SetBannerPosition(core::AdBannerPosition position) {
    bannerPosition_ = position;
    service_.SetBannerPosition(position);
}

void EngineAdsController::ShowBannerAd() {
    engine::Log::Info("Showing Banner Ad");
    if (adsDissabled_ || bannerDissabled_ || !service_.IsReady(kBannerId))
        return;
    // Initialize only stores the position from the settings, so the service is given it here,
    // before the banner shows.
    service_.SetBannerPosition(bannerPosition_);
    service_.Load(kBannerId);
    service_.ShowBanner(kBannerId);
}

void EngineAdsController::HideBannerAd() {
    if (service_.IsReady(kBannerId))
        service_.HideBanner();
}

bool EngineAdsController::RewardedReady() const {
    return service_.IsReady(kRewardedId);
}

bool EngineAdsController::InterstitialReady() const {
    return service_.IsReady(kInterstitialId);
}

}  // namespace tarnwell::progress
