/*
 * Plays the part of an online game service with one local account. GameServices and its user share
 * an Account, which holds the settings, the activation flag and the queue of answers. Requests
 * post their answer to that queue, and BeginFrame or DeliverPending runs it, so callbacks do not
 * fire inside the request. Only sign-in can succeed; friends, achievements and progress reports
 * log a warning and answer with failure or an empty list.
 */
#include "engine/services/GameServices.h"

#include "engine/log/Log.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace engine {
namespace {

// The login name of the process's user; $USER when the account database has none.
std::string MachineUserName() {
    // sysconf gives -1 when the system sets no limit, hence the 4096-byte fallback.
    const long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 4096);
    passwd entry{};
    passwd* found = nullptr;
    // getpwuid_r returns 0 even when the user has no entry and reports that through a null found.
    // pw_name points into buffer, so it is copied into the returned string before buffer goes.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        found->pw_name != nullptr && found->pw_name[0] != '\0') {
        return found->pw_name;
    }
    const char* user = std::getenv("USER");
    return user != nullptr && user[0] != '\0' ? user : "player";
}

void NotAvailable(const char* what) {
    Log::Warning("GameServices: {0} needs the online service, which is not available on this device", what);
}

}  // namespace

struct GameServices::Account {
    GameServicesSettings settings;
    CompletionQueue completions;
    bool activated = false;
    int signInRequests = 0;
};

class GameServices::LocalAccountUser final : public ILocalUser,
                                             public std::enable_shared_from_this<LocalAccountUser> {
public:
    // Weak, so a user the game still holds does not keep the account alive; once the account is
    // gone, requests return without calling back.
    explicit LocalAccountUser(std::weak_ptr<Account> account) : account_(std::move(account)) {}

    const std::string& UserName() const override {
        Identify();
        return userName_;
    }
    const std::string& Id() const override {
        Identify();
        return id_;
    }
    bool IsFriend() const override { return false; }
    UserState State() const override { return authenticated_ ? UserState::Online : UserState::Offline; }
    std::shared_ptr<const Texture> Image() const override { return nullptr; }

    void Authenticate(std::function<void(bool)> completed) override {
        // The two-parameter lambda can only match the other overload, so this does not call
        // itself.
        Authenticate([completed = std::move(completed)](bool ok, const std::string&) {
            if (completed)
                completed(ok);
        });
    }
    void Authenticate(std::function<void(bool, const std::string&)> completed) override {
        const std::shared_ptr<Account> account = account_.lock();
        if (account == nullptr)
            return;
        ++account->signInRequests;
        // Holds the user weakly: if it ends before delivery, completed is not called.
        account->completions.Post([self = weak_from_this(), completed = std::move(completed)] {
            if (auto user = self.lock())
                user->FinishSignIn(completed);
        });
    }
    void LoadFriends(std::function<void(bool)> completed) override {
        const std::shared_ptr<Account> account = account_.lock();
        if (account == nullptr)
            return;
        NotAvailable("The friends list");
        account->completions.Post([completed = std::move(completed)] {
            if (completed)
                completed(false);
        });
    }
    const std::vector<std::shared_ptr<IUserProfile>>& Friends() const override { return friends_; }
    bool Authenticated() const override { return authenticated_; }
    bool Underage() const override { return false; }

private:
    void FinishSignIn(const std::function<void(bool, const std::string&)>& completed) {
        const std::shared_ptr<Account> account = account_.lock();
        std::string message;
        // Activation and settings are judged at delivery, so Activate called after Authenticate
        // but before the next BeginFrame still lets the sign-in succeed.
        if (account == nullptr || !account->activated) {
            message = "The game services are not activated";
        } else if (!account->settings.signInSucceeds) {
            message = "The local account refused the sign-in";
        }
        // An empty message means success. A later refused sign-in also clears an earlier
        // successful one.
        authenticated_ = message.empty();
        if (completed)
            completed(authenticated_, message);
    }

    // Read when first asked, so that settings a test makes before then apply.
    void Identify() const {
        // id_ is never empty once filled, so it marks both strings as read; later settings changes
        // have no effect on them. With an empty userId and uid 1000, id_ becomes "1000".
        if (!id_.empty())
            return;
        const std::shared_ptr<Account> account = account_.lock();
        const GameServicesSettings settings = account != nullptr ? account->settings : GameServicesSettings{};
        userName_ = settings.userName.empty() ? MachineUserName() : settings.userName;
        id_ = settings.userId.empty() ? std::to_string(::getuid()) : settings.userId;
    }

    std::weak_ptr<Account> account_;
    mutable std::string userName_;
    mutable std::string id_;
    std::vector<std::shared_ptr<IUserProfile>> friends_;
    bool authenticated_ = false;
};

// localUser_ is built from account_, so account_ has to be declared before it in the class. The
// settings arrive only in the body, which is early enough because the user reads them on demand.
GameServices::GameServices(GameServicesSettings settings)
    : account_(std::make_shared<Account>()), localUser_(std::make_shared<LocalAccountUser>(account_)) {
    account_->settings = std::move(settings);
}

GameServices::~GameServices() = default;

void GameServices::Activate() {
    account_->activated = true;
}

bool GameServices::Activated() const {
    return account_->activated;
}

std::shared_ptr<ILocalUser> GameServices::LocalUser() const {
    return localUser_;
}

void GameServices::LoadAchievements(std::function<void(std::vector<AchievementState>)> completed) {
    NotAvailable("The achievement list");
    account_->completions.Post([completed = std::move(completed)] {
        if (completed)
            completed({});
    });
}

void GameServices::ReportProgress(std::string achievementId, double percent,
                                  std::function<void(bool)> completed) {
    (void)achievementId;
    (void)percent;
    NotAvailable("Reporting achievement progress");
    account_->completions.Post([completed = std::move(completed)] {
        if (completed)
            completed(false);
    });
}

GameServicesSettings& GameServices::Settings() {
    return account_->settings;
}

int GameServices::SignInRequests() const {
    return account_->signInRequests;
}

void GameServices::BeginFrame(World&) {
    account_->completions.Deliver();
}

void GameServices::DeliverPending() {
    account_->completions.Deliver();
}

}  // namespace engine
