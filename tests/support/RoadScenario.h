#pragma once
// What the tests that play a road through the game share: stepping until something shows, the
// dialogs and the chests on disk, and the map builder worked as a player works it, by taps at the
// screen positions of its tabs, templates, cells and commands. Everything reaches the game as
// window events, as in the scenario it builds on.

#include "core/contracts/mapbuilder/ITerrainGridSystem.h"
#include "engine/io/SaveStorage.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "engine/ui/Dropdown.h"
#include "progress/SavedRecords.h"
#include "tests/screens/StoreScenario.h"
#include "ui/UiElement.h"
#include "ui/UiElementBase.h"
#include "ui/dialogs/ModalDialogController.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace tarnwell_testing {

/// The content of type T of the modal dialog shown now; null when none shows one.
template <class T>
[[nodiscard]] T* ShownDialog(engine::World& world) {
    for (auto* host : world.FindObjectsOfType<tarnwell::ui::ModalDialogController>())
        if (engine::GameObject* shown = host->Instance())
            if (auto* content = shown->GetComponent<T>())
                return content;
    return nullptr;
}

class RoadScenario : public tarnwell::screens::testing::StoreScenario {
protected:
    using UiElementBase = tarnwell::ui::UiElementBase;

    /// The active scene and the buttons it shows, for a failure's message.
    [[nodiscard]] std::string Where() const {
        std::ostringstream out;
        out << "in " << world->ActiveSceneName() << ", showing:";
        for (UiElementBase* element : world->FindObjectsOfType<UiElementBase>())
            if (element->Owner().ActiveInHierarchy())
                out << " [" << element->Verb() << "]";
        return out.str();
    }

    /// Frames until `done` holds; whether it does after at most `frames`.
    template <class Done>
    bool Until(Done done, int frames) {
        for (int i = 0; i < frames && !done(); ++i) Frame();
        return done();
    }
    /// Frames until `scene` is the active one.
    bool UntilScene(const std::string& scene, int frames = 600) {
        return Until([&] { return world->ActiveSceneName() == scene; }, frames);
    }
    /// Frames until a button showing `verb` is active in the active scene.
    UiElementBase* UntilButton(const std::string& verb, int frames = 300) {
        Until([&] { return FindButton(verb) != nullptr; }, frames);
        return FindButton(verb);
    }

    template <class T>
    [[nodiscard]] T* Dialog() const {
        return ShownDialog<T>(*world);
    }
    template <class T>
    T* UntilDialog(int frames = 100) {
        Until([&] { return Dialog<T>() != nullptr; }, frames);
        return Dialog<T>();
    }
    /// The first active content of type T anywhere; null when none is active.
    template <class T>
    [[nodiscard]] T* Shown() const {
        for (T* content : world->FindObjectsOfType<T>())
            if (content->Owner().ActiveInHierarchy())
                return content;
        return nullptr;
    }

    [[nodiscard]] engine::SaveStorage& Storage() const {
        return *world->AppScope().Resolve<engine::SaveStorage>();
    }
    /// The chests saved in the data folder; a test failure when one does not read.
    [[nodiscard]] std::vector<tarnwell::progress::StoredChest> Chests() const {
        return Storage()
            .ReadFolder("chests", tarnwell::progress::ChestRecord(), engine::UnreadableFile::Fail)
            .Value();
    }

    /// A tap at a window point (top-down).
    void TapAt(glm::ivec2 at) {
        Push(SDL_MOUSEMOTION, at);
        Push(SDL_MOUSEBUTTONDOWN, at);
        Frame();
        Push(SDL_MOUSEBUTTONUP, at);
        Frames(2);
    }
    /// Taps the field and types `text` into it.
    void TypeInto(const engine::GameObject& field, const std::string& text) {
        ClickObject(field);
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        std::snprintf(e.text.text, sizeof(e.text.text), "%s", text.c_str());
        SDL_PushEvent(&e);
        Frames(2);
    }
    /// Chooses the drop-down's option with that text; a test failure when it has none.
    static void Choose(engine::Dropdown& dropDown, const std::string& option) {
        const auto& options = dropDown.Options();
        const auto found =
            std::find_if(options.begin(), options.end(), [&](const auto& o) { return o.text == option; });
        ASSERT_NE(found, options.end()) << option;
        dropDown.SetValue(static_cast<int>(found - options.begin()));
    }

