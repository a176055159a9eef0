// The intro as the program opens it: the real scenes, installers, loader and thumbnail loader over
// a temporary copy of the packaged assets (drawn without pixels), stepped frame by frame from the
// first opening of "Intro" until the main menu has replaced it.

#include "core/game/IIntro.h"
#include "core/scene/NavigationEventParameter.h"
#include "engine/device/DeviceInfo.h"
#include "engine/ui/Canvas.h"
#include "screens/Intro.h"
#include "tests/game/GameScenario.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace tarnwell::screens {
namespace {

using game::testing::GameScenario;
namespace fs = std::filesystem;

// Steps the game from the loading of the intro scene until the main menu is active, and checks
// what happened on the way. One test records navigation requests together with the number of
// cached files at that moment and gathers the loading texts frame by frame; the other blocks the
// cache folder and expects the same end. Both loops stop after 3000 frames, so an intro that hangs
// fails a check instead of running for ever.
class IntroTest : public GameScenario {
protected:
    void SetUp() override {
        GameScenario::SetUp();
        // Every template, so that the loader has the whole catalogue to render.
        fs::copy(game::testing::SourceAssets() / "Prefabs", root / "Prefabs",
                 fs::copy_options::recursive | fs::copy_options::skip_existing);
    }
    // Counts the entries directly in this version's cache folder, without going into subfolders.
    // The folder is looked for first because directory_iterator throws on a path that does not
    // exist; a missing folder counts as 0.
    [[nodiscard]] size_t CachedFiles() const {
        const fs::path folder = DataPath() / "spritecache" / engine::DeviceInfo::ApplicationVersion();
        if (!fs::exists(folder))
            return 0;
        return static_cast<size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
    }
    // Null when the scene is not found, has no scope or its scope resolves no intro, so the loop
    // can ask after every step, whichever scene is loaded.
    [[nodiscard]] std::shared_ptr<core::IIntro> IntroOfScene() const {
        engine::Scene* intro = world->FindScene("Intro");
        return intro != nullptr && intro->Scope() != nullptr ? intro->Scope()->TryResolve<core::IIntro>()
                                                             : nullptr;
    }
};

TEST_F(IntroTest, TheMainMenuIsAskedForOnceAfterEveryThumbnailIsCachedWithTheLoadingTextsInTurn) {
    Boot();
    struct Navigation {
        core::NavigationEventParameter parameter;
        size_t cachedFiles;
    };
    std::vector<Navigation> navigations;
    // The files are counted inside the callback, at the moment of the request; a count taken after
    // the loop would also take in thumbnails written later.
    const auto listener = core::EventListener::FromClosure([&](const core::EventPayloadPtr& payload) {
        if (auto p = std::dynamic_pointer_cast<const core::NavigationEventParameter>(payload))
            navigations.push_back({*p, CachedFiles()});
    });
    world->AppScope().Resolve<core::IEventManager>()->StartListening(core::EventType::Navigate, listener);

    world->LoadScene("Intro");
    std::vector<std::string> texts;
    bool sawBackground = false;
    for (int frame = 0; frame < 3000 && world->ActiveSceneName() != "MainMenu"; ++frame) {
        world->Step(game::testing::kFrame);
        if (const auto intro = IntroOfScene()) {
            // A text is added only when it differs from the last one, so many frames with the same
            // text give one entry, while a text that came back later would be listed again.
            if (texts.empty() || texts.back() != intro->LoadingContext())
                texts.push_back(intro->LoadingContext());
            if (engine::GameObject* canvas = std::dynamic_pointer_cast<Intro>(intro)->BackgroundCanvas()) {
                sawBackground =
                    canvas->GetComponent<engine::Canvas>()->SortingOrder() == -1 && canvas->ChildCount() == 1;
            }
        }
    }
    ASSERT_EQ(world->ActiveSceneName(), "MainMenu");
    // More frames after the switch give a second request time to arrive before the requests are
    // counted.
    Steps(30);

    ASSERT_EQ(navigations.size(), 1u);
    EXPECT_EQ(navigations[0].parameter.Scene, "MainMenu");
    EXPECT_EQ(navigations[0].parameter.SceneParameter, "MainMenu");
    EXPECT_TRUE(navigations[0].parameter.Async);
    EXPECT_FLOAT_EQ(navigations[0].parameter.Delay, 0.0f);
    // Asked for only once the loader had written its last thumbnail.
    EXPECT_GT(navigations[0].cachedFiles, 50u);
    // The same count now as at the request means that no thumbnail was added in the frames since.
    EXPECT_EQ(navigations[0].cachedFiles, CachedFiles());
    EXPECT_EQ(texts,
              (std::vector<std::string>{"Initializing UI", "Loading game content...", "Starting Menu"}));
    EXPECT_TRUE(sawBackground);
}

TEST_F(IntroTest, AThumbnailCacheThatCannotBeWrittenStillLeadsToTheMainMenu) {
    // Done before Boot, so the obstacle is there from the start. The data folder has to be made
    // first, because an ofstream does not create missing parent folders.
    fs::create_directories(DataPath());
    std::ofstream(DataPath() / "spritecache") << "a file where the cache folder should be";
    Boot();
    world->LoadScene("Intro");
    for (int frame = 0; frame < 3000 && world->ActiveSceneName() != "MainMenu"; ++frame)
        world->Step(game::testing::kFrame);
    EXPECT_EQ(world->ActiveSceneName(), "MainMenu");
}

}  // namespace
}  // namespace tarnwell::screens
