#pragma once
// A headless game whose scenes have their dialog host: the game's real scenes, interface
// templates and constructs, the host made from its construct as a scene loader makes it, and
// helpers to raise dialogs and look at what shows.

#include "core/events/IEventManager.h"
#include "core/game/IGameConstructsRepository.h"
#include "engine/scene/World.h"
#include "tests/game/GameScenario.h"
#include "ui/dialogs/ModalDialogContentStrategy.h"
#include "ui/dialogs/ModalDialogController.h"

#include <gtest/gtest.h>

#include <string>

namespace tarnwell::game::testing {

class DialogScenario : public GameScenario {
protected:
    void SetUp() override {
        GameScenario::SetUp();
        const std::string construct =
            "Prefabs/GameConstructs/ModalDialogController.GameConstruct.prefab.json";
        fs::copy_file(SourceAssets() / construct, root / construct);
    }

    /// Boots the game and opens `scene` with its context, as a plain navigation does.
    engine::Container& Open(const std::string& scene) {
        if (!world)
            Boot();
        OpenWithContext(scene);
        EXPECT_EQ(world->ActiveSceneName(), scene);
        return *world->ActiveScene()->Scope();
    }

    /// The scene's host, made from its construct; null (with a test failure) when it cannot be.
    ui::ModalDialogController* MakeHost() {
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

    /// The content component shown now, or null.
    template <class Content = ui::ModalDialogContentStrategy>
    [[nodiscard]] Content* Shown(const ui::ModalDialogController& host) const {
        engine::GameObject* shown = host.Instance();
        return shown != nullptr ? shown->GetComponent<Content>() : nullptr;
    }
};

}  // namespace tarnwell::game::testing
