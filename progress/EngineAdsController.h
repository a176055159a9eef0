#pragma once
// The adapter of the engine's own advertising service: named placements "rewardedVideo", "video"
// and "banner", loaded one by one. The primary adapter of every scene.
//
// A request that cannot end well ends in its failure handler instead of silence: a placement
// that is not ready, a failed show, a skipped rewarded video and a service error each report
// once, so that the caller leaves the player a way on. A request answers once: the callback and
// handler are dropped when it is settled.

#include "core/config/IPrefabConfigurationProvider.h"
#include "core/contracts/progress/IAdsController.h"
#include "engine/di/Inject.h"
#include "engine/services/AdService.h"

#include <memory>
#include <string>

namespace tarnwell::progress {

class EngineAdsController final : public core::IAdsController, public engine::IAdServiceListener {
public:
    static constexpr const char* kRewardedId = "rewardedVideo";
    static constexpr const char* kInterstitialId = "video";
    static constexpr const char* kBannerId = "banner";

    using Inject = engine::Deps<core::IPrefabConfigurationProvider, engine::Borrowed<engine::AdService>>;
    EngineAdsController(std::shared_ptr<core::IPrefabConfigurationProvider> configurationProvider,
                        engine::AdService& service);
    ~EngineAdsController() override;
    EngineAdsController(const EngineAdsController&) = delete;
    EngineAdsController& operator=(const EngineAdsController&) = delete;

    void DissableAds() override { adsDissabled_ = true; }
    void DissableBannerAds() override { bannerDissabled_ = true; }
    /// Interstitials have no switch of their own here.
    void DissableInterstitialAds() override {}
    void PlayRewardedVideoAd(std::weak_ptr<core::ICallback> callback, core::AdFailureHandler failed) override;
    void PlayVideoAd(std::weak_ptr<core::ICallback> callback, core::AdFailureHandler failed) override;
    void SetBannerPosition(core::AdBannerPosition position) override;
    void ShowBannerAd() override;
    void HideBannerAd() override;
    void Initialize(core::AdFailureHandler failed) override;
    [[nodiscard]] bool RewardedReady() const override;
    [[nodiscard]] bool InterstitialReady() const override;

    void OnAdReady(const std::string& placement) override {}
    void OnAdStart(const std::string& placement) override {}
    void OnAdError(const std::string& message) override;
    void OnAdFinish(const std::string& placement, engine::AdShowResult result) override;

    [[nodiscard]] core::AdBannerPosition BannerPosition() const { return bannerPosition_; }

private:
    void Play(const char* placement, core::AdType type, std::weak_ptr<core::ICallback> callback,
              core::AdFailureHandler failed);
    /// Ends the request held, if any, in its handler.
    void Fail(core::AdType type);
    void Listen();
    void StopListening();
    void Reload();

    std::shared_ptr<core::IPrefabConfigurationProvider> configurationProvider_;
    engine::AdService& service_;
    std::string gameId_;
    core::AdBannerPosition bannerPosition_ = core::AdBannerPosition::BottomCenter;
    bool adsDissabled_ = false;
    bool bannerDissabled_ = false;
    // The request waiting for its end: what it asked for and whom to tell.
    bool requestHeld_ = false;
    std::string heldPlacement_;
    std::weak_ptr<core::ICallback> callback_;
    core::AdFailureHandler failedToLoad_;
    bool listening_ = false;
};

}  // namespace tarnwell::progress
