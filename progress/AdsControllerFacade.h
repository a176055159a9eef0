#pragma once
// The one way the game asks for advertisements: rewarded videos on request, an interstitial now
// and then when the player moves between screens, and a banner in some scenes. It forwards to the
// current adapter (the primary, or the secondary after a failure of the primary) and answers each
// caller's request once, on the frame thread: Handle() of its callback, or its failure handler.
// One per scene scope, reached through the scope as IAdsController.
//
// Navigation interstitials go to the adapter only while advertisements and interstitials are on.

#include "core/config/IPrefabConfigurationProvider.h"
#include "core/contracts/progress/IAdsController.h"
#include "core/events/IEventManager.h"
#include "core/scene/ISceneManager.h"
#include "core/settings/GameSettings.h"
#include "engine/di/Hooks.h"
#include "engine/di/Inject.h"
#include "engine/time/Clock.h"

#include <functional>
#include <memory>
#include <optional>

namespace tarnwell::progress {

class AdsControllerFacade final : public core::IAdsController,
                                  public engine::IInitializable,
                                  public engine::ITickable {
public:
    /// Seconds after the start before a banner shows in the scenes that have one.
    static constexpr double kBannerDelay = 10.0;
    /// A uniform whole number from the first up to but not including the second.
    using Draw = std::function<int(int, int)>;

    using Inject = engine::Deps<engine::Named<"Primary", core::IAdsController>, core::IEventManager,
                                core::IPrefabConfigurationProvider, core::ISceneManager,
                                engine::Borrowed<engine::Clock>>;
    AdsControllerFacade(std::shared_ptr<core::IAdsController> primary,
                        std::shared_ptr<core::IEventManager> eventManager,
                        std::shared_ptr<core::IPrefabConfigurationProvider> configurationProvider,
                        std::shared_ptr<core::ISceneManager> sceneManager, const engine::Clock& clock,
                        std::shared_ptr<core::IAdsController> secondary = nullptr, Draw draw = nullptr);
    ~AdsControllerFacade() override;
    AdsControllerFacade(const AdsControllerFacade&) = delete;
    AdsControllerFacade& operator=(const AdsControllerFacade&) = delete;

    void DissableAds() override { adsDissabled_ = true; }
    void DissableBannerAds() override { bannerDissabled_ = true; }
    void DissableInterstitialAds() override;
    void PlayRewardedVideoAd(std::weak_ptr<core::ICallback> callback, core::AdFailureHandler failed) override;
    void PlayVideoAd(std::weak_ptr<core::ICallback> callback, core::AdFailureHandler failed) override;
    void SetBannerPosition(core::AdBannerPosition position) override;
    void ShowBannerAd() override;
    void HideBannerAd() override;
    /// Initialises the primary (reporting to the facade) and the secondary (reporting to no one).
    void Initialize(core::AdFailureHandler failed) override;
    [[nodiscard]] bool RewardedReady() const override;
    [[nodiscard]] bool InterstitialReady() const override;

    /// The scene's start: the adapters initialised, the game settings read, navigations heard,
    /// the banner shown after kBannerDelay or hidden, by scene.
    void Initialize() override;
    /// Shows the banner once its delay has passed.
    void Tick() override;

    [[nodiscard]] bool UsingSecondary() const { return current_ != primary_.get(); }

private:
    class Relay;
    struct Request {
        std::weak_ptr<core::ICallback> callback;
        core::AdFailureHandler failed;
        bool settled = true;
    };

    void OnNavigate(const core::EventPayloadPtr& payload);
    /// The adapter's answer to the request in flight.
    void Handled();
    void Failed(core::AdType type);
    void Settle(bool handled);
    /// Moves to the other adapter after a failure of the current one; true when the failed request
    /// was repeated there.
    bool FailOver(core::AdType type, bool repeat);
    [[nodiscard]] std::string SceneName() const;
    void InterstitialSwitch();
    /// What the adapters call on a failure: of the caller's request, or of a navigation
    /// interstitial, which concerns no caller.
    [[nodiscard]] core::AdFailureHandler FailureHandler(bool callerRequest);

    std::shared_ptr<core::IAdsController> primary_;
    std::shared_ptr<core::IAdsController> secondary_;
    core::IAdsController* current_;
    std::shared_ptr<core::IEventManager> eventManager_;
    std::shared_ptr<core::IPrefabConfigurationProvider> configurationProvider_;
    std::shared_ptr<core::ISceneManager> sceneManager_;
    const engine::Clock& clock_;
    Draw draw_;
    std::optional<core::GameSettings> gameConfig_;
    std::shared_ptr<Relay> relay_;
    Request request_;
    core::AdType requestType_ = core::AdType::None;
    bool adsDissabled_ = false;
    bool bannerDissabled_ = false;
    bool interstitialAdsDissabled_ = false;
    bool listening_ = false;
    std::optional<double> bannerDue_;
};

}  // namespace tarnwell::progress
