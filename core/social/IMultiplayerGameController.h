#pragma once
// The multiplayer match service: matchmaking, scores, leaderboard and prizes. Only the lobby's
// test controller implements it; the end-of-level dialogs of multiplayer levels call it.

#include "core/saves/GameMatch.h"
#include "core/saves/MatchMetaData.h"
#include "core/saves/Player.h"
#include "core/saves/PlayerMatch.h"
#include "core/saves/PrizeAward.h"
#include "engine/time/Task.h"

#include <functional>
#include <string>
#include <vector>

namespace tarnwell::core {

/// A change notification without arguments: everyone subscribed is called, in order. Like the
/// event bus, a raise walks a snapshot: a handler may subscribe more (called from the next raise).
class Notification {
public:
    void Subscribe(std::function<void()> handler) { handlers_.push_back(std::move(handler)); }
    void Raise() const {
        const std::vector<std::function<void()>> snapshot = handlers_;
        for (const auto& h : snapshot) h();
    }
    [[nodiscard]] bool Empty() const { return handlers_.empty(); }

private:
    std::vector<std::function<void()>> handlers_;
};

class IMultiplayerGameController {
public:
    virtual ~IMultiplayerGameController() = default;

    virtual void PlayMatch() = 0;
    /// Frame-stepped: ends when the match has been launched.
    virtual engine::Task LaunchMatch() = 0;
    /// Frame-stepped: ends when the final score has been reported.
    virtual engine::Task ReportFinalScore(float score) = 0;
    virtual void ReportScore(float score) = 0;
    [[nodiscard]] virtual Player GetActivePlayer() = 0;
    [[nodiscard]] virtual GameMatch GetActiveMatch() = 0;
    [[nodiscard]] virtual MatchMetaData GetMatchMetaData() = 0;
    [[nodiscard]] virtual std::vector<GameMatch> GetAvailableMatches() = 0;
    [[nodiscard]] virtual std::vector<GameMatch> GetPreviousMatches() = 0;
    [[nodiscard]] virtual std::vector<Player> GetOnlinePlayers() = 0;
    [[nodiscard]] virtual std::vector<PlayerMatch> GetLeaderboard() = 0;
    [[nodiscard]] virtual std::vector<PrizeAward> GetPrizes() = 0;
    virtual void ClaimPrize(const std::string& prizeId, const std::string& prizeDestination) = 0;
    [[nodiscard]] virtual const std::string& Status() const = 0;
    virtual void SetStatus(std::string status) = 0;

    Notification OnInitialized;
    Notification OnMatchmaking;
    Notification OnWaitingForPlayers;
    Notification OnFoundMatch;
    Notification OnMatchReady;
    Notification OnMatchStatusUpdated;
    Notification OnMatchHistoryUpdated;
    Notification OnLoading;
    Notification OnLoadingCompleted;
    Notification OnMessagesLoaded;
    Notification OnMatchMetaDataUpdated;
};

}  // namespace tarnwell::core
