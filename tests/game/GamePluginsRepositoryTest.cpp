// The construct and plug-in repositories over a temporary asset folder.

#include "core/game/GameConstructsRepository.h"
#include "core/game/GamePluginsRepository.h"
#include "tests/game/GameScenario.h"

#include <stdexcept>

namespace tarnwell::game::testing {
namespace {

class GameRepositoriesTest : public GameScenario {
protected:
    // Lists the active scene alone, in the order the scene gives its roots, so the tests can
    // compare both names and order.
    std::vector<std::string> RootNames() const {
        std::vector<std::string> out;
        for (engine::GameObject* object : world->ActiveScene()->RootObjects()) out.push_back(object->Name());
        return out;
    }
};

TEST_F(GameRepositoriesTest, PluginNameEndingsMatchIgnoringCase) {
    // The ending counts with its dot and must come last: ".gameplugin" alone passes, while
    // "gameplugin" and "Delta.gameplugin.old" do not.
    const std::pair<const char*, bool> cases[] = {
        {"Alpha.gameplugin", true},      {"Beta.GamePlugin", true},
        {"Gamma.GAMEPLUGIN", true},      {".gameplugin", true},
        {"Delta.gameplugin.old", false}, {"Epsilon.weapon", false},
        {"gameplugin", false},           {"", false},
    };
    for (const auto& [name, expected] : cases) {
        EXPECT_EQ(core::GamePluginsRepository::IsPluginName(name), expected) << name;
    }
}

TEST_F(GameRepositoriesTest, PluginsAreMadeLazilyOnePerAdvanceInPathOrder) {
    Write("Prefabs/GamePlugins/Alpha.gameplugin.prefab.json", R"({"name": "Alpha.gameplugin"})");
    Write("Prefabs/GamePlugins/Beta.GamePlugin.prefab.json", R"({"name": "Beta.GamePlugin"})");
    // This file and the next are decoys: one has the ending in the middle of its name, the other
    // lacks it.
    Write("Prefabs/GamePlugins/Delta.gameplugin.old.prefab.json", R"({"name": "Delta"})");
    Write("Prefabs/GamePlugins/Epsilon.weapon.prefab.json", R"({"name": "Epsilon.weapon"})");
    Boot();
    // An empty scene has no roots of its own, so each name listed later comes from the repository.
    world->CreateEmptyScene("Test");
    auto plugins = world->AppScope().Instantiate<core::GamePluginsRepository>();
    auto sequence = plugins->GetAllPlugins();
    EXPECT_TRUE(RootNames().empty());  // nothing before the first advance
    // Calling begin() runs the sequence up to its first plug-in, so this line is what creates
    // Alpha.
    auto it = sequence.begin();
    EXPECT_EQ(RootNames(), std::vector<std::string>{"Alpha.gameplugin(Clone)"});
    ++it;
    EXPECT_EQ(RootNames(), (std::vector<std::string>{"Alpha.gameplugin(Clone)", "Beta.GamePlugin(Clone)"}));
    // The third advance passes over both decoys and reaches the end without making an object.
    ++it;
    EXPECT_TRUE(it == sequence.end());
    EXPECT_EQ(RootNames().size(), 2u);
}

TEST_F(GameRepositoriesTest, AMissingPluginFolderIsAnEmptySequenceAndAMissingConstructIsNotFound) {
    Boot();
    world->CreateEmptyScene("Test");
    auto plugins = world->AppScope().Instantiate<core::GamePluginsRepository>();
    auto sequence = plugins->GetAllPlugins();
    // SetUp copies no Prefabs/GamePlugins folder and this test writes none, so the sequence ends
    // at once.
    EXPECT_TRUE(sequence.begin() == sequence.end());

    auto constructs = world->AppScope().Instantiate<core::GameConstructsRepository>();
    engine::LogCapture capture;
    const auto missing = constructs->GetPrefabInstance("Debugger.GameConstruct");
    // Asserted, because the error is read next and exists just in a failed result.
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.Error().code, engine::ErrorCode::NotFound);
    EXPECT_TRUE(capture.Lines().empty());  // the caller decides what to say
    engine::GameObject& made = *constructs->GetPrefabInstance("GameEventSystem.GameConstruct").Value();
    EXPECT_EQ(made.Name(), "GameEventSystem.GameConstruct(Clone)");
}

}  // namespace
}  // namespace tarnwell::game::testing
