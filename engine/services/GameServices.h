#pragma once
// The platform game services on the desktop: a local, offline account. Activation makes the
// client the active one; signing in then authenticates the local user of the machine (its login
// name, its numeric user id), with no network. Whatever needs the online service (friends, the
// achievement list, progress reports) answers that it is not available.
//
// A WorldModule: every answer arrives at the start of a later frame, on the frame thread. Tests
// steer it through its settings (a refused sign-in, a given user) and may deliver answers
// without a frame loop.

#include "engine/scene/WorldModule.h"
#include "engine/services/CompletionQueue.h"
#include "engine/services/ILocalUser.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct GameServicesSettings {
    /// Cleared, the platform refuses to sign the user in.
    bool signInSucceeds = true;
    /// The local user's name and id; empty: those of the machine's user.
    std::string userName;
    std::string userId;
};

/// One achievement as the game services list it.
struct AchievementState {
    std::string id;
    /// 0 to 100.
    double percentCompleted = 0.0;
    bool completed = false;
};

class GameServices final : public WorldModule {
public:
    explicit GameServices(GameServicesSettings settings = {});
    ~GameServices() override;
    GameServices(const GameServices&) = delete;
    GameServices& operator=(const GameServices&) = delete;

    /// Makes this client the active game-services platform; signing in needs it.
    void Activate();
    [[nodiscard]] bool Activated() const;

    /// The user of this device, the same object for the whole run.
    [[nodiscard]] std::shared_ptr<ILocalUser> LocalUser() const;

    /// Needs the online service: `completed` receives an empty list.
    void LoadAchievements(std::function<void(std::vector<AchievementState>)> completed);
    /// Needs the online service: `completed` receives false.
    void ReportProgress(std::string achievementId, double percent, std::function<void(bool)> completed);

    /// Read when a request is answered; a test may change it at any time.
    [[nodiscard]] GameServicesSettings& Settings();
    /// Sign-in requests made so far (answered or not).
    [[nodiscard]] int SignInRequests() const;

    void BeginFrame(World& world) override;
    /// Answers every pending request now (tests without a frame loop).
    void DeliverPending();

private:
    struct Account;
    class LocalAccountUser;

    // Shared with the local user, which callers may keep longer than the services: once the
    // services are gone, its requests are never answered.
    std::shared_ptr<Account> account_;
    std::shared_ptr<LocalAccountUser> localUser_;
};

}  // namespace engine