    // ----- the map builder -----

    /// The active button showing `label` with an ancestor named `under`; null when none.
    [[nodiscard]] UiElementBase* ButtonUnder(const std::string& label, const std::string& under) const {
        for (UiElementBase* element : world->FindObjectsOfType<UiElementBase>()) {
            if (element->Verb() != label || !element->Owner().ActiveInHierarchy())
                continue;
            for (const engine::GameObject* o = element->Owner().Parent(); o != nullptr; o = o->Parent())
                if (o->Name() == under)
                    return element;
        }
        return nullptr;
    }
    /// A tap on a tab: it slides out its panel (and away any other), or back in when it is out.
    void TapTab(const std::string& tab) {
        UiElementBase* button = ButtonUnder(tab, "ButtonsPanel");
        ASSERT_NE(button, nullptr) << tab << " " << Where();
        ClickOn(*button);
    }
    [[nodiscard]] bool PanelOpen(const std::string& name) const {
        for (tarnwell::ui::UiElement* panel : world->FindObjectsOfType<tarnwell::ui::UiElement>())
            if (panel->Owner().Name() == name && panel->IsOpen())
                return true;
        return false;
    }
    /// Taps the template showing `label` in the panel of its kind, then closes the panel with its
    /// tab, leaving the grid clear to tap.
    void Pick(const std::string& kind, const std::string& label) {
        ASSERT_NO_FATAL_FAILURE(TapTab(kind));
        UiElementBase* button = ButtonUnder(label, kind);
        ASSERT_NE(button, nullptr) << label << " " << Where();
        ClickOn(*button);
        ASSERT_NO_FATAL_FAILURE(TapTab(kind));
        EXPECT_FALSE(PanelOpen(kind));
    }
    /// A tap on the cell where the editor's camera shows it.
    void TapCell(int row, int column) {
        const auto grid = world->ActiveScene()->Scope()->Resolve<tarnwell::core::ITerrainGridSystem>();
        const glm::vec3 screen = engine::Camera::Main(*world)->WorldToScreenPoint(
            *grid->CellGetPosition(grid->CellGetIndex(row, column, false)));
        TapAt({static_cast<int>(std::lround(screen.x)),
               tarnwell::screens::testing::kScreenHeight - 1 - static_cast<int>(std::lround(screen.y))});
    }
    /// A command of the editor's command panel, whose tab is "Main Menu", slid out first; then the
    /// frames in which a dialog it opens slides in.
    void Command(const std::string& label) {
        if (!PanelOpen("Main Menu")) {
            ASSERT_NO_FATAL_FAILURE(TapTab("Main Menu"));
        }
        UiElementBase* button = ButtonUnder(label, "Main Menu");
        ASSERT_NE(button, nullptr) << label << " " << Where();
        ClickOn(*button);
        Frames(20);
    }
    /// Turns the mouse wheel towards the player over the command panel.
    void WheelDownOverCommands(int steps) {
        const glm::ivec2 at = WindowPointOf(*ButtonUnder("Spawn", "Main Menu")->Owner().Parent());
        Push(SDL_MOUSEMOTION, at);
        Frame();
        for (int i = 0; i < steps; ++i) {
            SDL_Event e{};
            e.type = SDL_MOUSEWHEEL;
            e.wheel.y = -1;
            e.wheel.preciseY = -1.0f;
            SDL_PushEvent(&e);
            Frame();
        }
        Frames(10);
    }
};

}  // namespace tarnwell_testing
