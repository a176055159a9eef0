#pragma once
// The whole game headless over a temporary copy of every packaged asset, with the desktop's input
// path: a hidden SDL window whose queued mouse events the input layer reads, as the program's
// window delivers them. Taps land on a button's centre on the screen; navigations and the
// loading texts of every scene are recorded as they happen.

#include "core/game/Game.h"
#include "core/game/ILoadable.h"
#include "core/scene/NavigationEventParameter.h"
#include "engine/input/Input.h"
#include "engine/input/SdlInputSource.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "tests/game/GameScenario.h"
#include "ui/UiElementBase.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarnwell::screens::testing {

namespace fs = std::filesystem;

constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 720;

class MenuScenario : public game::testing::GameScenario {
protected:
    SDL_Window* window = nullptr;
    engine::UiSystem* ui = nullptr;
    engine::RenderSystem* render = nullptr;
    std::vector<core::NavigationEventParameter> navigations;
    /// Per frame of each scene, the loading text of its loader when it changed.
    std::vector<std::pair<std::string, std::string>> loadingTexts;

    void SetUp() override {
        GameScenario::SetUp();
        fs::copy(game::testing::SourceAssets(), root,
                 fs::copy_options::recursive | fs::copy_options::skip_existing);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window = SDL_CreateWindow("menu", 0, 0, kScreenWidth, kScreenHeight, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window, nullptr) << SDL_GetError();
    }
    void TearDown() override {
        GameScenario::TearDown();
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    /// Without a device, pictures are made without pixels: thumbnails exist, nothing is drawn.
    void BootWithInput(engine::GraphicsDevice* device = nullptr) {
        Boot();
        render = &world->AddModule(
            std::make_unique<engine::RenderSystem>(device, glm::ivec2(kScreenWidth, kScreenHeight)));
        world->AddModule(std::make_unique<engine::Input>(std::make_unique<engine::SdlInputSource>(window)));
        ui = &world->AddModule(std::make_unique<engine::UiSystem>(*world));
        world->AppScope().Resolve<core::IEventManager>()->StartListening(
            core::EventType::Navigate,
            core::EventListener::FromClosure([this](const core::EventPayloadPtr& p) {
                if (auto parameter = std::dynamic_pointer_cast<const core::NavigationEventParameter>(p))
                    navigations.push_back(*parameter);
            }));
    }

    /// One frame, noting the loading text of the active scene's loader.
    void Frame() {
        world->Step(game::testing::kFrame);
        engine::Scene* scene = world->ActiveScene();
        if (scene == nullptr || scene->Scope() == nullptr)
            return;
        if (auto loader = scene->Scope()->TryResolve<core::ILoadable>()) {
            const std::string text = loader->LoadingContext();
            if (!text.empty() && (loadingTexts.empty() || loadingTexts.back().second != text ||
                                  loadingTexts.back().first != scene->Name()))
                loadingTexts.emplace_back(scene->Name(), text);
        }
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
    /// Frames until `scene` is active and its loader has finished (its buttons are live and the
    /// loading screen no longer covers them).
    bool UntilShown(const std::string& scene, const std::string& verb, int maxFrames = 3000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (world->ActiveSceneName() == scene && FindButton(verb) != nullptr && !Loading())
                return true;
            Frame();
        }
        return false;
    }

    [[nodiscard]] std::vector<std::string> TextsOf(const std::string& scene) const {
        std::vector<std::string> out;
        for (const auto& [name, text] : loadingTexts) {
            if (name == scene)
                out.push_back(text);
        }
        return out;
    }

    /// The active button of the active scene showing `verb`; null when none.
    [[nodiscard]] ui::UiElementBase* FindButton(const std::string& verb) const {
        for (ui::UiElementBase* element : world->FindObjectsOfType<ui::UiElementBase>()) {
            if (element->Verb() == verb && element->Owner().ActiveInHierarchy() &&
                &element->Owner().GetScene() == world->ActiveScene())
                return element;
        }
        return nullptr;
    }

    /// The button's centre in window pixels (top-down): its place on its canvas, in canvas units
    /// from the canvas's middle, scaled to the screen.
    [[nodiscard]] glm::ivec2 WindowPointOf(const engine::GameObject& element) const {
        const auto corners = engine::RectTransform::Of(element)->WorldCorners();
        const auto* canvas = element.GetComponentInParent<engine::Canvas>();
        const glm::vec3 local =
            canvas->Owner().GetTransform().InverseTransformPoint((corners[0] + corners[2]) * 0.5f);
        const glm::vec2 screen =
            glm::vec2(ui->ScreenSize()) * 0.5f + glm::vec2(local) * canvas->ScaleFactor();
        return {static_cast<int>(std::lround(screen.x)),
                kScreenHeight - 1 - static_cast<int>(std::lround(screen.y))};
    }

    /// A left click (button down, then up a frame later) queued on the window at the button's
    /// centre, then the frames in which its command waits and runs.
    void Click(const std::string& verb) {
        ui::UiElementBase* button = FindButton(verb);
        ASSERT_NE(button, nullptr) << verb;
        ClickOn(*button);
    }
    void ClickOn(ui::UiElementBase& button) { ClickOn(button.Owner()); }
    void ClickOn(const engine::GameObject& target) {
        Frame();  // laid out
        const glm::ivec2 at = WindowPointOf(target);
        Push(SDL_MOUSEMOTION, at);
        Push(SDL_MOUSEBUTTONDOWN, at);
        Frame();
        Push(SDL_MOUSEBUTTONUP, at);
        Frames(5);
    }
    /// The same on a plain control (a dialog's own button), by its centre.
    void ClickObject(const engine::GameObject& control) {
        Frame();
        const glm::ivec2 at = WindowPointOf(control);
        Push(SDL_MOUSEMOTION, at);
        Push(SDL_MOUSEBUTTONDOWN, at);
        Frame();
        Push(SDL_MOUSEBUTTONUP, at);
        Frames(5);
    }

protected:
    /// Queues a mouse motion or left-button event at a window point.
    void Push(Uint32 type, glm::ivec2 at) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = at.x;
            e.motion.y = at.y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.x = at.x;
            e.button.y = at.y;
        }
        SDL_PushEvent(&e);
    }
};

}  // namespace tarnwell::screens::testing
