// The interface-template stores over a temporary asset folder: instances by the kind in their
// name, canvases prepared for the interface camera, the interface cameras, fonts, materials and
// sprites, and the store of templates loaded by label or key.

#include "engine/assets/AssetStore.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Sprite.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiToolkitComponents.h"
#include "ui/AddressedUIRepository.h"
#include "ui/GameUiComponents.h"
#include "ui/SpriteRepository.h"
#include "ui/UiElement.h"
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
    // The service arrives only through this constructor, so a non-null theme on an instance shows
    // that its components were built with a scope that could supply it.
    explicit Themed(std::shared_ptr<ITheme> t) : theme(std::move(t)) {}
    std::shared_ptr<ITheme> theme;
};

// A camera canvas that is not yet prepared: the store must change all three of its values.
constexpr const char* kCanvas =
    R"({"type": "Canvas", "fields": {"renderMode": "ScreenSpaceCamera", "sortingOrder": 7, "planeDistance": 50}})";

// Each test gets its own folder, world and stores. SetUp writes the templates and registers the
// component types before Reopen builds the stores over them. A test that writes more files must
// call Reopen again before asking for them. Members are destroyed in reverse order, so the
// repository goes before the scope, asset store and world it was built from.
class UiRepositoryTest : public ::testing::Test {
protected:
    fs::path root;
    engine::World world;
    std::unique_ptr<engine::AssetStore> assets;
    // Takes the address of the world's own scope, so it must stay declared after world.
    engine::Container scope{&world.AppScope(), "Menu"};
    std::unique_ptr<UiRepository> repository;

    void SetUp() override {
        // The process id and the test name together keep tests that run at the same time out of
        // each other's folders.
        root = fs::temp_directory_path() / ("tarnwell-ui-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run may have left under the same name if it ended before
        // TearDown.
        fs::remove_all(root);
        for (const char* name : {"Panel.UIElement", "Label.uielement", "Plain.gameObject"})
            WriteTemplate(name, "");
        // These three carry the canvas with order 7 and distance 50, so a changed value can only
        // come from the store's preparation.
        for (const char* name : {"Hud.UICanvas", "Hud.UICanvas.UIElement", "Bar.uicanvas"})
            WriteTemplate(name, kCanvas);
        // The string must match the "type" that the templates write in their JSON.
        world.Registry().Register<Themed>("Themed");
        engine::RegisterRenderComponents(world.Registry());
        engine::RegisterUiToolkitComponents(world.Registry());
        ui::RegisterGameUiComponents(world.Registry());
        // Bound in this scope alone, not in the world's, so an instance can get its theme only if
        // it is made through this scope.
        scope.Bind<ITheme>().To<Theme>().AsSingle();
        // Count and the root checks dereference ActiveScene() without a test, so a scene must
        // exist first.
        world.CreateEmptyScene("Menu");
        Reopen();
    }
    /// A store over the folder as it is now (the asset store lists its folder when made).
    void Reopen() {
        // Released first, because it was built over the asset store that the next line destroys.
        repository.reset();
        assets = std::make_unique<engine::AssetStore>(root, world.Registry());
        repository = std::make_unique<UiRepository>(scope, world, *assets);
    }
    void TearDown() override { fs::remove_all(root); }

    void Write(const std::string& path, const std::string& text) {
        // An output stream does not create missing folders, so the parents are made first.
        fs::create_directories((root / path).parent_path());
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the next call. An existing file is replaced.
        std::ofstream(root / path) << text;
    }
    /// A template with a service-taking component and, optionally, one more component.
    void WriteTemplate(const std::string& name, const std::string& extraComponent) {
        // The comma travels with the extra component, so the array stays valid JSON both with one
        // entry and with two.
        const std::string extra = extraComponent.empty() ? "" : ", " + extraComponent;
        // File name and object name come from the same argument: "Hud.UICanvas" is written to
        // Prefabs/UI/Hud.UICanvas.prefab.json.
        Write("Prefabs/UI/" + name + ".prefab.json",
              R"({"name": ")" + name + R"(", "components": [{"type": "Themed"})" + extra + "]}");
    }
    // Ends with Reopen, which replaces both stores, so call it before keeping a reference to
    // either.
    void WriteUiCameraTemplate() {
        Write("Prefabs/UI/UICamera.Camera.prefab.json",
              R"({"name": "UICamera.Camera", "components": [{"type": "Camera"}]})");
        Reopen();
    }

    // Left out of SetUp so that each test decides whether a main camera exists, since the choice
    // of interface camera depends on it.
    engine::Camera& MakeMainCamera() {
        engine::GameObject& object = world.CreateGameObject("Main Camera");
        object.SetTag("MainCamera");
        return object.AddComponent<engine::Camera>();
    }
    // Looks at root objects of the active scene only and compares the full name, so instances must
    // be asked for with their "(Clone)" ending. Objects no longer alive are skipped.
    [[nodiscard]] size_t Count(const std::string& rootName) const {
        size_t n = 0;
        for (engine::GameObject* object : world.ActiveScene()->RootObjects()) {
            if (object->Alive() && object->Name() == rootName)
                ++n;
        }
        return n;
    }
};

TEST_F(UiRepositoryTest, TheKindInTheInstanceNameDecidesThePreparation) {
    engine::Camera& main = MakeMainCamera();
    struct Case {
        const char* name;
        bool element;
        bool canvasPrepared;
    };
    const Case cases[] = {
        {"Panel.UIElement", true, false},        {"Hud.UICanvas", false, true},
        {"Hud.UICanvas.UIElement", false, true},  // a canvas first: no element component
        {"Label.uielement", false, false},        // the kind is matched case-sensitively
        {"Bar.uicanvas", false, false},          {"Plain.gameObject", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* instance = repository->GetPrefabInstance(c.name);
        // Fatal, because the checks below dereference the instance.
        ASSERT_NE(instance, nullptr);
        EXPECT_EQ(instance->Name(), std::string(c.name) + "(Clone)");
        EXPECT_EQ(instance->GetComponent<UiElement>() != nullptr, c.element);
        EXPECT_EQ(instance->Parent(), nullptr);
        EXPECT_NE(instance->GetComponent<Themed>()->theme, nullptr);
        // Only the Hud and Bar templates have a canvas. A prepared one goes from distance 50 to 2
        // and from order 7 to 1, and gets the main camera; an unprepared one keeps 50, 7 and no
        // camera.
        if (auto* canvas = instance->GetComponent<engine::Canvas>()) {
            EXPECT_EQ(canvas->GetRenderMode(), engine::RenderMode::ScreenSpaceCamera);  // the template's own
            EXPECT_EQ(canvas->WorldCamera(), c.canvasPrepared ? &main : nullptr);
            EXPECT_EQ(canvas->PlaneDistance(), c.canvasPrepared ? 2.0f : 50.0f);
            EXPECT_EQ(canvas->SortingOrder(), c.canvasPrepared ? 1 : 7);
        } else {
            // Makes a case that expects preparation fail when its canvas is absent, instead of
            // passing unchecked.
            EXPECT_FALSE(c.canvasPrepared);
        }
    }
    EXPECT_EQ(world.ActiveScene()->RootCount(), 7u);  // the camera and one instance per case
}

TEST_F(UiRepositoryTest, AMissingTemplateLogsOneInformationLineAndGivesNone) {
    engine::LogCapture capture;
    engine::Log::SetEnabled(true);
    EXPECT_EQ(repository->GetPrefabInstance("Nope.UIElement"), nullptr);
    // Fatal, because the next two checks index the first line.
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].level, engine::LogLevel::Info);
    EXPECT_EQ(capture.Lines()[0].text, "Prefab not found: Nope.UIElement");
}

