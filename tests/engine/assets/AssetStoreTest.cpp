/*
 * Writes small template, text and scene files into a temporary folder and checks what the asset
 * store makes of them: loaded templates, injected components, log lines and error values. The
 * fixture registers the component type and binds its service before a test creates a store on the
 * same folder and registry. Direct loads answer at once, while label and key loads started
 * asynchronously, and scene changes, finish in a later World::Step. Good files lie beside broken
 * ones, so that the tests also show that one bad file does not stop its neighbours.
 */
#include "engine/assets/AssetStore.h"
#include "engine/assets/DataScenes.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using engine::AssetStore;
using engine::World;

// The service the container injects. Its implementations return different points, so the number
// tells which binding was used.
struct IScore {
    virtual ~IScore() = default;
    virtual int Points() const = 0;
};
struct Score : IScore {
    int Points() const override { return 12; }
};

// A component that takes a service by constructor injection and has data fields.
struct Scoreboard : engine::Component {
    using Inject = engine::Deps<IScore>;
    // The Deps list above names the services the container has to pass here, so the two must stay
    // in step. The plain fields are filled from JSON and keep their defaults where a template
    // leaves them out.
    explicit Scoreboard(std::shared_ptr<IScore> s) : score(std::move(s)) {}
    std::shared_ptr<IScore> score;
    int bonus = 0;
    std::string title;
};

// Gives each test its own folder of files and a world with an empty scene. Tests make the store
// themselves, either as a local for direct loads or as a module of the world where loads must
// finish during a step.
class AssetStoreTest : public ::testing::Test {
protected:
    fs::path root;
    World world;

    void SetUp() override {
        // Process id and test name together keep parallel runs and neighbouring tests apart. The
        // folder is cleared first in case an earlier run with the same id left files behind.
        root = fs::temp_directory_path() / ("tarnwell-assets-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        // The strings are the keys used in the JSON, tied to the members they fill. A type that is
        // not registered here, like "NoSuchThing" below, is an error in the template.
        world.Registry()
            .Register<Scoreboard>("Scoreboard")
            .Field("bonus", &Scoreboard::bonus)
            .Field("title", &Scoreboard::title);
        world.AppScope().Bind<IScore>().To<Score>().AsSingle();
        Write("Prefabs/GameConstructs/Board.GameConstruct.prefab.json", R"({
            "name": "Board.GameConstruct", "labels": ["GameConstruct"],
            "components": [{"type": "Scoreboard", "fields": {"bonus": 5, "title": "Top"}}],
            "children": [{"name": "Panel", "position": [1, 2, 3],
                          "components": [{"type": "Scoreboard", "fields": {"bonus": 1}}]}]
        })");
        Write("Prefabs/GameConstructs/Other.GameConstruct.prefab.json",
              R"({"name": "Other.GameConstruct", "labels": ["GameConstruct"]})");
        Write("Prefabs/GamePlugins/A.gameplugin.prefab.json", R"({"name": "A.gameplugin"})");
        // This file and the next are valid JSON and fail only on their content: a string where a
        // number belongs, and a component type nobody registered.
        Write("Prefabs/GamePlugins/Broken.gameplugin.prefab.json",
              R"({"name": "Broken", "components": [{"type": "Scoreboard", "fields": {"bonus": "many"}}]})");
        Write("Prefabs/GamePlugins/Unknown.gameplugin.prefab.json",
              R"({"name": "Unknown", "components": [{"type": "NoSuchThing"}]})");
        Write("Zones/Zone1/Level1.txt", "level text");
        world.CreateEmptyScene("Test");
    }
    void TearDown() override { fs::remove_all(root); }

    void Write(const std::string& path, const std::string& text) {
        fs::create_directories((root / path).parent_path());
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement and a store can read it straight away.
        std::ofstream(root / path) << text;
    }
};

