#pragma once
// A headless game whose scenes have their dialog host: the game's real scenes, interface
// templates and constructs, input and the interface system, the host made from its construct as
// a scene loader makes it, and helpers to raise dialogs, press their buttons and look at them.

#include "core/contracts/ui/IUserInterfaceStyleFacade.h"
#include "core/events/IEventManager.h"
#include "core/game/IGameConstructsRepository.h"
#include "core/game/ILevelUiManager.h"
#include "core/game/IMainMenu.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "tests/game/GameScenario.h"
#include "ui/dialogs/ModalDialogContentStrategy.h"
#include "ui/dialogs/ModalDialogController.h"

#include <gtest/gtest.h>

#include <string>

namespace tarnwell::game::testing {

class DialogScenario : public GameScenario {
protected:
    engine::ScriptedInput* script = nullptr;
    engine::UiSystem* ui = nullptr;

    void SetUp() override {
        GameScenario::SetUp();
        const std::string construct =
            "Prefabs/GameConstructs/ModalDialogController.GameConstruct.prefab.json";
        fs::copy_file(SourceAssets() / construct, root / construct);
    }

    /// The game as the program sets it up, with scripted input, a headless interface and loaders
    /// for "Zone" and "MainMenu".
    void BootWithInterface() {
        Boot();
        AddInterface();
    }
    /// Scripted input, a headless interface and the loaders, in a booted game.
    void AddInterface() {
        // "Zone" and "MainMenu" are plain scenes here: their installers' navigations and dialog
        // contents, without their screens, whose own dialog hosts and canvases are not these tests'.
        installers->Register("ZoneSceneInstaller", [](engine::Container& scope) {
            if (!SceneContextNames(scope, "Zone"))
                return;
            BindNavigation(scope, "Main Menu", "MainMenu");
            BindNavigation(scope, "Zones", "Zones");
            BindContentStrategy(scope, "LoadingDialogContentStrategy.UIContentStrategy");
        });
        installers->Register("MainMenuSceneInstaller", [](engine::Container& scope) {
            if (!SceneContextNames(scope, "MainMenu"))
                return;
            BindNavigation(scope, "Loadout", "Loadout");
            BindNavigation(scope, "Play", "Zones");
            BindNavigation(scope, "Shop", "Store");
            BindContentStrategy(scope, "ChestOpenContentStrategy.UIContentStrategy");
            BindContentStrategy(scope, "ChestItemContentStrategy.UIContentStrategy");
        });
        // Loaders that finish at once, so that the bootstrap's loading screen is gone.
        BindLoader<core::ILevelUiManager>("Zone", {{"Loading zone"}});
        BindLoader<core::IMainMenu>("MainMenu", {{"Loading menu"}});
        auto& input =
            world->AddModule(std::make_unique<engine::Input>(std::make_unique<engine::ScriptedInput>()));
        script = &static_cast<engine::ScriptedInput&>(*input.Source());
        ui = &world->AddModule(std::make_unique<engine::UiSystem>(*world));
    }

    /// Opens `scene` with its context, as a plain navigation does.
    engine::Container& Open(const std::string& scene) {
        if (!world)
            BootWithInterface();
        OpenWithContext(scene);
        EXPECT_EQ(world->ActiveSceneName(), scene);
        return *world->ActiveScene()->Scope();
    }

    /// A main camera in the active scene, which the interface store takes as the interface camera.
    engine::Camera& MainCamera() {
        engine::GameObject& object = world->CreateGameObject("Main Camera");
        object.SetTag("MainCamera");
        return object.AddComponent<engine::Camera>();
    }

    /// The scene's host: the one the scene made, else one made from its construct now.
    ui::ModalDialogController* MakeHost() {
        for (engine::GameObject* object : world->ActiveScene()->RootObjects()) {
            if (auto* present = object->Alive() ? object->GetComponent<ui::ModalDialogController>() : nullptr)
                return present;
        }
        auto& scope = *world->ActiveScene()->Scope();
        auto made = scope.Resolve<core::IGameConstructsRepository>()->GetPrefabInstance(
            "ModalDialogController.GameConstruct");
        EXPECT_TRUE(made.Ok());
        if (!made.Ok())
            return nullptr;
        auto* host = made.Value()->GetComponent<ui::ModalDialogController>();
        EXPECT_NE(host, nullptr);
        world->Step(kFrame);  // the host starts, and listens
        return host;
    }

    [[nodiscard]] core::IEventManager& Bus() const {
        return *world->AppScope().Resolve<core::IEventManager>();
    }
    [[nodiscard]] core::IUserInterfaceStyleFacade& Style() const {
        return *world->ActiveScene()->Scope()->Resolve<core::IUserInterfaceStyleFacade>();
    }

    /// The content component shown now, or null.
    template <class Content = ui::ModalDialogContentStrategy>
    [[nodiscard]] Content* Shown(const ui::ModalDialogController& host) const {
        engine::GameObject* shown = host.Instance();
        return shown != nullptr ? shown->GetComponent<Content>() : nullptr;
    }

    /// The object at `path` under the content shown, or null.
    [[nodiscard]] engine::GameObject* Part(const ui::ModalDialogController& host,
                                           const std::string& path) const {
        engine::GameObject* at = host.Instance();
        std::size_t from = 0;
        while (at != nullptr && from <= path.size()) {
            const std::size_t slash = std::min(path.find('/', from), path.size());
            at = at->FindChild(path.substr(from, slash - from));
            from = slash + 1;
        }
        return at;
    }

    /// A finger down and up on the middle of the element, then the frames in which a button's
    /// command runs.
    void Press(engine::GameObject& element) {
        ASSERT_NE(ui, nullptr);
        Steps(1);  // laid out
        const auto corners = engine::RectTransform::Of(element)->WorldCorners();
        const auto* canvas = element.GetComponentInParent<engine::Canvas>();
        ASSERT_NE(canvas, nullptr);
        const glm::vec2 centre =
            glm::vec2(ui->ScreenSize()) * 0.5f +
            (glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f * canvas->ScaleFactor();
        script->TouchDown(1, centre);
        script->TouchUp(1, centre, 1);
        Steps(4);
    }
};

}  // namespace tarnwell::game::testing
