#pragma once
// Awards the achievements of the game settings that the saved statistics earn, stores each new
// award once, and reports this run's new awards to the game services when the player is signed in.
// Awards stored while signed out are not reported later: only the awards of this run are.

#include "core/config/IPrefabConfigurationProvider.h"
#include "core/contracts/progress/IPlayerAchievementsRepository.h"
#include "core/contracts/progress/IPlayerStatisticsRepository.h"
#include "core/saves/PlayerAchievement.h"
#include "engine/di/Hooks.h"
#include "engine/services/GameServices.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tarnwell::progress {

/// What the driver needs of the platform's game services.
class IAchievementServices {
public:
    virtual ~IAchievementServices() = default;
    [[nodiscard]] virtual bool SignedIn() const = 0;
    virtual void LoadAchievements(std::function<void(std::vector<engine::AchievementState>)> completed) = 0;
    virtual void ReportProgress(std::string achievementId, double percent,
                                std::function<void(bool)> completed) = 0;
};

/// The desktop's game services and their local user.
class GameServicesAchievements final : public IAchievementServices {
public:
    GameServicesAchievements(engine::GameServices& services, std::shared_ptr<engine::ILocalUser> user);
    [[nodiscard]] bool SignedIn() const override;
    void LoadAchievements(std::function<void(std::vector<engine::AchievementState>)> completed) override;
    void ReportProgress(std::string achievementId, double percent,
                        std::function<void(bool)> completed) override;

private:
    engine::GameServices& services_;
    std::shared_ptr<engine::ILocalUser> user_;
};

class SocialDriver final : public engine::IInitializable {
public:
    SocialDriver(std::shared_ptr<core::IPlayerAchievementsRepository> achievements,
                 std::shared_ptr<core::IPrefabConfigurationProvider> configProvider,
                 std::shared_ptr<core::IPlayerStatisticsRepository> statistics,
                 std::shared_ptr<IAchievementServices> services);

    /// Awards, stores and, when signed in, reports. Throws what the repositories throw.
    void Initialize() override;
    /// The awards of this run, in award order.
    [[nodiscard]] const std::vector<core::PlayerAchievement>& NewAwards() const { return newAwards_; }

private:
    void OnAchievementsLoaded(const std::vector<engine::AchievementState>& achievements);

    std::shared_ptr<core::IPlayerAchievementsRepository> achievements_;
    std::shared_ptr<core::IPrefabConfigurationProvider> configProvider_;
    std::shared_ptr<core::IPlayerStatisticsRepository> statistics_;
    std::shared_ptr<IAchievementServices> services_;
    std::vector<core::PlayerAchievement> newAwards_;
    // The game services answer on a later frame, maybe after the driver's scene has ended: their
    // callback reaches the driver only while this lives.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace tarnwell::progress