TEST_F(AssetStoreTest, ATemplateInstantiatedTwiceGivesIndependentInjectedCopies) {
    AssetStore store(root, world.Registry());
    auto board = store.LoadTemplate("Prefabs/GameConstructs/Board.GameConstruct");
    ASSERT_NE(board, nullptr);
    // The root and its child Panel.
    EXPECT_EQ(board->root.Count(), 2u);
    auto& a = world.Instantiate(board->root);
    auto& b = world.Instantiate(board->root);
    EXPECT_EQ(a.Name(), "Board.GameConstruct(Clone)");
    EXPECT_NE(&a, &b);
    auto* sa = a.GetComponent<Scoreboard>();
    ASSERT_NE(sa, nullptr);
    EXPECT_EQ(sa->score->Points(), 12);
    EXPECT_EQ(sa->bonus, 5);
    EXPECT_EQ(sa->title, "Top");
    // Changing one copy must leave the other at the template's 5, which would fail if the copies
    // shared a component.
    sa->bonus = 99;
    EXPECT_EQ(b.GetComponent<Scoreboard>()->bonus, 5);
    EXPECT_EQ(a.Find("Panel")->GetComponent<Scoreboard>()->bonus, 1);
    EXPECT_EQ(a.Find("Panel")->GetTransform().LocalPosition(), glm::vec3(1, 2, 3));
}

TEST_F(AssetStoreTest, BadTemplatesNameTheFileAndFieldAndTheRestLoads) {
    // Set up before the load, since the messages are written while the templates are read.
    engine::LogCapture capture;
    engine::Log::SetEnabled(true);
    AssetStore store(root, world.Registry());
    auto plugins = store.LoadAllTemplates("Prefabs/GamePlugins/");
    // Of the three files in the folder only A is usable, and the two broken ones are skipped
    // instead of failing the whole call.
    ASSERT_EQ(plugins.size(), 1u);
    EXPECT_EQ(plugins[0]->key, "A.gameplugin");
    EXPECT_TRUE(capture.ContainsPart(
        "Prefabs/GamePlugins/Broken.gameplugin.prefab.json: root.components[0].Scoreboard.bonus"));
    EXPECT_TRUE(capture.ContainsPart(
        "Unknown.gameplugin.prefab.json: root.components[0].type: unknown component type \"NoSuchThing\""));
    EXPECT_EQ(store.LoadTemplate("Prefabs/GameConstructs/Missing"), nullptr);
    EXPECT_TRUE(capture.Contains("AssetStore: no template at Prefabs/GameConstructs/Missing"));
    EXPECT_TRUE(store.LoadAllTemplates("Prefabs/Nothing/").empty());
    const auto text = store.LoadText("Zones/Zone1/Level1.txt");
    ASSERT_TRUE(text);
    EXPECT_EQ(text.Value(), "level text");
    const auto missing = store.LoadText("Zones/Zone1/Level2.txt");
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.Error().code, engine::ErrorCode::NotFound);
    EXPECT_EQ(store.ListRaw("Zones/Zone1"), std::vector<std::string>{"Zones/Zone1/Level1.txt"});
}

TEST_F(AssetStoreTest, AsyncLoadsDeliverOnALaterFrameItemByItem) {
    // Handed to the world as a module, because the asynchronous loads are completed by the world's
    // step. The list filled by the callback must outlive that step.
    auto& store = world.AddModule(std::make_unique<AssetStore>(root, world.Registry()));
    std::vector<std::string> delivered;
    auto byLabel = store.LoadTemplatesByLabelAsync(
        "GameConstruct", [&](const engine::TemplateAsset& t) { delivered.push_back(t.key); });
    auto byKey = store.LoadTemplateAsync("Other.GameConstruct");
    auto missing = store.LoadTemplateAsync("Nope");
    // Nothing is delivered inside the call itself, so a caller can still set up its own state
    // after asking.
    EXPECT_FALSE(byLabel->IsDone());
    world.Step(0.02f);
    EXPECT_TRUE(byLabel->Succeeded());
    EXPECT_EQ(delivered, (std::vector<std::string>{"Board.GameConstruct", "Other.GameConstruct"}));
    ASSERT_TRUE(byKey->Succeeded());
    EXPECT_EQ(byKey->Result()->key, "Other.GameConstruct");
    EXPECT_EQ(missing->GetStatus(), engine::AssetLoad::Status::Failed);
    // The failed load counts as held too: label, key and missing make three. Releasing one drops
    // its results and leaves two.
    EXPECT_EQ(store.HeldLoadCount(), 3u);
    byLabel->Release();
    EXPECT_TRUE(byLabel->Results().empty());
    EXPECT_EQ(store.HeldLoadCount(), 2u);
}

