#pragma once
// A stand-in local user of development builds: signed in, of age, with a stored test id. Its
// operations do nothing and never answer.

#include "engine/services/ILocalUser.h"

#include <memory>
#include <string>
#include <vector>

namespace tarnwell::core {

class TestLocalUser final : public engine::ILocalUser {
public:
    /// Named "test user " followed by the id.
    explicit TestLocalUser(std::string id);

    [[nodiscard]] const std::string& UserName() const override { return userName; }
    [[nodiscard]] const std::string& Id() const override { return id; }
    [[nodiscard]] bool IsFriend() const override { return isFriend; }
    [[nodiscard]] engine::UserState State() const override { return state; }
    [[nodiscard]] std::shared_ptr<const engine::Texture> Image() const override { return image; }

    void Authenticate(std::function<void(bool)> completed) override {}
    void Authenticate(std::function<void(bool, const std::string&)> completed) override {}
    void LoadFriends(std::function<void(bool)> completed) override {}
    [[nodiscard]] const std::vector<std::shared_ptr<engine::IUserProfile>>& Friends() const override {
        return friends;
    }
    [[nodiscard]] bool Authenticated() const override { return authenticated; }
    [[nodiscard]] bool Underage() const override { return underage; }

private:
    std::string userName;
    std::string id;
    bool isFriend = false;
    engine::UserState state = engine::UserState::Online;
    std::shared_ptr<const engine::Texture> image;
    std::vector<std::shared_ptr<engine::IUserProfile>> friends;
    bool authenticated = false;
    bool underage = false;
};

}  // namespace tarnwell::core
