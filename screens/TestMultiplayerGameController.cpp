/*
 * Provides a match service in two halves: a contract object whose calls do nothing or throw
 * through one shared helper, and a controller that runs a navigation or level command on the spot.
 * The halves exchange nothing here, so a final score given to the contract does not open the
 * lobby; only the controller's own method does.
 */
#include "screens/TestMultiplayerGameController.h"

#include "core/commands/LoadLevelCommand.h"
#include "core/scene/NavigationCommand.h"

#include <any>
#include <stdexcept>

namespace tarnwell::screens {
namespace {

constexpr float kLobbyDelay = 0.3f;

// Being noreturn, it lets the members with a return type end without a return statement.
[[noreturn]] void NotImplemented(const char* member) {
    throw std::logic_error(std::string("TestMultiplayerGameController.") + member + " is not implemented");
}

}  // namespace

void TestMatchContract::PlayMatch() {
    NotImplemented("PlayMatch");
}

// There is no co_ keyword in the body, so this is a plain function: it throws at the call itself,
// not when the task is awaited.
engine::Task TestMatchContract::LaunchMatch() {
    NotImplemented("LaunchMatch");
}

engine::Task TestMatchContract::ReportFinalScore(float /*score*/) {
    // Makes the body a coroutine, so the caller gets a real task to await.
    co_return;
}

void TestMatchContract::ReportScore(float /*score*/) {}

core::Player TestMatchContract::GetActivePlayer() {
    NotImplemented("GetActivePlayer");
}

core::GameMatch TestMatchContract::GetActiveMatch() {
    NotImplemented("GetActiveMatch");
}

core::MatchMetaData TestMatchContract::GetMatchMetaData() {
    NotImplemented("GetMatchMetaData");
}

std::vector<core::GameMatch> TestMatchContract::GetAvailableMatches() {
    NotImplemented("GetAvailableMatches");
}

std::vector<core::GameMatch> TestMatchContract::GetPreviousMatches() {
    NotImplemented("GetPreviousMatches");
}

std::vector<core::Player> TestMatchContract::GetOnlinePlayers() {
    NotImplemented("GetOnlinePlayers");
}

std::vector<core::PlayerMatch> TestMatchContract::GetLeaderboard() {
    NotImplemented("GetLeaderboard");
}

std::vector<core::PrizeAward> TestMatchContract::GetPrizes() {
    NotImplemented("GetPrizes");
}

void TestMatchContract::ClaimPrize(const std::string& /*prizeId*/, const std::string& /*prizeDestination*/) {
    NotImplemented("ClaimPrize");
}

TestMultiplayerGameController::TestMultiplayerGameController(
    std::shared_ptr<core::ILevelRepository> levelRepository,
    std::shared_ptr<core::ISceneManager> sceneManager, std::shared_ptr<core::IEventManager> eventManager,
    std::shared_ptr<core::ICommandSystem> commandSystem)
    : levelRepository_(std::move(levelRepository)),
      sceneManager_(std::move(sceneManager)),
      eventManager_(std::move(eventManager)),
      commandSystem_(std::move(commandSystem)) {}

// The same constant serves as both arguments of the lookup. A failed lookup returns before any
// command exists.
engine::Result<void> TestMultiplayerGameController::LaunchMatch() {
    auto level = levelRepository_->GetLevel(kTestLevel, kTestLevel);
    if (!level)
        return level.Error();
    // The command is a temporary that ends with this statement. Success therefore means that the
    // level was found and Execute returned, not that the level has finished loading.
    core::LoadLevelCommand(level.Value(), sceneManager_, eventManager_, commandSystem_, nullptr, {})
        .Execute(std::any());
    return {};
}

// Has no result to hand back, unlike LaunchMatch: the lobby is named by a constant and needs no
// lookup.
void TestMultiplayerGameController::ReportFinalScore(float /*score*/) {
    core::NavigationCommand(kLobby, kLobby, sceneManager_, eventManager_, false, kLobbyDelay, nullptr)
        .Execute(std::any());
}

}  // namespace tarnwell::screens