// The name asks for canvas preparation but the template holds only the Themed component. The
// caller still gets the instance, without an element component, and the message carries the
// instance's name with "(Clone)".
TEST_F(UiRepositoryTest, ACanvasTemplateWithoutACanvasIsReportedAndStillHandedOut) {
    WriteTemplate("Empty.UICanvas", "");
    Reopen();
    engine::LogCapture capture;
    engine::Log::SetEnabled(true);
    engine::GameObject* instance = repository->GetPrefabInstance("Empty.UICanvas");
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->GetComponent<UiElement>(), nullptr);
    EXPECT_EQ(capture.Count("UiRepository: Empty.UICanvas(Clone) has no canvas to prepare"), 1u);
}

TEST_F(UiRepositoryTest, WithAMainCameraTheInterfaceCameraIsThatCameraAndNoneIsMade) {
    // The camera template is present on purpose: a count of zero below then means the main camera
    // was preferred, not that there was nothing to make one from.
    WriteUiCameraTemplate();
    engine::Camera& main = MakeMainCamera();
    EXPECT_EQ(repository->GetUiCamera(), &main);
    EXPECT_EQ(repository->GetPrefabInstance("Hud.UICanvas")->GetComponent<engine::Canvas>()->WorldCamera(),
              &main);
    EXPECT_EQ(Count("UICamera.Camera(Clone)"), 0u);
}

