// The facade keeps the one caller request in flight and settles it exactly once, whichever
// adapter answers and however often: a second finish or a failure after the reward changes
// nothing. Adapters reach the facade through a relay that ends with it, so a late notice of an
// adapter that outlives the facade goes nowhere.

#include "progress/AdsControllerFacade.h"

#include "core/scene/NavigationEventParameter.h"
#include "core/settings/GameSettingsLookup.h"
#include "engine/scene/SharedRandom.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

namespace tarnwell::progress {

// Adapters get this object as a weak callback, and the failure handlers lock it before use. The
// facade holds the lasting reference, so facade_ is not reached through an expired relay.
class AdsControllerFacade::Relay final : public core::ICallback {
public:
    explicit Relay(AdsControllerFacade& facade) : facade_(facade) {}
    void Handle() override { facade_.Handled(); }
    AdsControllerFacade& facade_;
};

namespace {

bool IsOneOf(std::string_view name, std::initializer_list<std::string_view> names) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

// current_ is read from the member primary_, which is declared first and so already set; the
// parameter has been moved from by then. Without a draw function the engine's random range is
// used.
AdsControllerFacade::AdsControllerFacade(
    std::shared_ptr<core::IAdsController> primary, std::shared_ptr<core::IEventManager> eventManager,
    std::shared_ptr<core::IPrefabConfigurationProvider> configurationProvider,
    std::shared_ptr<core::ISceneManager> sceneManager, const engine::Clock& clock,
    std::shared_ptr<core::IAdsController> secondary, Draw draw)
    : primary_(std::move(primary)),
      secondary_(std::move(secondary)),
      current_(primary_.get()),
      eventManager_(std::move(eventManager)),
      configurationProvider_(std::move(configurationProvider)),
      sceneManager_(std::move(sceneManager)),
      clock_(clock),
      draw_(draw ? std::move(draw) : Draw([](int from, int to) { return engine::RandomRange(from, to); })),
      relay_(std::make_shared<Relay>(*this)) {}

// The listener is bound to this object and must not outlast it. listening_ is set only by the
// scene start, so a facade that was never started has nothing to remove.
AdsControllerFacade::~AdsControllerFacade() {
    if (listening_)
        eventManager_->StopListening(core::EventType::Navigate,
                                     core::EventListener::Of<&AdsControllerFacade::OnNavigate>(*this));
}

// Without a scene context the name is empty, which matches none of the scene names tested here.
std::string AdsControllerFacade::SceneName() const {
    const auto& context = sceneManager_->SceneContext();
    return context != nullptr ? context->CurrentScene() : std::string();
}

// The flag decides how far a failure reaches: a caller's request may be repeated or settled as
// failed, while a navigation interstitial can only switch the adapter and leaves request_ alone.
core::AdFailureHandler AdsControllerFacade::FailureHandler(bool callerRequest) {
    return [relay = std::weak_ptr<Relay>(relay_), callerRequest](const std::weak_ptr<core::ICallback>&,
                                                                 core::AdType type) {
        auto alive = relay.lock();
        if (alive == nullptr)
            return;
        if (callerRequest)
            alive->facade_.Failed(type);
        else
            (void)alive->facade_.FailOver(type, false);
    };
}

void AdsControllerFacade::Initialize() {
    Initialize(core::AdFailureHandler());
    // Starts on the primary, even if a failure reported while the adapters were starting had
    // already switched over.
    current_ = primary_.get();
    if (const core::GameSettings* settings = core::FindGameSettings(*configurationProvider_))
        gameConfig_ = *settings;
    eventManager_->StartListening(core::EventType::Navigate,
                                  core::EventListener::Of<&AdsControllerFacade::OnNavigate>(*this));
    listening_ = true;
    // Missing settings count as banners switched off. bannerDue_ stays unset, so Tick has nothing
    // to do.
    if (!gameConfig_ || !gameConfig_->EnableBannerAds) {
        bannerDissabled_ = true;
        InterstitialSwitch();
        return;
    }
    // These scenes start with the banner hidden but not disabled, so a later ShowBannerAd still
    // reaches the adapter.
    if (IsOneOf(SceneName(), {"Level", "Intro", "SnapshotScene", "MainMenu"})) {
        HideBannerAd();
        InterstitialSwitch();
        return;
    }
    bannerDue_ = clock_.Time() + kBannerDelay;
}

void AdsControllerFacade::Tick() {
    if (!bannerDue_ || clock_.Time() < *bannerDue_)
        return;
    // Cleared before showing, so one start gives one banner: started at second 5 it is due at 15,
    // and ticks after that return at once.
    bannerDue_.reset();
    ShowBannerAd();
    InterstitialSwitch();
}

void AdsControllerFacade::InterstitialSwitch() {
    if (gameConfig_)
        interstitialAdsDissabled_ = gameConfig_->InterstitialAdsDissabled;
}

void AdsControllerFacade::Initialize(core::AdFailureHandler /*failed*/) {
    primary_->Initialize(FailureHandler(true));
    if (secondary_ != nullptr)
        secondary_->Initialize(core::AdFailureHandler());
}

void AdsControllerFacade::DissableInterstitialAds() {
    interstitialAdsDissabled_ = true;
    primary_->DissableInterstitialAds();
    if (secondary_ != nullptr)
        secondary_->DissableInterstitialAds();
}

void AdsControllerFacade::PlayRewardedVideoAd(std::weak_ptr<core::ICallback> callback,
                                              core::AdFailureHandler failed) {
    // The request is recorded before the adapter is called, because an adapter may answer from
    // inside the call.
    request_ = {std::move(callback), std::move(failed), false};
    requestType_ = core::AdType::Rewarded;
    // With advertisements off the request counts as watched: the callback runs at once and the
    // caller still gets its reward.
    if (adsDissabled_) {
        Settle(true);
        return;
    }
    current_->PlayRewardedVideoAd(relay_, FailureHandler(true));
}

void AdsControllerFacade::PlayVideoAd(std::weak_ptr<core::ICallback> callback,
                                      core::AdFailureHandler failed) {
    request_ = {std::move(callback), std::move(failed), false};
    requestType_ = core::AdType::Interstitial;
    if (adsDissabled_ || interstitialAdsDissabled_) {
        Settle(true);
        return;
    }
    current_->PlayVideoAd(relay_, FailureHandler(true));
}

void AdsControllerFacade::Handled() {
    Settle(true);
}

// A rewarded video that fails on the primary is replayed on the secondary and the request stays
// open. If it fails there too, FailOver goes back to the primary and returns false, and the
// caller's failure handler runs. A failure after settling may still switch adapters but replays
// nothing.
void AdsControllerFacade::Failed(core::AdType type) {
    if (FailOver(type, !request_.settled))
        return;
    // Banner failures and load failures that name no kind concern no caller's request.
    if (type != core::AdType::Banner && type != core::AdType::None)
        Settle(false);
}

bool AdsControllerFacade::FailOver(core::AdType type, bool repeat) {
    if (type == core::AdType::Banner || type == core::AdType::EngineAd || secondary_ == nullptr)
        return false;
    // Leaving the secondary never repeats the request, which limits it to one replay and stops two
    // failing adapters from passing it back and forth.
    if (current_ != primary_.get()) {
        current_ = primary_.get();
        return false;
    }
    // The secondary was made ready when the facade started; starting it again here would throw
    // away what it has loaded since, and the repeated request could never succeed.
    current_ = secondary_.get();
    if (!repeat)
        return false;
    if (type == core::AdType::Rewarded) {
        current_->PlayRewardedVideoAd(relay_, FailureHandler(true));
        return true;
    }
    if (type == core::AdType::Interstitial) {
        current_->PlayVideoAd(relay_, FailureHandler(true));
        return true;
    }
    // Other kinds have switched the adapter but leave no request to replay.
    return false;
}

void AdsControllerFacade::Settle(bool handled) {
    if (request_.settled)
        return;
    // Marked before calling out: a callback that starts another request refills request_, and
    // setting the flag afterwards would close that new request. An expired callback is skipped,
    // yet the request still counts as settled.
    request_.settled = true;
    if (handled) {
        if (auto callback = request_.callback.lock())
            callback->Handle();
    } else if (request_.failed) {
        request_.failed(request_.callback, requestType_);
    }
}

void AdsControllerFacade::SetBannerPosition(core::AdBannerPosition position) {
    primary_->SetBannerPosition(position);
    if (secondary_ != nullptr)
        secondary_->SetBannerPosition(position);
}

void AdsControllerFacade::ShowBannerAd() {
    if (!bannerDissabled_)
        current_->ShowBannerAd();
}

void AdsControllerFacade::HideBannerAd() {
    primary_->HideBannerAd();
    if (secondary_ != nullptr)
        secondary_->HideBannerAd();
}

bool AdsControllerFacade::RewardedReady() const {
    return current_->RewardedReady();
}

bool AdsControllerFacade::InterstitialReady() const {
    return current_->InterstitialReady();
}

void AdsControllerFacade::OnNavigate(const core::EventPayloadPtr& payload) {
    if (!gameConfig_ || gameConfig_->NavigationAdsDissabled || adsDissabled_ || interstitialAdsDissabled_)
        return;
    const auto* navigation = dynamic_cast<const core::NavigationEventParameter*>(payload.get());
    if (navigation == nullptr)
        return;
    const std::string& target = navigation->Scene;
    const bool multiplayer = target == "Multiplayer";
    // Going to "Multiplayer" qualifies from anywhere. Other targets qualify unless they are listed
    // here or the current scene is "Level": "Shop" qualifies from "MainMenu" but not from "Level".
    const bool qualifies =
        multiplayer || (!IsOneOf(target, {"Zones", "Level", "MainMenu"}) && SceneName() != "Level");
    if (!qualifies)
        return;
    const int n =
        multiplayer
            ? 1
            : std::max(1, gameConfig_->NavigationAdFrequency < 2 ? 1 : gameConfig_->NavigationAdFrequency);
    // The upper bound is exclusive, so a frequency of 4 draws 1, 2 or 3 and shows an interstitial
    // one time in three. With n at 1 the range would be empty, so the draw is skipped and the
    // interstitial is always requested.
    const int draw = n == 1 ? 1 : draw_(1, n);
    // No caller waits for this interstitial, hence the empty callback and a handler that leaves
    // the request in flight untouched.
    if (draw == 1)
        current_->PlayVideoAd(std::weak_ptr<core::ICallback>(), FailureHandler(false));
}

}  // namespace tarnwell::progress