TEST_F(AssetStoreTest, DataScenesRunTheirInstallersThenMakeInjectedObjects) {
    // The second installer name has no match on purpose: it must be logged while the first still
    // runs and the objects are still made.
    Write("Scenes/Menu.scene.json", R"({
        "installers": ["Common", "Missing"],
        "objects": [{"name": "Board", "components": [{"type": "Scoreboard", "fields": {"bonus": 3}}]}]
    })");
    // 77 against the application's 12 shows which scope the component was injected from.
    struct SceneScore : IScore {
        int Points() const override { return 77; }
    };
    engine::LogCapture capture;
    engine::Log::SetEnabled(true);
    AssetStore store(root, world.Registry());
    engine::InstallerRegistry installers;
    installers.Register("Common",
                        [](engine::Container& scope) { scope.Bind<IScore>().To<SceneScore>().AsSingle(); });
    // The world uses the store and the installers when the scene is loaded, so both locals must
    // still be alive during the step below.
    engine::RegisterDataScenes(world, store, installers);
    world.LoadScene("Menu");
    // LoadScene only asks for the change; the scene is active after the step.
    world.Step(0.02f);
    ASSERT_EQ(world.ActiveSceneName(), "Menu");
    auto* board = world.FindObjectOfType<Scoreboard>();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->Owner().Name(), "Board");
    EXPECT_EQ(board->score->Points(), 77);  // the scene's binding, not the application's
    EXPECT_EQ(board->bonus, 3);
    EXPECT_TRUE(capture.Contains("No installer named Missing"));
}

}  // namespace

namespace {

// Counts lines, not occurrences, so a line that holds the text twice still counts once. The tests
// use it to prove that a message was not repeated.
size_t LinesWith(const engine::LogCapture& capture, std::string_view part) {
    return static_cast<size_t>(
        std::count_if(capture.Lines().begin(), capture.Lines().end(),
                      [&](const auto& line) { return line.text.find(part) != std::string::npos; }));
}

TEST_F(AssetStoreTest, AnUnreadableTemplateIsLoggedOnceAndToldFromAMissingOne) {
    // Cut off in the middle, so it cannot be parsed at all, unlike Broken, which parses but has a
    // field of the wrong type. Both must be remembered as unreadable.
    Write("Prefabs/GamePlugins/Garbled.gameplugin.prefab.json", R"({"name": "Garbled", "labels": [)");
    engine::LogCapture capture;
    engine::Log::SetEnabled(true);
    auto& store = world.AddModule(std::make_unique<AssetStore>(root, world.Registry()));
    // Every call returns null, but only the first one for each file may log.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(store.LoadTemplate("Prefabs/GamePlugins/Broken.gameplugin"), nullptr);
        EXPECT_EQ(store.LoadTemplate("Prefabs/GamePlugins/Garbled.gameplugin"), nullptr);
    }
    EXPECT_EQ(LinesWith(capture, "cannot read template Prefabs/GamePlugins/Broken.gameplugin.prefab.json"),
              1u);
    EXPECT_EQ(LinesWith(capture, "cannot read template Prefabs/GamePlugins/Garbled.gameplugin.prefab.json"),
              1u);
    // Asked with a result, a missing template is told from a broken one, and is not logged.
    const auto missing = store.FindTemplate("Prefabs/GamePlugins/Missing.gameplugin");
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.Error().code, engine::ErrorCode::NotFound);
    EXPECT_EQ(LinesWith(capture, "Missing.gameplugin"), 0u);
    const auto garbled = store.FindTemplate("Prefabs/GamePlugins/Garbled.gameplugin");
    ASSERT_FALSE(garbled);
    EXPECT_EQ(garbled.Error().code, engine::ErrorCode::Unreadable);
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // message begins with the file's path.
    EXPECT_EQ(garbled.Error().message.rfind("Prefabs/GamePlugins/Garbled.gameplugin.prefab.json: ", 0), 0u);
    const auto found = store.FindTemplate("Prefabs/GamePlugins/A.gameplugin");
    ASSERT_TRUE(found);
    EXPECT_EQ(found.Value()->key, "A.gameplugin");
    // A label load that finds nothing says that a file which cannot be read may be the one.
    auto byLabel = store.LoadTemplatesByLabelAsync("GamePlugin");
    world.Step(0.02f);
    EXPECT_EQ(byLabel->GetStatus(), engine::AssetLoad::Status::Failed);
    // Only Garbled is named. Broken and Unknown can be parsed and so are known to have no such
    // label, while the labels of a file that does not parse cannot be known.
    EXPECT_EQ(byLabel->Error(),
              "no template with label GamePlugin (1 template file(s) cannot be read: "
              "Prefabs/GamePlugins/Garbled.gameplugin.prefab.json)");
}

