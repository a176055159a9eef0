/*
 * Drives scene changes from a Navigate event to the opened scene, using a real world, container
 * and event bus. Raising the event stores a new scene context at once, and the scene itself opens
 * in later world steps. A plain load needs one step; a background load first waits out its delay
 * in an Async host object, then raises ShowDialog with the running operation. The fixture records
 * opened scenes and dialog operations, so tests can check their order and number. A request that
 * arrives in the same frame as an earlier one is dropped, so tests step the world between
 * navigations.
 */
#include "core/events/EventManager.h"
#include "core/levels/Level.h"
#include "core/scene/Async.h"
#include "core/scene/AsyncOperationEventParameter.h"
#include "core/scene/NavigationCommand.h"
#include "core/scene/NavigationController.h"
#include "core/scene/NavigationEventParameter.h"
#include "core/scene/SceneContext.h"
#include "core/scene/SceneContextManager.h"
#include "engine/scene/World.h"

#include "engine/log/Log.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace tarnwell::core {
namespace {

constexpr float kFrame = 0.1f;

// Makes a shared_ptr with an empty owner that still points to the object. It counts no references
// and deletes nothing, so the container can hold things that the fixture owns; the object must
// outlive each use of the pointer.
template <class T>
std::shared_ptr<T> Borrowed(T& object) {
    return std::shared_ptr<T>(std::shared_ptr<void>(), &object);
}

// A real world with the application scope wired as the game wires it, and three scenes.
class NavigationTest : public ::testing::Test {
protected:
    // Declared first and therefore destroyed last, after the pointers below have been released.
    engine::World world;
    std::vector<std::string> opened;
    std::vector<std::shared_ptr<engine::AsyncOperation>> dialogs;
    std::shared_ptr<IEventManager> bus;
    std::shared_ptr<ISceneManager> scenes;

    // Order matters here: scenes are registered before one is loaded, bindings are made before
    // Start, and the bus and scene manager are resolved afterwards. A test thus begins with
    // MainMenu open and a context that names it.
    void SetUp() override {
        for (const char* name : {"MainMenu", "Zone", "Level"}) {
            world.RegisterScene(name, [this, name](engine::Scene& scene) {
                scene.CreateGameObject(std::string(name) + " root");
                opened.emplace_back(name);
            });
        }
        engine::Container& app = world.AppScope();
        app.Bind<engine::World>().FromInstance(Borrowed(world));
        app.Bind<engine::Clock>().FromInstance(Borrowed(world.GetClock()));
        // One instance serves both interfaces, so the event manager that tests resolve is also the
        // one bound as a tickable.
        app.Bind<IEventManager, engine::ITickable>().To<EventManager>().AsSingle();
        app.Bind<ISceneManager>().To<SceneContextManager>().AsSingle();
        app.Bind<INavigationController, engine::IInitializable>().To<NavigationController>().AsSingle();
        app.Start();
        bus = app.Resolve<IEventManager>();
        scenes = app.Resolve<ISceneManager>();
        // Keeps each operation that a dialog is shown for, so a test can follow the load after the
        // event has passed.
        bus->StartListening(
            EventType::ShowDialog, EventListener::FromClosure([this](const EventPayloadPtr& p) {
                const auto* dialog = dynamic_cast<const AsyncOperationEventParameter*>(p.get());
                ASSERT_NE(dialog, nullptr);
                dialogs.push_back(dialog->Operation);
            }));

        world.LoadScene("MainMenu");
        world.Step(kFrame);
        auto first = std::make_shared<SceneContext>();
        first->SetCurrentScene("MainMenu");
        scenes->SetContext(first);
    }

    void Navigate(std::string scene, std::string label, bool async, float delay) {
        auto parameter = std::make_shared<NavigationEventParameter>();
        parameter->Scene = std::move(scene);
        parameter->SceneParameter = std::move(label);
        parameter->Async = async;
        parameter->Delay = delay;
        bus->TriggerEvent(EventType::Navigate, parameter);
    }

