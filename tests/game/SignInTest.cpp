// The sign-in screen as the program opens it: the local account signs the machine's user in and
// the first start goes on to "Intro"; a refused sign-in shows "Login failed" and a pulsing retry
// button that opens "Intro" without signing in again. Each scene start is reported to analytics.

#include "core/social/ISocialApiFacade.h"
#include "core/social/SplashScreen.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/io/PreferenceStore.h"
#include "engine/render/RenderSystem.h"
#include "engine/services/Analytics.h"
#include "engine/services/GameServices.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "tests/game/GameScenario.h"

#include <algorithm>

namespace tarnwell::game::testing {
namespace {

class SignInTest : public GameScenario {
protected:
    [[nodiscard]] engine::GameServices& Services() const {
        return *world->FindModule<engine::GameServices>();
    }
    [[nodiscard]] core::SplashScreen* Screen() const { return world->FindObjectOfType<core::SplashScreen>(); }
};

TEST_F(SignInTest, TheLocalAccountSignsInAndTheFirstStartGoesOnToIntroWhichReportsToAnalytics) {
    std::ifstream plugin(SourceAssets() / "Prefabs/GamePlugins/Analytics.gameplugin.prefab.json");
    Write("Prefabs/GamePlugins/Analytics.gameplugin.prefab.json",
          std::string(std::istreambuf_iterator<char>(plugin), {}));
    // The intro renders the thumbnails of the whole catalogue before the plug-ins come.
    fs::copy(SourceAssets() / "Prefabs", root / "Prefabs",
             fs::copy_options::recursive | fs::copy_options::skip_existing);
    Boot();
    world->AddModule(std::make_unique<engine::RenderSystem>(nullptr, glm::ivec2(1080, 1920)));
    std::vector<engine::AnalyticsEvent> sent;
    world->FindModule<engine::Analytics>()->SetObserver(
        [&](const engine::AnalyticsEvent& e) { sent.push_back(e); });
    engine::LogCapture capture;

    world->LoadScene("SignIn");
    world->Step(kFrame);
    ASSERT_NE(Screen(), nullptr);
    EXPECT_FALSE(Screen()->Button->Owner().ActiveSelf());  // hidden from the start
    std::vector<engine::Scene*> active;
    for (int i = 0; i < 30; ++i) {
        world->Step(kFrame);
        if (active.empty() || active.back() != world->ActiveScene())
            active.push_back(world->ActiveScene());
    }

    EXPECT_TRUE(Services().Activated());
    EXPECT_EQ(Services().SignInRequests(), 1);
    EXPECT_TRUE(capture.Contains("Social: Authenticated"));
    EXPECT_FALSE(capture.Contains("Failed to authenticate"));
    // Opened with no scene context, "Intro" takes the first-start path of the bootstrap: one
    // navigation opens it once more, and that one stays.
    EXPECT_EQ(opened, (std::vector<std::string>{"Intro", "Intro"}));
    EXPECT_EQ(world->ActiveSceneName(), "Intro");
    EXPECT_EQ(active.size(), 3u) << "sign-in, the bare Intro, the Intro that stays";

    // The plug-ins, analytics among them, come once the intro's thumbnails are done.
    for (int i = 0; i < 3000 && sent.empty(); ++i) world->Step(kFrame);
    for (const engine::LogLine& line : capture.Lines()) {
        EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
    }
    ASSERT_FALSE(sent.empty());
    for (const engine::AnalyticsEvent& event : sent) {
        EXPECT_EQ(event.name, "SCENE_LOADED");
        EXPECT_EQ(event.parameters, (std::vector<engine::AnalyticsParameter>{
                                        {"SCENE_NAME", "Intro"}, {"SCENE_ORIENTATION", "Portrait"}}));
    }
    EXPECT_EQ(capture.Count("Analytics: no analytics service on this device; events are not recorded"), 1u);
}

TEST_F(SignInTest, ARefusedSignInShowsLoginFailedAndAPulsingRetryThatOpensIntroWithoutSigningInAgain) {
    Boot();
    auto& input =
        world->AddModule(std::make_unique<engine::Input>(std::make_unique<engine::ScriptedInput>()));
    auto& script = static_cast<engine::ScriptedInput&>(*input.Source());
    auto& ui = world->AddModule(std::make_unique<engine::UiSystem>(*world));
    Services().Settings().signInSucceeds = false;
    engine::LogCapture capture;

    world->LoadScene("SignIn");
    Steps(3);  // open, start and ask, answer
    ASSERT_NE(Screen(), nullptr);
    engine::Button& retry = *Screen()->Button;
    engine::Text& label = *Screen()->Text;
    EXPECT_TRUE(capture.Contains("Failed to authenticate"));
    EXPECT_FALSE(capture.Contains("Social: Authenticated"));
    EXPECT_EQ(label.GetText(), "Login failed");
    EXPECT_EQ(label.Color(), glm::vec4(1, 0, 0, 1));
    EXPECT_TRUE(retry.Owner().ActiveInHierarchy());

    // Back and forth between its own scale and 1.2, each way in 0.5 s.
    std::vector<float> scales;
    for (int i = 0; i < 20; ++i) {
        world->Step(kFrame);
        scales.push_back(retry.GetTransform().LocalScale().x);
    }
    const auto [low, high] = std::minmax_element(scales.begin(), scales.end());
    EXPECT_NEAR(*high, 1.2f, 1e-3f);
    EXPECT_NEAR(*low, 1.0f, 1e-3f);
    for (size_t i = 0; i + 10 < scales.size(); ++i) EXPECT_NEAR(scales[i], scales[i + 10], 1e-3f) << i;
    EXPECT_EQ(world->ActiveSceneName(), "SignIn");  // sign-in never opens "Intro" by itself
    EXPECT_EQ(Opened("Intro"), 0);

    // The button's centre in canvas units, then in screen pixels of the scaled overlay canvas.
    const auto corners = engine::RectTransform::Of(retry.Owner())->WorldCorners();
    const float scale = Screen()->Owner().GetComponent<engine::Canvas>()->ScaleFactor();
    const glm::vec2 centre =
        glm::vec2(ui.ScreenSize()) * 0.5f + (glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f * scale;
    script.TouchDown(1, centre);
    script.TouchUp(1, centre, 1);
    Steps(20);
    EXPECT_EQ(opened, (std::vector<std::string>{"Intro", "Intro"}))
        << "one navigation after the bare opening";
    EXPECT_EQ(Services().SignInRequests(), 1);
}

TEST_F(SignInTest, TheApplicationScopeHandsOutTheSocialFacadeWithItsPreferencesInTheDataFolder) {
    Boot();
    const auto facade = world->AppScope().TryResolve<core::ISocialApiFacade>();
    ASSERT_NE(facade, nullptr);
    EXPECT_EQ(facade, world->AppScope().Resolve<core::ISocialApiFacade>());  // one for the run
    const std::string id = facade->GetLocalUser()->Id();
    EXPECT_EQ(engine::PreferenceStore(DataPath() / "preferences.json").GetString("TestUserId"), id);
}

}  // namespace
}  // namespace tarnwell::game::testing