TEST_F(AssetStoreTest, AFileBeyondTheSizeLimitIsRefusedUnread) {
    // The text is well-formed JSON throughout, so its size alone can be the reason for refusing
    // it. The loop stops at the first length above the limit, and the final 0 closes the list
    // after the last comma.
    std::string huge = R"({"name": "Huge", "ignored": [)";
    while (huge.size() <= AssetStore::kMaxDataFileBytes) huge += "1234567,";
    huge += "0]}";
    Write("Prefabs/GamePlugins/Huge.gameplugin.prefab.json", huge);
    Write("Scenes/Huge.scene.json", huge);
    engine::LogCapture capture;
    engine::Log::SetEnabled(true);
    AssetStore store(root, world.Registry());
    EXPECT_EQ(store.LoadTemplate("Prefabs/GamePlugins/Huge.gameplugin"), nullptr);
    EXPECT_TRUE(capture.ContainsPart("Prefabs/GamePlugins/Huge.gameplugin.prefab.json: the file has"));
    // Both calls must return the error, though the log line is written once.
    for (int i = 0; i < 2; ++i) {
        const auto scene = store.LoadSceneJson("Huge");
        ASSERT_FALSE(scene);
        EXPECT_EQ(scene.Error().code, engine::ErrorCode::Unreadable);
        EXPECT_EQ(scene.Error().message.rfind("Scenes/Huge.scene.json: the file has", 0), 0u);
    }
    EXPECT_EQ(LinesWith(capture, "cannot read scene Huge: Scenes/Huge.scene.json: the file has"), 1u);
    EXPECT_EQ(store.LoadSceneJson("Absent").Error().code, engine::ErrorCode::NotFound);
}

TEST_F(AssetStoreTest, SceneFilesWithListsOfTheWrongKindAreClearErrors) {
    // Odd has a string and an object where lists belong, and both faults are to be reported from
    // one load. Mixed has a proper list with one bad entry.
    Write("Scenes/Odd.scene.json", R"({"installers": "Common", "objects": {"name": "Board"}})");
    Write("Scenes/Mixed.scene.json", R"({"installers": ["Common", 7], "objects": []})");
    engine::LogCapture capture;
    engine::Log::SetEnabled(true);
    AssetStore store(root, world.Registry());
    engine::InstallerRegistry installers;
    int ran = 0;
    installers.Register("Common", [&ran](engine::Container&) { ++ran; });
    engine::RegisterDataScenes(world, store, installers);
    world.LoadScene("Odd");
    world.Step(0.02f);
    EXPECT_TRUE(capture.Contains(
        "Scenes/Odd.scene.json: installers: must be an array of installer names, not string"));
    EXPECT_TRUE(capture.Contains("Scenes/Odd.scene.json: objects: must be an array of objects, not object"));
    world.LoadScene("Mixed");
    world.Step(0.02f);
    EXPECT_TRUE(
        capture.Contains("Scenes/Mixed.scene.json: installers[1]: must be an installer name, not number"));
    // The single run comes from Mixed, whose good entry is used despite the 7 beside it. In Odd
    // the bare string "Common" is not taken as an installer name.
    EXPECT_EQ(ran, 1);
}

}  // namespace
