#pragma once
// The match service of every scene: no real matches, only the test level. Through the match
// contract it answers what a multiplayer level's end asks (the final score is taken and dropped,
// the status is kept, the notifications exist and are never raised); every other request of the
// contract fails as not implemented. Its own LaunchMatch starts the test level, and its own
// ReportFinalScore opens the lobby.
//
// The contract is a separate object that the controller hands out, so that the two own operations
// can share the contract's names: through IMultiplayerGameController a caller reaches the
// contract's members, through this class the own ones.

#include "core/commands/ICommandSystem.h"
#include "core/contracts/progress/ILevelRepository.h"
#include "core/events/IEventManager.h"
#include "core/scene/ISceneManager.h"
#include "core/social/IMultiplayerGameController.h"
#include "engine/di/Inject.h"
#include "engine/log/Result.h"

#include <memory>
#include <string>
#include <vector>

namespace tarnwell::screens {

/// The contract's side of the test controller.
class TestMatchContract final : public core::IMultiplayerGameController {
public:
    /// Every member below but ReportFinalScore, ReportScore and the status throws
    /// std::logic_error naming itself as not implemented.
    void PlayMatch() override;
    engine::Task LaunchMatch() override;
    /// Ends at once; the score goes nowhere, so the match status never changes.
    engine::Task ReportFinalScore(float score) override;
    /// Does nothing.
    void ReportScore(float score) override;
    [[nodiscard]] core::Player GetActivePlayer() override;
    [[nodiscard]] core::GameMatch GetActiveMatch() override;
    [[nodiscard]] core::MatchMetaData GetMatchMetaData() override;
    [[nodiscard]] std::vector<core::GameMatch> GetAvailableMatches() override;
    [[nodiscard]] std::vector<core::GameMatch> GetPreviousMatches() override;
    [[nodiscard]] std::vector<core::Player> GetOnlinePlayers() override;
    [[nodiscard]] std::vector<core::PlayerMatch> GetLeaderboard() override;
    [[nodiscard]] std::vector<core::PrizeAward> GetPrizes() override;
    void ClaimPrize(const std::string& prizeId, const std::string& prizeDestination) override;
    [[nodiscard]] const std::string& Status() const override { return status_; }
    void SetStatus(std::string status) override { status_ = std::move(status); }

private:
    std::string status_;
};

class TestMultiplayerGameController final {
public:
    static constexpr const char* kTestLevel = "MultiplayerTest";
    static constexpr const char* kLobby = "Multiplayer";

    using Inject =
        engine::Deps<core::ILevelRepository, core::ISceneManager, core::IEventManager, core::ICommandSystem>;
    TestMultiplayerGameController(std::shared_ptr<core::ILevelRepository> levelRepository,
                                  std::shared_ptr<core::ISceneManager> sceneManager,
                                  std::shared_ptr<core::IEventManager> eventManager,
                                  std::shared_ptr<core::ICommandSystem> commandSystem);

    /// Opens the level "MultiplayerTest" of the zone "MultiplayerTest" as a background load;
    /// the level repository's NotFound when it has no such level (nothing opens then).
    engine::Result<void> LaunchMatch();
    /// Opens the lobby at once; the score is not used.
    void ReportFinalScore(float score);
    /// The match contract, for the scene's IMultiplayerGameController.
    [[nodiscard]] const std::shared_ptr<TestMatchContract>& Contract() const { return contract_; }

private:
    std::shared_ptr<TestMatchContract> contract_ = std::make_shared<TestMatchContract>();
    std::shared_ptr<core::ILevelRepository> levelRepository_;
    std::shared_ptr<core::ISceneManager> sceneManager_;
    std::shared_ptr<core::IEventManager> eventManager_;
    std::shared_ptr<core::ICommandSystem> commandSystem_;
};

}  // namespace tarnwell::screens
