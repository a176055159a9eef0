/*
 * Compares the achievements listed in the game settings with those already stored, and awards the
 * ones the player's statistics now earn. Initialize awards and saves first, then asks the game
 * services for their achievement list; the answer arrives in OnAchievementsLoaded, which reports
 * the awards gathered in newAwards_. The adapter at the top passes these calls on to the engine's
 * services and tells whether a user is authenticated.
 */
#include "progress/SocialDriver.h"

#include "core/settings/GameSettingsLookup.h"
#include "engine/log/Log.h"

#include <algorithm>
#include <utility>

namespace tarnwell::progress {

GameServicesAchievements::GameServicesAchievements(engine::GameServices& services,
                                                   std::shared_ptr<engine::ILocalUser> user)
    : services_(services), user_(std::move(user)) {}

bool GameServicesAchievements::SignedIn() const {
    // No user counts as signed out, so Initialize then leaves the services alone.
    return user_ != nullptr && user_->Authenticated();
}

void GameServicesAchievements::LoadAchievements(
    std::function<void(std::vector<engine::AchievementState>)> completed) {
    services_.LoadAchievements(std::move(completed));
}

void GameServicesAchievements::ReportProgress(std::string achievementId, double percent,
                                              std::function<void(bool)> completed) {
    services_.ReportProgress(std::move(achievementId), percent, std::move(completed));
}

SocialDriver::SocialDriver(std::shared_ptr<core::IPlayerAchievementsRepository> achievements,
                           std::shared_ptr<core::IPrefabConfigurationProvider> configProvider,
                           std::shared_ptr<core::IPlayerStatisticsRepository> statistics,
                           std::shared_ptr<IAchievementServices> services)
    : achievements_(std::move(achievements)),
      configProvider_(std::move(configProvider)),
      statistics_(std::move(statistics)),
      services_(std::move(services)) {}

void SocialDriver::Initialize() {
    const core::GameSettings* settings = core::FindGameSettings(*configProvider_);
    // Without achievements there is nothing to award, and returning also skips the request to the
    // game services.
    if (settings == nullptr || settings->Achievements.empty())
        return;
    const auto statistics = statistics_->GetStatistics();
    if (statistics == nullptr)
        return;
    const auto awarded = achievements_->GetAchievements();
    for (const core::PlayerAchievement& achievement : settings->Achievements) {
        // The name decides whether an award is already stored; the statistics are tested only for
        // names not found.
        const bool known = std::any_of(awarded.begin(), awarded.end(),
                                       [&](const auto& a) { return a.Name == achievement.Name; });
        if (known || !achievement.IsAchieved(*statistics))
            continue;
        // The settings' entry is const and stays as it is; the copy carries the award time.
        core::PlayerAchievement award = achievement;
        award.DateAwarded = core::DateTime::UtcNow();
        achievements_->SaveAchievement(award);
        // Added after the save, so an award whose save throws is not listed as new.
        newAwards_.push_back(std::move(award));
    }
    if (services_ != nullptr && services_->SignedIn())
        services_->LoadAchievements(
            [this, alive = std::weak_ptr<bool>(alive_)](std::vector<engine::AchievementState> list) {
                // Checked before any member is touched, because the captured this dangles once the
                // driver is gone.
                if (!alive.expired())
                    OnAchievementsLoaded(list);
            });
}

void SocialDriver::OnAchievementsLoaded(const std::vector<engine::AchievementState>& achievements) {
    if (achievements.empty())
        engine::Log::Info("Error: no achievements found");
    else
        engine::Log::Info("Got {0} achievements", achievements.size());
    for (const core::PlayerAchievement& award : newAwards_) {
        // This callback captures nothing, so it does not depend on the driver's lifetime.
        services_->ReportProgress(award.Id, 100.0, [](bool reported) {
            if (reported)
                engine::Log::Info("Successfully reported achievement progress");
            else
                engine::Log::Info("Failed to report achievement");
        });
    }
}

}  // namespace tarnwell::progress
