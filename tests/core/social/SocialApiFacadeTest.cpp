// The social facade in both its forms: the development one with its stored test user, and the
// one other builds use, which goes to the platform's local user.

#include "core/social/SocialApiFacade.h"
#include "core/social/TestLocalUser.h"
#include "tests/engine/io/TempFolder.h"

#include <gtest/gtest.h>

#include <optional>

namespace tarnwell::core {
namespace {

using DevelopmentFacade = BasicSocialApiFacade<true>;
using PlatformFacade = BasicSocialApiFacade<false>;

// Gives each test its own temporary folder and its own game services, so stored ids and sign-in
// counts don't leak from one test to another.
class SocialApiFacadeTest : public ::testing::Test {
protected:
    testing_io::TempFolder folder;
    std::shared_ptr<engine::GameServices> services = std::make_shared<engine::GameServices>();

    // Builds a new store on the same file with each call. A value read this way must have been
    // saved to disk, not merely kept in the memory of another store.
    [[nodiscard]] std::shared_ptr<engine::PreferenceStore> Preferences() const {
        return std::make_shared<engine::PreferenceStore>(folder.Path() / "preferences.json");
    }
};

TEST_F(SocialApiFacadeTest, TheDevelopmentBuildTakesTheDevelopmentForm) {
    EXPECT_TRUE(kDevelopmentBuild);  // the dev preset
    // The extra parentheses keep the macro from taking the comma between the template arguments as
    // a separator of its own.
    EXPECT_TRUE((std::is_same_v<SocialApiFacade, DevelopmentFacade>));
}

TEST_F(SocialApiFacadeTest, AFreshDeviceStoresATestIdFrom1To255AndLaterRunsKeepIt) {
    DevelopmentFacade first(services, Preferences());
    const std::shared_ptr<engine::ILocalUser> user = first.GetLocalUser();
    EXPECT_EQ(first.GetLocalUser(), user);  // remembered

    const std::string stored = Preferences()->GetString("TestUserId");  // read back from the file
    ASSERT_FALSE(stored.empty());
    const int id = std::stoi(stored);
    EXPECT_GE(id, 1);
    EXPECT_LE(id, 255);
    // stoi stops at the first character that isn't a digit and accepts leading zeros. Turning the
    // number back into text shows that the stored id has neither.
    EXPECT_EQ(std::to_string(id), stored);
    EXPECT_EQ(user->Id(), stored);
    EXPECT_EQ(user->UserName(), "test user " + stored);
    EXPECT_TRUE(user->Authenticated());
    EXPECT_FALSE(user->Underage());
    EXPECT_EQ(user->State(), engine::UserState::Online);

    // A second facade on a fresh store plays the next run of the game. It must find the saved id
    // and not draw a new one.
    DevelopmentFacade nextRun(services, Preferences());
    EXPECT_EQ(nextRun.GetLocalUser()->Id(), stored);
    EXPECT_EQ(nextRun.GetLocalUser()->UserName(), "test user " + stored);
}

TEST_F(SocialApiFacadeTest, AStoredEmptyIdIsReplacedAndAStoredOneIsUsed) {
    // Both cases use the same file, so "42" overwrites the id that the first case generated.
    for (const char* stored : {"", "42"}) {
        auto preferences = Preferences();
        preferences->SetString("TestUserId", stored);
        ASSERT_TRUE(preferences->Save().Ok());
        DevelopmentFacade facade(services, preferences);
        const std::string id = facade.GetLocalUser()->Id();
        if (std::string(stored).empty()) {
            EXPECT_FALSE(id.empty());
            // The replacement must reach the file too, or the next run would find the empty id
            // again and choose another.
            EXPECT_EQ(Preferences()->GetString("TestUserId"), id);
        } else {
            EXPECT_EQ(id, "42");
        }
    }
}

TEST_F(SocialApiFacadeTest, TheDevelopmentFormSignsInAtOnceWithoutAskingThePlatform) {
    DevelopmentFacade facade(services, Preferences());
    // An optional tells three outcomes apart: no answer yet, refused, and signed in. A plain bool
    // couldn't show that the callback hasn't run.
    std::optional<bool> result;
    facade.Authenticate([&](bool ok) { result = ok; });
    EXPECT_EQ(result, true);
    EXPECT_EQ(services->SignInRequests(), 0);
}

TEST_F(SocialApiFacadeTest, OtherBuildsHandOutThePlatformsUserAndAskThePlatformUntilItIsSignedIn) {
    PlatformFacade facade(services);
    EXPECT_EQ(facade.GetLocalUser(), services->LocalUser());

    std::optional<bool> refused;
    facade.Authenticate([&](bool ok) { refused = ok; });  // the client is not activated yet
    EXPECT_FALSE(refused.has_value());
    // The answer arrives only when pending callbacks are delivered. The lambdas capture local
    // variables by reference, so delivery has to happen while those are still in scope.
    services->DeliverPending();
    EXPECT_EQ(refused, false);

    services->Activate();
    std::optional<bool> signedIn;
    facade.Authenticate([&](bool ok) { signedIn = ok; });
    services->DeliverPending();
    EXPECT_EQ(signedIn, true);
    // The refused request counts as well: one before activation and one after make 2. A refusal is
    // not remembered, so the platform is asked again.
    EXPECT_EQ(services->SignInRequests(), 2);

    std::optional<bool> again;
    facade.Authenticate([&](bool ok) { again = ok; });
    EXPECT_EQ(again, true);  // already signed in: at once, without another request
    EXPECT_EQ(services->SignInRequests(), 2);
}

TEST(TestLocalUserTest, ItsOperationsNeverAnswer) {
    // Callbacks passed to this user are dropped, not answered with false. Code that waits for one
    // of them would wait forever, which is why the development facade answers sign-in itself.
    TestLocalUser user("9");
    bool called = false;
    user.Authenticate([&](bool) { called = true; });
    user.Authenticate([&](bool, const std::string&) { called = true; });
    user.LoadFriends([&](bool) { called = true; });
    EXPECT_FALSE(called);
    EXPECT_FALSE(user.IsFriend());
    EXPECT_EQ(user.Image(), nullptr);
    EXPECT_TRUE(user.Friends().empty());
}

}  // namespace
}  // namespace tarnwell::core
