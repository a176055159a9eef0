// The interface-template store over a temporary asset folder, and the element's text binding.

#include "engine/assets/AssetStore.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "ui/UiComponents.h"
#include "ui/UiElement.h"
#include "ui/UiElementBase.h"
#include "ui/UiRepository.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace tarnwell::ui {
namespace {

namespace fs = std::filesystem;

struct ITheme {
    virtual ~ITheme() = default;
};
struct Theme : ITheme {};

// A component that needs a scene service, to show that instances are made with the scope's.
struct Themed : engine::Component {
    using Inject = engine::Deps<ITheme>;
    explicit Themed(std::shared_ptr<ITheme> t) : theme(std::move(t)) {}
    std::shared_ptr<ITheme> theme;
};

template <class T>
std::shared_ptr<T> Borrowed(T& object) {
    return std::shared_ptr<T>(std::shared_ptr<void>(), &object);
}

class UiRepositoryTest : public ::testing::Test {
protected:
    fs::path root;
    engine::World world;
    std::unique_ptr<engine::AssetStore> assets;
    engine::Container scope{&world.AppScope(), "Menu"};
    std::unique_ptr<UiRepository> repository;

    void SetUp() override {
        root = fs::temp_directory_path() / ("tarnwell-ui-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        for (const char* name :
             {"Panel.UIElement", "Hud.UICanvas.UIElement", "Label.uielement", "Plain.gameObject"}) {
            Write(std::string("Prefabs/UI/") + name + ".prefab.json",
                  std::string(R"({"name": ")") + name + R"(", "components": [{"type": "Themed"}]})");
        }
        world.Registry().Register<Themed>("Themed");
        RegisterUiComponents(world.Registry());
        assets = std::make_unique<engine::AssetStore>(root, world.Registry());
        scope.Bind<ITheme>().To<Theme>().AsSingle();
        world.CreateEmptyScene("Menu");
        repository = std::make_unique<UiRepository>(scope, Borrowed(world), Borrowed(*assets));
    }
    void TearDown() override { fs::remove_all(root); }

    void Write(const std::string& path, const std::string& text) {
        fs::create_directories((root / path).parent_path());
        std::ofstream(root / path) << text;
    }
};

TEST_F(UiRepositoryTest, TheKindInTheInstanceNameDecidesThePreparation) {
    const std::pair<const char*, bool> cases[] = {
        {"Panel.UIElement", true},
        {"Hud.UICanvas.UIElement", false},  // a canvas first: no element component
        {"Label.uielement", false},         // the kind is matched case-sensitively
        {"Plain.gameObject", false},
    };
    for (const auto& [name, element] : cases) {
        SCOPED_TRACE(name);
        engine::GameObject* instance = repository->GetPrefabInstance(name);
        ASSERT_NE(instance, nullptr);
        EXPECT_EQ(instance->Name(), std::string(name) + "(Clone)");
        EXPECT_EQ(instance->GetComponent<UiElement>() != nullptr, element);
        EXPECT_EQ(instance->Parent(), nullptr);
        EXPECT_NE(instance->GetComponent<Themed>()->theme, nullptr);
    }
    EXPECT_EQ(world.ActiveScene()->RootCount(), 4u);
}

TEST_F(UiRepositoryTest, AMissingTemplateLogsOneInformationLineAndGivesNone) {
    engine::LogCapture capture;
    engine::Log::SetEnabled(true);
    EXPECT_EQ(repository->GetPrefabInstance("Nope.UIElement"), nullptr);
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].level, engine::LogLevel::Info);
    EXPECT_EQ(capture.Lines()[0].text, "Prefab not found: Nope.UIElement");
}

TEST(UiElementBaseTest, ABindingIsShownAtOnceAndReadAgainWhenRenewed) {
    engine::World world;
    world.CreateEmptyScene("Menu");
    auto& element = world.CreateGameObject("Label").AddComponent<TextElement>();
    std::string source = "Loading game content...";
    core::IUiElement& contract = element;
    contract.SetDisplayTextBinding([&source](core::IUiElement&) { return source; });
    EXPECT_EQ(element.DisplayText(), "Loading game content...");
    source = "Starting Menu";
    EXPECT_EQ(element.DisplayText(), "Loading game content...");  // shown, not live
    contract.SetDisplayTextBinding([&source](core::IUiElement&) { return source; });
    EXPECT_EQ(element.DisplayText(), "Starting Menu");
    contract.SetDisplayTextBinding({});
    EXPECT_EQ(element.DisplayText(), "Starting Menu");
}

}  // namespace
}  // namespace tarnwell::ui