TEST_F(UiRepositoryTest, WithoutAMainCameraOneInterfaceCameraIsMadeKeptAndReplacedOnceDestroyed) {
    WriteUiCameraTemplate();
    engine::Camera* first = repository->GetUiCamera();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Owner().Name(), "UICamera.Camera(Clone)");
    // The same pointer on a second call, and a count of one after the canvas is prepared too, show
    // that the camera is kept between uses.
    EXPECT_EQ(repository->GetUiCamera(), first);
    EXPECT_EQ(repository->GetPrefabInstance("Hud.UICanvas")->GetComponent<engine::Canvas>()->WorldCamera(),
              first);
    EXPECT_EQ(Count("UICamera.Camera(Clone)"), 1u);

    world.Destroy(first->Owner());
    // Runs one frame after Destroy before the store is asked again.
    world.Step(1.0f / 60.0f);
    engine::Camera* second = repository->GetUiCamera();
    // Comparing it with first would prove little, since a new object may reuse a freed address;
    // the count of living cameras is checked instead.
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(Count("UICamera.Camera(Clone)"), 1u);  // the new one; the old one is gone
    EXPECT_EQ(repository->GetUiCamera(), second);
}

// Neither a tagged camera nor a UICamera template exists here. The canvas still gets its order of
// 1, and it counts as an overlay because its world camera is null.
TEST_F(UiRepositoryTest, WithNoCameraAtAllACanvasIsPreparedWithoutOneAndDrawsAsAnOverlay) {
    engine::LogCapture capture;
    engine::Log::SetEnabled(true);
    auto* canvas = repository->GetPrefabInstance("Hud.UICanvas")->GetComponent<engine::Canvas>();
    EXPECT_EQ(canvas->WorldCamera(), nullptr);
    EXPECT_TRUE(canvas->IsOverlay());
    EXPECT_EQ(canvas->SortingOrder(), 1);
    EXPECT_EQ(capture.Count("Prefab not found: UICamera.Camera"), 1u);
}

TEST_F(UiRepositoryTest, TheModalDialogCameraIsMadeOnceAndActivatedOnEveryCall) {
    Write("Prefabs/UI/ModalDialogUICamera.camera.prefab.json",
          R"({"name": "ModalDialogUICamera.camera", "components": [{"type": "Camera"}]})");
    Reopen();
    engine::Camera* first = repository->GetModalDialogUiCamera();
    ASSERT_NE(first, nullptr);
    // Switched off between the calls, so that the active state checked below can only come from
    // the second call.
    first->Owner().SetActive(false);
    EXPECT_EQ(repository->GetModalDialogUiCamera(), first);
    EXPECT_TRUE(first->Owner().ActiveSelf());
    EXPECT_EQ(Count("ModalDialogUICamera.camera(Clone)"), 1u);
}

TEST_F(UiRepositoryTest, FontsAreFoundByTheirExactNameOnly) {
    // Creates the Fonts folder and an empty placeholder, which is why the copy below needs
    // overwrite_existing.
    Write("Fonts/Title.ttf", "");
    Write("Fonts/ReadMe.txt", "");
    // A real font stored under another name: it must be found as "Title", after its file, and not
    // as "DejaVuSans".
    fs::copy_file(engine::AssetStore::DefaultRoot() / "Fonts" / "DejaVuSans.ttf",
                  root / "Fonts" / "Title.ttf", fs::copy_options::overwrite_existing);
    engine::UiSettings settings;
    settings.fontFolder = root / "Fonts";
    world.AddModule(std::make_unique<engine::UiSystem>(world, settings));
    Reopen();
    EXPECT_EQ(repository->FontNames(), std::vector<std::string>{"Title"});
    const auto font = repository->GetFont("Title");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->Name(), "Title");
    for (const char* other : {"title", "ReadMe", "DejaVuSans", ""}) {
        SCOPED_TRACE(other);
        EXPECT_EQ(repository->GetFont(other), nullptr);
    }
}

