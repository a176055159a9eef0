#pragma once
// The adapter of a mobile advertising client: ad units by identifier from the game settings, one
// interstitial, one rewarded video and one banner object at a time, and the music paused around
// every advertisement (DisplayedAudioContent before it shows, ClosedAudioContent when it ends).
// Every failure to load or show reaches the failure handler, which the facade uses to fail over;
// after any failure a new interstitial is loaded, so that a passing network fault does not end
// interstitials for the rest of the scene. Bound by no scene: the candidate secondary adapter.

#include "core/config/IPrefabConfigurationProvider.h"
#include "core/contracts/progress/IAdsController.h"
#include "core/events/IEventManager.h"
#include "engine/services/MobileAdsClient.h"

#include <memory>
#include <string>

namespace tarnwell::progress {

class MobileAdsController final : public core::IAdsController {
public:
    MobileAdsController(std::shared_ptr<core::IPrefabConfigurationProvider> configurationProvider,
                        std::shared_ptr<core::IEventManager> eventManager, engine::MobileAdsClient& client);
    ~MobileAdsController() override;
    MobileAdsController(const MobileAdsController&) = delete;
    MobileAdsController& operator=(const MobileAdsController&) = delete;

    /// The three switches have no effect in this adapter.
    void DissableAds() override {}
    void DissableBannerAds() override {}
    void DissableInterstitialAds() override {}
    void PlayRewardedVideoAd(std::weak_ptr<core::ICallback> callback, core::AdFailureHandler failed) override;
    void PlayVideoAd(std::weak_ptr<core::ICallback> callback, core::AdFailureHandler failed) override;
    void SetBannerPosition(core::AdBannerPosition position) override;
    void ShowBannerAd() override;
    void HideBannerAd() override;
    void Initialize(core::AdFailureHandler failed) override;
    [[nodiscard]] bool RewardedReady() const override;
    [[nodiscard]] bool InterstitialReady() const override;

    [[nodiscard]] engine::MobileBannerPlace BannerPlace() const { return bannerPlace_; }

private:
    void LoadInterstitial();
    void LoadRewarded();
    void OnRewardEarned();
    void OnRewardedClosed();
    void OnInterstitialClosed();
    void RewardedFailure(core::AdType type);
    void Failure(core::AdType type);
    void Raise(core::EventType type);
    /// Notices of a client object, which reach this adapter only while it lives.
    [[nodiscard]] engine::MobileAdNotices Notices(void (MobileAdsController::*onClosed)(),
                                                  core::AdType failedToLoad, bool rewarded);

    std::shared_ptr<core::IPrefabConfigurationProvider> configurationProvider_;
    std::shared_ptr<core::IEventManager> eventManager_;
    engine::MobileAdsClient& client_;
    std::unique_ptr<engine::MobileAd> interstitial_;
    std::unique_ptr<engine::MobileAd> rewardedAd_;
    std::unique_ptr<engine::MobileAd> bannerView_;
    core::AdFailureHandler failedToLoad_;
    std::weak_ptr<core::ICallback> callback_;
    std::string interstatialId_;
    std::string rewardedId_;
    std::string bannerId_;
    engine::MobileBannerPlace bannerPlace_ = engine::MobileBannerPlace::Bottom;
    // Cleared when the adapter ends, so that a late notice of the client reaches nothing.
    std::shared_ptr<MobileAdsController*> self_;
};

}  // namespace tarnwell::progress