    // Counts the host objects of background loads that are still in the world.
    [[nodiscard]] size_t AsyncHosts() const { return world.FindObjectsOfType<Async>().size(); }
};

TEST_F(NavigationTest, ANewContextCarriesZoneAndLevelOverAndOpensTheSceneAtOnce) {
    auto level = std::make_shared<Level>(TextGrid{}, TextGrid{}, TextGrid{}, TextGrid{}, std::nullopt,
                                         TextGrid{}, "", "");
    // Holds a copy of the pointer, which keeps the old context alive for comparison once the
    // manager has moved on to the new one.
    const auto old = scenes->SceneContext();
    old->SetCurrentZone("Harbour");
    old->SetCurrentLevel(level);
    old->SetCamera(&world.CreateGameObject("Camera"));

    // A delay of 5 seconds would take fifty frames of 0.1 s. The single step below is enough only
    // because a plain load ignores it.
    Navigate("Zone", "Harbour", false, 5.0f);
    const auto& now = scenes->SceneContext();
    ASSERT_NE(now, old) << "the context is replaced, not edited";
    EXPECT_EQ(now->CurrentScene(), "Zone");
    EXPECT_EQ(now->CurrentSceneContext(), "Harbour");
    EXPECT_EQ(now->CurrentZone(), "Harbour");
    EXPECT_EQ(now->CurrentLevel(), level);
    // The camera belongs to the scene being left, so unlike zone and level it is not carried over.
    EXPECT_FALSE(now->Camera());
    EXPECT_EQ(old->CurrentScene(), "MainMenu") << "the old record is left as it was";

    world.Step(kFrame);  // the delay is not used by a plain load
    EXPECT_EQ(world.ActiveSceneName(), "Zone");
    EXPECT_EQ(opened, (std::vector<std::string>{"MainMenu", "Zone"}));
    EXPECT_TRUE(dialogs.empty());
    EXPECT_EQ(AsyncHosts(), 0u);
}

TEST_F(NavigationTest, ABackgroundLoadStartsInItsTaskAfterTheDelayAndShowsTheDialog) {
    struct Case {
        float delay;
        int framesBeforeLoad;  // frame steps of 0.1 s after the request
    };
    // With no delay the load starts in the first step. With 0.35 s, three steps reach only 0.3 s
    // and the fourth passes the limit at 0.4 s.
    for (const Case c : {Case{0.0f, 1}, Case{0.35f, 4}}) {
        SCOPED_TRACE(c.delay);
        dialogs.clear();
        // The previous case ended in Level, so each one goes back to MainMenu first.
        world.LoadScene("MainMenu");
        world.Step(kFrame);

        Navigate("Level", "Play", true, c.delay);
        EXPECT_EQ(scenes->SceneContext()->CurrentScene(), "Level") << "the context is stored before loading";
        EXPECT_TRUE(dialogs.empty()) << "never inside the raise";
        EXPECT_EQ(AsyncHosts(), 1u);
        // Runs one step fewer than the case names: none for the first case, three for the second.
        // The dialog must still be absent then and appear with the next step.
        for (int i = 1; i < c.framesBeforeLoad; ++i) world.Step(kFrame);
        EXPECT_TRUE(dialogs.empty());
        world.Step(kFrame);
        ASSERT_EQ(dialogs.size(), 1u);
        EXPECT_EQ(dialogs[0]->SceneName(), "Level");
        EXPECT_FALSE(dialogs[0]->IsDone());

        // The limit of ten steps makes a load that never finishes fail the test instead of hanging
        // it.
        for (int i = 0; i < 10 && !dialogs[0]->IsDone(); ++i) world.Step(kFrame);
        EXPECT_TRUE(dialogs[0]->IsDone());
        EXPECT_EQ(world.ActiveSceneName(), "Level");
        EXPECT_EQ(AsyncHosts(), 0u) << "the host goes away with the scene it was made in";
    }
}

TEST_F(NavigationTest, ASecondRequestInTheFrameOfTheFirstIsIgnoredAndTheNextFrameActsAgain) {
    engine::LogCapture capture;
    Navigate("Level", "Depot", true, 0.0f);
    const auto context = scenes->SceneContext();
    // Neither a second background load nor a plain one gets through. The context pointer, its
    // label and the host count must stay as the first request left them.
    Navigate("Level", "Yard", true, 0.0f);
    Navigate("Zone", "Docks", false, 0.0f);
    EXPECT_EQ(scenes->SceneContext(), context);
    EXPECT_EQ(context->CurrentSceneContext(), "Depot");
    EXPECT_EQ(AsyncHosts(), 1u) << "one background load";
    EXPECT_TRUE(capture.ContainsPart("asked for in the frame of another navigation; ignored"));

    // A step starts a new frame, which lifts the block even though the Depot load was requested
    // only one frame earlier.
    world.Step(kFrame);
    Navigate("Zone", "Docks", false, 0.0f);
    EXPECT_EQ(scenes->SceneContext()->CurrentScene(), "Zone");
}

TEST_F(NavigationTest, APayloadOtherThanTheParameterIsTheRaisersError) {
    const auto before = scenes->SceneContext();
    // The two calls cover a missing payload and one of the wrong type. The exception travels
    // through TriggerEvent to the raiser, and the context must be untouched, so the check has to
    // come before any change.
    EXPECT_THROW(bus->TriggerEvent(EventType::Navigate), std::invalid_argument);
    EXPECT_THROW(bus->TriggerEvent(EventType::Navigate, std::make_shared<AsyncOperationEventParameter>()),
                 std::invalid_argument);
    EXPECT_EQ(scenes->SceneContext(), before);
}

TEST_F(NavigationTest, NavigationWithNoContextYetStartsZoneAndLevelEmpty) {
    // There is nothing to copy zone and level from, so the controller must cope with a null
    // context.
    scenes->SetContext(nullptr);
    Navigate("Zone", "", false, 0.0f);
    ASSERT_NE(scenes->SceneContext(), nullptr);
    EXPECT_EQ(scenes->SceneContext()->CurrentScene(), "Zone");
    EXPECT_TRUE(scenes->SceneContext()->CurrentZone().empty());
}

TEST_F(NavigationTest, ANavigationCommandLabelsTheOldContextAndRaisesNavigate) {
    struct Case {
        bool asyncLoad;
        float expectedExecutionDelay;
    };
    // ExecutionDelay is the wait left to whoever runs the command. A plain load reports the given
    // 0.3 s; a background load reports 0, since it passes the delay on to its task and would
    // otherwise wait twice.
    for (const Case c : {Case{false, 0.3f}, Case{true, 0.0f}}) {
        SCOPED_TRACE(c.asyncLoad);
        world.LoadScene("MainMenu");
        world.Step(kFrame);
        dialogs.clear();
        NavigationCommand command("Play", "Zone", scenes, bus, c.asyncLoad, 0.3f, nullptr);
        EXPECT_EQ(command.Verb(), "Play");
        EXPECT_EQ(command.Destination(), "Zone");
        EXPECT_TRUE(command.IsEnabled());
        EXPECT_FALSE(command.AllowDissabledExecution());
        EXPECT_FLOAT_EQ(command.ExecutionDelay(), c.expectedExecutionDelay);
        EXPECT_EQ(command.CommandUpdated(), nullptr);

        // Execute replaces the current context, so the old one is kept here to show that it
        // received the label too.
        const auto old = scenes->SceneContext();
        ICommand& untyped = command;
        untyped.Execute(42);  // the argument is ignored
        EXPECT_EQ(old->CurrentSceneContext(), "Play");
        EXPECT_EQ(scenes->SceneContext()->CurrentSceneContext(), "Play");
        EXPECT_EQ(scenes->SceneContext()->CurrentScene(), "Zone");

        // One step opens the scene of a plain load. The background case is still waiting out its
        // 0.3 s at this point.
        world.Step(kFrame);
        if (c.asyncLoad) {
            // Background: the delay was waited in the task, not by the button.
            EXPECT_EQ(world.ActiveSceneName(), "MainMenu");
            for (int i = 0; i < 10 && world.ActiveSceneName() != "Zone"; ++i) world.Step(kFrame);
            EXPECT_EQ(dialogs.size(), 1u);
        }
        EXPECT_EQ(world.ActiveSceneName(), "Zone");
    }
}

}  // namespace
}  // namespace tarnwell::core