TEST_F(UiRepositoryTest, MaterialsAndSpritesAreFoundByNameOrNotAtAll) {
    Write("Materials/Glow.material.json", R"({"shader": "Sprite", "color": [1, 0.5, 0, 1]})");
    Write("Materials/Broken.material.json", "{ not json");
    // Width and height differ, so swapped sizes would show in the rectangle checks.
    engine::Texture picture(4, 2);
    picture.SetPixel(0, 0, {255, 0, 0, 255});
    const auto png = picture.EncodeToPNG();
    // Built from a byte range, so zero bytes inside the picture are kept and written.
    Write("Sprites/Dot.Sprite.png", std::string(png.begin(), png.end()));
    Write("Sprites/Junk.Sprite.png", "not a picture");
    Reopen();
    engine::LogCapture capture;
    engine::Log::SetEnabled(true);

    const auto glow = repository->GetMaterial("Glow");
    ASSERT_TRUE(glow.has_value());
    EXPECT_EQ(glow->GetShader().Name(), "Sprite");
    EXPECT_EQ(glow->Color(), glm::vec4(1.0f, 0.5f, 0.0f, 1.0f));
    EXPECT_FALSE(repository->GetMaterial("Missing").has_value());
    // Broken and Missing both give an empty result, but an unreadable file is also logged, as the
    // count below checks.
    EXPECT_FALSE(repository->GetMaterial("Broken").has_value());

    SpriteRepository sprites(*assets);
    const core::Picture dot = sprites.GetImage("Dot.Sprite");
    ASSERT_NE(dot, nullptr);
    EXPECT_EQ(dot->TextureRect().width, 4.0f);
    EXPECT_EQ(dot->TextureRect().height, 2.0f);
    EXPECT_EQ(dot->GetTexture()->GetPixel(0, 0), glm::u8vec4(255, 0, 0, 255));
    // One texture for every picture of a sprite, so that they draw in one batch.
    EXPECT_EQ(sprites.GetImage("Dot.Sprite")->GetTexture(), dot->GetTexture());
    EXPECT_EQ(sprites.GetImage("dot.sprite"), nullptr);
    EXPECT_EQ(sprites.GetImage("Missing.Sprite"), nullptr);
    EXPECT_EQ(sprites.GetImage("Junk.Sprite"), nullptr);
    // Asked a second time so that the single error counted below shows the failure is not reported
    // again.
    EXPECT_EQ(sprites.GetImage("Junk.Sprite"), nullptr);
    EXPECT_EQ(capture.Count("UiRepository: material Broken cannot be read"), 1u);
    size_t errors = 0;
    // Counts errors over all captured lines, so the message about the Broken material must have a
    // lower level.
    for (const auto& line : capture.Lines()) errors += line.level == engine::LogLevel::Error ? 1 : 0;
    EXPECT_EQ(errors, 1u) << "the picture that cannot be read is reported once";
}

TEST_F(UiRepositoryTest, TheAddressedStoreKeepsTheFirstTemplateOfANameAndWarnsOfOthers) {
    // Two templates of one object name under one label; the first in path order wins.
    Write("Prefabs/UI/A.prefab.json",
          R"({"name": "Shared.UIElement", "labels": ["menu"], "components": [{"type": "Themed"}]})");
    Write("Prefabs/UI/B.prefab.json",
          R"({"name": "Shared.UIElement", "labels": ["menu"], "components": [{"type": "Themed"},
              {"type": "Canvas"}]})");
    Reopen();
    // Made after Reopen, since it is given the asset store that Reopen replaces.
    AddressedUIRepository addressed(scope, world, *assets);
    engine::LogCapture capture;
    engine::Log::SetEnabled(true);
    // The template is already in the folder, yet nothing is handed out until a load has brought it
    // in.
    EXPECT_EQ(addressed.GetPrefabInstance("Shared.UIElement"), nullptr);
    EXPECT_EQ(capture.Count("Prefab not found:Shared.UIElement"), 1u);
    EXPECT_EQ(capture.Lines().back().level, engine::LogLevel::Warning);

    // "menu" matches both files above and "nothing" matches none, which must not keep the load
    // from finishing.
    const engine::TaskId groups = world.Tasks().Start(addressed.LoadAssetsGroupsAsync({"menu", "nothing"}));
    const engine::TaskId keys = world.Tasks().Start(addressed.LoadAssetsAsync({"Panel.UIElement"}));
    // The limit of 20 frames turns a load that never ends into a failed check below instead of a
    // hang.
    for (int i = 0; i < 20 && (world.Tasks().IsRunning(groups) || world.Tasks().IsRunning(keys)); ++i) {
        assets->ServePending();  // the frame loop's part, as the store is no module here
        world.Step(1.0f / 60.0f);
    }
    EXPECT_FALSE(world.Tasks().IsRunning(groups));
    EXPECT_FALSE(world.Tasks().IsRunning(keys));
    // Three templates are loaded but two share a name, leaving Shared.UIElement and
    // Panel.UIElement.
    EXPECT_EQ(addressed.Count(), 2u);
    engine::GameObject* shared = addressed.GetPrefabInstance("Shared.UIElement");
    ASSERT_NE(shared, nullptr);
    // Only B has a canvas, so its absence shows that A was kept.
    EXPECT_EQ(shared->GetComponent<engine::Canvas>(), nullptr) << "the first of the name";
    EXPECT_NE(shared->GetComponent<UiElement>(), nullptr);
    EXPECT_NE(shared->GetComponent<Themed>()->theme, nullptr);
    EXPECT_NE(addressed.GetPrefabInstance("Panel.UIElement"), nullptr);
    // This store does not serve fonts; asking for one throws instead of returning null.
    EXPECT_THROW((void)addressed.GetFont("PrimaryFont"), std::logic_error);
}

}  // namespace
}  // namespace tarnwell::ui
