#pragma once
// The one stand-in of the tests: advertising clients scripted by the test, since no advertising
// network runs here. The engine's service answers its placements' readiness as told and delivers
// the notices the test queues at the start of a later frame (or when the test delivers them);
// the mobile client's objects load, fail and close when the test says so.

#include "engine/services/AdService.h"
#include "engine/services/CompletionQueue.h"
#include "engine/services/MobileAdsClient.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tarnwell_testing {

class ScriptedAdService final : public engine::AdService {
public:
    void Initialize(const std::string& id, bool test, bool perPlacement) override {
        gameId = id;
        testMode = test;
        loadPerPlacement = perPlacement;
        ++initialised;
    }
    void Load(const std::string& placement) override { loads.push_back(placement); }
    [[nodiscard]] bool IsReady(const std::string& placement) const override {
        auto it = ready.find(placement);
        return it != ready.end() && it->second;
    }
    void Show(const std::string& placement) override { shown.push_back(placement); }
    void AddListener(engine::IAdServiceListener& listener) override {
        if (std::find(listeners.begin(), listeners.end(), &listener) == listeners.end())
            listeners.push_back(&listener);
    }
    void RemoveListener(engine::IAdServiceListener& listener) override {
        listeners.erase(std::remove(listeners.begin(), listeners.end(), &listener), listeners.end());
    }
    void SetBannerPosition(engine::AdBannerPosition position) override { bannerPosition = position; }
    void ShowBanner(const std::string& placement) override { bannersShown.push_back(placement); }
    void HideBanner() override { ++bannersHidden; }

    /// Queues a notice for the listeners of the moment it is delivered.
    void Finish(const std::string& placement, engine::AdShowResult result) {
        Queue([this, placement, result] {
            for (auto* l : Snapshot()) l->OnAdFinish(placement, result);
        });
    }
    void Error(const std::string& message) {
        Queue([this, message] {
            for (auto* l : Snapshot()) l->OnAdError(message);
        });
    }
    void Ready(const std::string& placement) {
        Queue([this, placement] {
            for (auto* l : Snapshot()) l->OnAdReady(placement);
        });
    }
    /// Delivers what was queued (tests without a frame loop).
    void Deliver() { notices_.Deliver(); }
    void BeginFrame(engine::World& /*world*/) override { notices_.Deliver(); }

    std::map<std::string, bool> ready;
    std::vector<std::string> loads;
    std::vector<std::string> shown;
    std::vector<std::string> bannersShown;
    int bannersHidden = 0;
    engine::AdBannerPosition bannerPosition = engine::AdBannerPosition::Center;
    std::vector<engine::IAdServiceListener*> listeners;
    std::string gameId;
    bool testMode = true;
    bool loadPerPlacement = false;
    int initialised = 0;

private:
    void Queue(std::function<void()> notice) { notices_.Post(std::move(notice)); }
    std::vector<engine::IAdServiceListener*> Snapshot() const { return listeners; }
    engine::CompletionQueue notices_;
};

/// A mobile client whose objects the test drives: each one made is kept with its notices.
class ScriptedMobileAds final : public engine::MobileAdsClient {
public:
    struct Ad final : engine::MobileAd {
        [[nodiscard]] bool IsLoaded() const override { return loaded && !destroyed; }
        void Show() override { ++shows; }
        void Hide() override { ++hides; }
        void Destroy() override { destroyed = true; }
        std::string kind;
        std::string unitId;
        engine::MobileAdNotices notices;
        bool loaded = false;
        bool destroyed = false;
        int shows = 0;
        int hides = 0;
    };

    void Initialize() override { ++initialised; }
    void SetTestDeviceIds(std::vector<std::string> ids) override { testDevices = std::move(ids); }
    std::unique_ptr<engine::MobileAd> LoadInterstitial(const std::string& unit,
                                                       engine::MobileAdNotices n) override {
        return Make("interstitial", unit, std::move(n));
    }
    std::unique_ptr<engine::MobileAd> LoadRewarded(const std::string& unit,
                                                   engine::MobileAdNotices n) override {
        return Make("rewarded", unit, std::move(n));
    }
    std::unique_ptr<engine::MobileAd> LoadBanner(const std::string& unit, engine::MobileBannerPlace place,
                                                 engine::MobileAdNotices n) override {
        bannerPlace = place;
        return Make("banner", unit, std::move(n));
    }

    /// The last object made of that kind.
    Ad* Last(const std::string& kind) {
        for (auto it = made.rbegin(); it != made.rend(); ++it) {
            if ((*it)->kind == kind)
                return it->get();
        }
        return nullptr;
    }
    [[nodiscard]] int Count(const std::string& kind) const {
        return static_cast<int>(
            std::count_if(made.begin(), made.end(), [&](const auto& a) { return a->kind == kind; }));
    }

    int initialised = 0;
    std::vector<std::string> testDevices;
    engine::MobileBannerPlace bannerPlace = engine::MobileBannerPlace::Bottom;
    // Every object handed out, kept here so that the test can look at it after the adapter let go.
    std::vector<std::shared_ptr<Ad>> made;

private:
    // What the adapter owns: a view of an object the client keeps.
    struct View final : engine::MobileAd {
        explicit View(std::shared_ptr<Ad> a) : ad(std::move(a)) {}
        [[nodiscard]] bool IsLoaded() const override { return ad->IsLoaded(); }
        void Show() override { ad->Show(); }
        void Hide() override { ad->Hide(); }
        void Destroy() override { ad->Destroy(); }
        std::shared_ptr<Ad> ad;
    };
    std::unique_ptr<engine::MobileAd> Make(std::string kind, const std::string& unit,
                                           engine::MobileAdNotices n) {
        auto ad = std::make_shared<Ad>();
        ad->kind = std::move(kind);
        ad->unitId = unit;
        ad->notices = std::move(n);
        made.push_back(ad);
        return std::make_unique<View>(ad);
    }
};

}  // namespace tarnwell_testing
