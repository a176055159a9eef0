// Every service of every scene as the game wires it: each scene opened with its own context, its
// scope built by the scene file's installers and started, then every binding of the scene and of
// the application asked for, alone and as a list, named ones by their identifier.

#include "actors/ai/AIBehaviorBase.h"
#include "actors/interaction/InteractionDriver.h"
#include "core/assets/AnimationLookups.h"
#include "core/assets/AudioLookups.h"
#include "core/commands/ICommandSystem.h"
#include "core/config/IPrefabConfigurationProvider.h"
#include "core/config/PrefabConfigurationProviderFacade.h"
#include "core/contracts/actors/IAIBehavior.h"
#include "core/contracts/actors/IAIDetection.h"
#include "core/contracts/actors/IAIMovement.h"
#include "core/contracts/actors/IAiBehaviorFactory.h"
#include "core/contracts/actors/IInputManager.h"
#include "core/contracts/actors/IInteractionDriver.h"
#include "core/contracts/actors/ILineOfSight.h"
#include "core/contracts/inventory/IInventoryItemFactory.h"
#include "core/contracts/inventory/IInventoryItemFactoryFacade.h"
#include "core/contracts/inventory/IPlayerInventoryRepository.h"
#include "core/contracts/inventory/IPlayerInventoryRepositoryProxy.h"
#include "core/contracts/mapbuilder/ITerrainGridSystem.h"
#include "core/contracts/progress/ILevelProgressRepository.h"
#include "core/contracts/progress/ILevelRepository.h"
#include "core/contracts/ui/IAddressedUIRepository.h"
#include "core/contracts/ui/IGuiStrategy.h"
#include "core/contracts/ui/ISpriteRepository.h"
#include "core/contracts/ui/IUiRepository.h"
#include "core/contracts/ui/IUnitActorInventoryUI.h"
#include "core/device/IDevice.h"
#include "core/events/IEventManager.h"
#include "core/game/IGameConstructsRepository.h"
#include "core/game/IGamePluginsRepository.h"
#include "core/levels/IWaveObjectiveSettingsFactory.h"
#include "core/prefabs/IGamePrefabRepository.h"
#include "core/prefabs/IPooledGamePrefabRepository.h"
#include "core/scene/INavigationController.h"
#include "core/social/ISocialApiFacade.h"
#include "inventory/world/MoneyLootGenerator.h"
#include "level/ILevelProgressHandler.h"
#include "progress/PlayerInventoryRepository.h"
#include "tests/game/GameScenario.h"

#include <algorithm>
#include <set>
#include <typeindex>
#include <utility>

