#pragma once
// The interface services of a level scene over the packaged templates: the event bus, the
// picture store and the interface store, with the UI system, tweens and scripted input of the
// UI fixture. Heads-up templates are made as the game makes them, through the store.

#include "core/contracts/ui/IUiRepository.h"
#include "core/events/EventManager.h"
#include "core/events/Listener.h"
#include "core/wiring/CoreComponents.h"
#include "engine/assets/AssetStore.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UiToolkitComponents.h"
#include "tests/engine/ui/UiFixture.h"
#include "ui/GameUiComponents.h"
#include "ui/SpriteRepository.h"
#include "ui/UiRepository.h"

#include <deque>
#include <memory>
#include <vector>

namespace tarnwell_testing {

template <class T>
std::shared_ptr<T> Lend(T& object) {
    return std::shared_ptr<T>(&object, [](T*) {});
}

class HudFixture : public engine::testing::UiFixture {
public:
    bool Install() {
        using namespace tarnwell;
        engine::RegisterRenderComponents(world.Registry());
        engine::RegisterUiToolkitComponents(world.Registry());
        core::RegisterCoreComponents(world.Registry());
        ui::RegisterGameUiComponents(world.Registry());
        assets = &world.AddModule(
            std::make_unique<engine::AssetStore>(engine::AssetStore::DefaultRoot(), world.Registry()));
        engine::Container& app = world.AppScope();
        app.Bind<engine::World>().FromInstance(Lend(world));
        app.Bind<engine::AssetStore>().FromInstance(Lend(*assets));
        app.Bind<core::ISpriteRepository>().To<ui::SpriteRepository>().AsSingle();
        scope.Bind<core::IEventManager>().FromInstance(bus);
        scope.Bind<core::IUiRepository>().To<ui::UiRepository>().AsSingle();
        return true;
    }

    /// Notes every payload raised with `type`.
    std::vector<tarnwell::core::EventPayloadPtr>& Record(tarnwell::core::EventType type) {
        auto& list = recorded.emplace_back();
        bus->StartListening(type,
                            tarnwell::core::EventListener::FromClosure(
                                [&list](const tarnwell::core::EventPayloadPtr& p) { list.push_back(p); }));
        return list;
    }

    engine::GameObject* Make(std::string_view name) {
        return scope.Resolve<tarnwell::core::IUiRepository>()->GetPrefabInstance(name);
    }

    engine::AssetStore* assets = nullptr;
    std::shared_ptr<tarnwell::core::EventManager> bus =
        std::make_shared<tarnwell::core::EventManager>(world.GetClock());
    engine::Container scope{&world.AppScope(), "Level"};
    bool installed = Install();
    std::deque<std::vector<tarnwell::core::EventPayloadPtr>> recorded;
};

}  // namespace tarnwell_testing