namespace tarnwell::game::testing {
namespace {

using Contracts = std::vector<std::type_index>;

// Each name serves as the context and as the scene to open, so the scene's own installer is the
// one that binds.
const char* const kScenes[] = {"Intro", "MainMenu",   "Loadout", "Store",      "Zones",
                               "Zone",  "Statistics", "Level",   "MapBuilder2"};

// Checked against the bindings of the application scope itself. The check is for presence only, so
// a further application service does not fail the test until it is added here.
const Contracts kApplicationServices = {
    typeid(core::ISceneManager),
    typeid(core::IEventManager),
    typeid(core::INavigationController),
    typeid(core::IAvatarMaskRepository),
    typeid(core::IWaveObjectiveSettingsFactory),
    typeid(core::IAudioClipRepository),
    typeid(core::IAddressedAudioClipRepository),
    typeid(core::ISpriteRepository),
    typeid(core::IDevice),
    typeid(core::ISocialApiFacade),
    typeid(core::IPrefabConfiguration),
    typeid(core::ILevelRepository),
};

// Each scene must bind these in its own scope; inheriting one from the application is not enough.
// IDevice is in both lists for that reason, as a scene has its own beside the application's.
const Contracts kCommonServices = {
    typeid(core::IGamePrefabRepository),
    typeid(core::IPooledGamePrefabRepository),
    typeid(core::IGameConstructsRepository),
    typeid(core::IGamePluginsRepository),
    typeid(core::IGuiStrategy),
    typeid(core::IUiRepository),
    typeid(core::IAddressedUIRepository),
    typeid(core::IAnimationClipRepository),
    typeid(core::IAddressedAnimationClipRepository),
    typeid(core::IAnimatorOverrideRepository),
    typeid(core::IPrefabConfigurationProvider),
    typeid(core::IPrefabConfigurationProviderFacade),
    typeid(core::IInventoryItemFactory),
    typeid(core::IInventoryItemFactoryFacade),
    typeid(core::IUnitActorInventoryUI),
    typeid(core::IPlayerInventoryRepository),
    typeid(core::IPlayerInventoryRepositoryProxy),
    typeid(core::IDevice),
    typeid(core::ILevelProgressRepository),
    typeid(core::ICommandSystem),
};

// Checked in both directions: the scope of "Level" must bind each of these, and the scope of
// another scene must bind none. A service that is moved to a second scene has to leave this list.
const Contracts kLevelServices = {
    typeid(core::IAIDetection),
    typeid(core::IAIMovement),
    typeid(core::IInteractionDriver),
    typeid(core::IAiBehaviorFactory),
    typeid(core::ILineOfSight),
    typeid(core::IInputManager),
    typeid(inventory::IMoneyLootGenerator),
    typeid(level::ILevelProgressHandler),
    typeid(core::IAIBehavior),
};

/// The contracts that `scope` binds itself, not through its parent.
std::set<std::type_index> OwnContracts(const engine::Container& scope) {
    // A set drops repeats, so this answers whether a contract is bound, not how often. A binding
    // with several contracts adds each of them.
    std::set<std::type_index> out;
    for (const auto& binding : scope.Bindings())
        out.insert(binding.contracts.begin(), binding.contracts.end());
    return out;
}

/// How many bindings of `contract` under `id` a request from `scope` sees.
size_t CountBindings(const engine::Container& scope, const std::type_index& contract, const std::string& id) {
    size_t count = 0;
    // Walks from the scope up through its parents, as a list request does. IDevice asked for from
    // a scene counts one binding there and one in the application, which makes 2. The identifier
    // must match exactly, so named bindings do not count for an unnamed request.
    for (const engine::Container* s = &scope; s != nullptr; s = s->Parent()) {
        for (const auto& binding : s->Bindings()) {
            if (binding.id == id && std::ranges::find(binding.contracts, contract) != binding.contracts.end())
                ++count;
        }
    }
    return count;
}

/// Asks `scope` for every contract of every binding of its own, alone and as a list; returns
/// one line per contract that could not be made, naming it. `made` receives the services of
/// the scope's own bindings.
std::vector<std::string> MakeEveryBinding(engine::Container& scope,
                                          std::vector<std::weak_ptr<void>>* made = nullptr) {
    std::vector<std::string> failures;
    // Contract and identifier together form the key. Several bindings can share it, as the
    // behaviours of the level do, and one list request covers them all, so later bindings with the
    // same key are skipped.
    std::set<std::pair<std::type_index, std::string>> asked;
    for (const auto& binding : scope.Bindings()) {
        for (const auto& contract : binding.contracts) {
            if (!asked.emplace(contract, binding.id).second)
                continue;
            // An unnamed binding is reported by its type name alone, a named one with its
            // identifier in quotes after it.
            const std::string what =
                engine::TypeName(contract) + (binding.id.empty() ? "" : " \"" + binding.id + "\"");
            try {
                const auto one = scope.ResolveType(contract, binding.id);
                const auto all = scope.ResolveAllType(contract, binding.id);
                // The expected length comes from the bindings and not from the container's answer,
                // so an entry that the list silently leaves out is noticed. A null entry counts as
                // a failure even when the length is right.
                const bool listComplete =
                    all.size() == CountBindings(scope, contract, binding.id) &&
                    std::ranges::none_of(all, [](const auto& p) { return p == nullptr; });
                if (one == nullptr || !listComplete)
                    failures.push_back(what + ": made as null or missing from its list");
                // A list holds the parent's bindings first; only the scope's own are its services.
                const size_t inherited =
                    scope.Parent() != nullptr ? CountBindings(*scope.Parent(), contract, binding.id) : 0;
                // The length check keeps the start of the range inside a list that came back too
                // short, which was already reported above. For IDevice in a scene one entry is
                // inherited, so only the second of the two is recorded. The records are weak and
                // keep nothing alive.
                if (made != nullptr && all.size() >= inherited)
                    made->insert(made->end(), all.begin() + static_cast<std::ptrdiff_t>(inherited),
                                 all.end());
            } catch (const std::exception& e) {
                // A service that throws becomes one line of the result, and the loop goes on, so a
                // single run names each contract that fails.
                failures.push_back(what + ": " + e.what());
            }
        }
    }
    return failures;
}

class ServiceWiringTest : public GameScenario {};

TEST_F(ServiceWiringTest, EveryBindingOfEverySceneIsMadeAndEndsWithItsScene) {
    // The name is copied into a std::string so that the comparisons with "Level" and "MapBuilder2"
    // below compare text and not pointers.
    for (const std::string scene : kScenes) {
        SCOPED_TRACE(scene);
        Boot();
        SetContext(scene);
        // Declared outside the inner block because it is read after the scene has gone. Services
        // made new for each request have expired by the end of the block, so the check after it
        // asks for at least one that is still alive; without one, the final loop would prove
        // nothing.
        std::vector<std::weak_ptr<void>> sceneServices;
        {
            // The capture starts before the scope opens, so errors logged while the installers
            // bind and the services start are seen. The lines are read straight after opening.
            engine::LogCapture log;
            engine::Container& scope = OpenScope(scene);
            for (const engine::LogLine& line : log.Lines()) {
                EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
            }

            const auto own = OwnContracts(scope);
            for (const auto& contract : kCommonServices) {
                EXPECT_TRUE(own.contains(contract)) << engine::TypeName(contract);
            }
            for (const auto& contract : kLevelServices) {
                // Comparing with the condition tests both cases at once: bound in "Level", and not
                // bound anywhere else.
                EXPECT_EQ(own.contains(contract), scene == "Level") << engine::TypeName(contract);
            }
            EXPECT_EQ(own.contains(typeid(core::ITerrainGridSystem)),
                      scene == "Level" || scene == "MapBuilder2");
            const auto app = OwnContracts(world->AppScope());
            for (const auto& contract : kApplicationServices) {
                EXPECT_TRUE(app.contains(contract)) << engine::TypeName(contract);
            }

            for (const std::string& failure : MakeEveryBinding(scope, &sceneServices))
                ADD_FAILURE() << failure;
            // No record is asked for here, since the application's services rightly live on after
            // the scene.
            for (const std::string& failure : MakeEveryBinding(world->AppScope())) ADD_FAILURE() << failure;
        }

        // Nothing of the application keeps a service of the scene beyond it.
        EXPECT_TRUE(std::ranges::any_of(sceneServices, [](const auto& s) { return !s.expired(); }));
        // No installer answers to this context, so the "Intro" opened next has only the common
        // services. This holds for the "Intro" round too, where the same scene file replaces
        // itself.
        SetContext("Elsewhere");
        OpenScope("Intro");
        // Two frames pass before the check, so a service that is let go during the frames after
        // the change still counts as ended.
        Steps(2);
        for (size_t i = 0; i < sceneServices.size(); ++i) {
            EXPECT_TRUE(sceneServices[i].expired()) << "service " << i << " outlived " << scene;
        }
    }
}

TEST_F(ServiceWiringTest, OutsideTheLevelItsServicesAreNotThere) {
    Boot();
    SetContext("MainMenu");
    engine::Container& scope = OpenScope("MainMenu");
    // A missing service shows itself in three ways: TryResolve gives null, ResolveAll gives an
    // empty list, and Resolve throws a ResolveError.
    EXPECT_EQ(scope.TryResolve<core::IAIDetection>(), nullptr);
    EXPECT_TRUE(scope.ResolveAll<core::IAIBehavior>().empty());
    try {
        (void)scope.Resolve<core::IInteractionDriver>();
        // Reached only when Resolve returns. It records a failure without throwing, so the handler
        // below does not hide it.
        ADD_FAILURE() << "resolved a service of the level";
    } catch (const engine::ResolveError& e) {
        // The message must name the contract, or a wiring mistake would be hard to trace from the
        // log.
        EXPECT_NE(std::string(e.what()).find("IInteractionDriver"), std::string::npos) << e.what();
    }
}

TEST_F(ServiceWiringTest, TheLevelMakesEightNewBehavioursPerRequestInBindingOrder) {
    using S = core::BehaviouralState;
    Boot();
    SetContext("Level");
    engine::Container& scope = OpenScope("Level");
    // Both lists stay alive until the end of the test. Objects that live at the same time cannot
    // share an address, so different pointers below do mean different objects.
    const auto first = scope.ResolveAll<core::IAIBehavior>();
    const auto second = scope.ResolveAll<core::IAIBehavior>();
    std::vector<S> states;
    for (const auto& behaviour : first) states.push_back(behaviour->GetBehaviouralStateType());
    // Compared as a whole, so changing the order of the bindings fails here just as a missing
    // behaviour does.
    EXPECT_EQ(states, (std::vector<S>{S::Unsuspecting, S::Alert, S::Attacking, S::Oblivious, S::IdleNeutral,
                                      S::IdleReceptive, S::Idle, S::ByStanding}));
    // Stops the test when the lengths differ, because the loop uses one index for both lists.
    ASSERT_EQ(second.size(), first.size());
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_NE(first[i], second[i]) << i;
        // Being made does not initialise a behaviour; whoever requests it receives it untouched.
        // The cast to a reference throws if a behaviour does not derive from AIBehaviorBase.
        EXPECT_FALSE(dynamic_cast<actors::AIBehaviorBase&>(*first[i]).IsInitialised()) << i;
    }
}

TEST_F(ServiceWiringTest, ABindingUnderSeveralContractsIsOneInstanceOfItsScope) {
    Boot();
    SetContext("Level");
    engine::Container& scope = OpenScope("Level");

    // The interaction driver is the one the scope initialised and late-ticks.
    auto* driver = dynamic_cast<actors::InteractionDriver*>(scope.Resolve<core::IInteractionDriver>().get());
    // Must hold before the hooks are compared: a hook of another type casts to null, so a null
    // driver would match all of those.
    ASSERT_NE(driver, nullptr);
    auto isDriver = [driver](const auto& hook) {
        return dynamic_cast<actors::InteractionDriver*>(hook.get()) == driver;
    };
    // Exactly one in each list: zero would mean that the scope never calls the driver, two that it
    // calls it twice in a round.
    EXPECT_EQ(std::ranges::count_if(scope.ResolveAll<engine::ILateTickable>(), isDriver), 1);
    EXPECT_EQ(std::ranges::count_if(scope.ResolveAll<engine::IInitializable>(), isDriver), 1);
    // Initialised when the scope started: it hears conversations starting.
    scope.Resolve<core::IEventManager>()->TriggerEvent(core::EventType::InteractionStarted);
    // One event must leave one entry, so the driver heard it once and through the same event
    // manager that the scope hands out.
    EXPECT_EQ(driver->Queued(), 1u);

    // All interfaces and self.
    auto repository = scope.Resolve<core::IPlayerInventoryRepository>();
    EXPECT_EQ(dynamic_cast<progress::PlayerInventoryRepository*>(repository.get()),
              scope.Resolve<progress::PlayerInventoryRepository>().get());

    // Two frame-rate governors: the application's and the scene's own.
    EXPECT_NE(scope.Resolve<core::IDevice>(), world->AppScope().Resolve<core::IDevice>());
    // The list joins the application's binding and the scene's, while the single request above
    // gives something other than the application's.
    EXPECT_EQ(scope.ResolveAll<core::IDevice>().size(), 2u);
}

}  // namespace
}  // namespace tarnwell::game::testing
