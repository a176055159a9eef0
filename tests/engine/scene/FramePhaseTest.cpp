/*
 * Checks the order in which World::Step runs module phases, component callbacks and waiting tasks.
 * Test modules, components and coroutines push a line into a shared vector when they are reached,
 * and the tests compare that vector with the exact sequence expected. The vector is declared ahead
 * of the World, so it outlives the modules and components that hold a reference or pointer to it.
 * The last test looks at registration alone and does not step the world.
 */
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using engine::Component;
using engine::FramePhase;
using engine::PhaseSlots;
using engine::World;

using Lines = std::vector<std::string>;

// Writes "<name>.<phase>" for every phase it is in.
class PhaseRecorder : public engine::WorldModule {
public:
    PhaseRecorder(std::string name, Lines& lines, std::vector<FramePhase> phases)
        : name_(std::move(name)), lines_(lines), phases_(std::move(phases)) {}
    void RegisterPhases(PhaseSlots& slots) override {
        // Each callback copies p, since the loop variable is gone by the time a frame runs. It
        // also keeps this, so the module has to stay alive for as long as the world may call it.
        for (FramePhase p : phases_)
            slots.Add(p,
                      [this, p](World&) { lines_.push_back(name_ + "." + std::string(FramePhaseName(p))); });
    }

private:
    std::string name_;
    Lines& lines_;
    std::vector<FramePhase> phases_;
};

// Records the callbacks of the components' side of the frame.
struct Callbacks : Component {
    // AddComponent returns the component with this still null, and the callbacks use it unchecked,
    // so a test must set it before the first Step.
    Lines* lines = nullptr;
    void FixedUpdate() override { lines->push_back("FixedUpdate"); }
    void Update() override { lines->push_back("Update"); }
    void LateUpdate() override { lines->push_back("LateUpdate"); }
};

// The request and the line are taken by value so that they live in the coroutine's own frame
// across the wait. The vector is only referenced and must outlive the task.
engine::Task Waiter(Lines& lines, engine::WaitRequest wait, std::string line) {
    co_await std::move(wait);
    lines.push_back(std::move(line));
}

TEST(FramePhaseTest, ModulesRunInTheWorldsOrderWhateverOrderTheyWereAdded) {
    Lines lines;
    World world;
    world.CreateEmptyScene("Test");
    // Added back to front: the order must come from the phases, not from AddModule.
    world.AddModule(std::make_unique<PhaseRecorder>(
        "late", lines,
        std::vector<FramePhase>{FramePhase::Overlay, FramePhase::Render, FramePhase::Audio,
                                FramePhase::PostAnimation, FramePhase::Animation}));
    world.AddModule(std::make_unique<PhaseRecorder>(
        "early", lines,
        std::vector<FramePhase>{FramePhase::Navigation, FramePhase::ContactDelivery, FramePhase::PhysicsStep,
                                FramePhase::FixedUpdate, FramePhase::FrameStart, FramePhase::Input}));
    world.AddModule(
        std::make_unique<PhaseRecorder>("second", lines, std::vector<FramePhase>{FramePhase::Render}));
    world.CreateGameObject("C").AddComponent<Callbacks>().lines = &lines;
    world.Step(0.0f);  // starts the component; no fixed step yet
    // Drops what the starting frame recorded, so the comparison covers the second Step alone.
    lines.clear();
    world.Tasks().Start(Waiter(lines, engine::NextFixedStep(), "task.FixedStep"));
    world.Tasks().Start(Waiter(lines, engine::NextFrame(), "task.Frame"));
    world.Tasks().Start(Waiter(lines, engine::EndOfFrame(), "task.EndOfFrame"));

    world.Step(0.02f);  // exactly one fixed step
    // Where two modules share a phase, the one added first runs first: "late" renders before
    // "second".
    const Lines expected{"early.Input",       "early.FrameStart",
                         "FixedUpdate",       "early.FixedUpdate",
                         "early.PhysicsStep", "early.ContactDelivery",
                         "task.FixedStep",    "Update",
                         "task.Frame",        "early.Navigation",
                         "late.Animation",    "late.PostAnimation",
                         "LateUpdate",        "late.Audio",
                         "late.Render",       "second.Render",
                         "late.Overlay",      "task.EndOfFrame"};
    EXPECT_EQ(lines, expected);
}

TEST(FramePhaseTest, FixedPhasesRunOncePerFixedStepAndTheOthersOncePerFrame) {
    Lines lines;
    World world;
    world.AddModule(std::make_unique<PhaseRecorder>(
        "m", lines, std::vector<FramePhase>{FramePhase::PhysicsStep, FramePhase::Animation}));
    // 0.05 holds two whole steps of 0.02 with 0.01 left over, so PhysicsStep runs twice and
    // Animation once.
    world.Step(0.05f);  // two fixed steps of 0.02
    EXPECT_EQ(lines, (Lines{"m.PhysicsStep", "m.PhysicsStep", "m.Animation"}));
}

TEST(FramePhaseTest, TheClassicHooksKeepTheirPlaces) {
    // Overrides only the virtual hooks and leaves RegisterPhases alone, so the base class decides
    // where they fall among the phases.
    struct Classic : engine::WorldModule {
        Lines* lines = nullptr;
        void BeginFrame(World&) override { lines->push_back("BeginFrame"); }
        void FixedStep(World&) override { lines->push_back("FixedStep"); }
        void Render(World&) override { lines->push_back("Render"); }
    };
    Lines lines;
    World world;
    world.AddModule(
        std::make_unique<PhaseRecorder>("input", lines, std::vector<FramePhase>{FramePhase::Input}));
    world.AddModule(std::make_unique<Classic>()).lines = &lines;
    world.Step(0.02f);
    EXPECT_EQ(lines, (Lines{"input.Input", "BeginFrame", "FixedStep", "Render"}));
}

TEST(FramePhaseTest, PhasesAreRegisteredOnlyWhileAModuleIsAddedAndOnlyInTheFrame) {
    struct Keeper : engine::WorldModule {
        PhaseSlots* kept = nullptr;
        bool refusedOutOfRange = false;
        void RegisterPhases(PhaseSlots& slots) override {
            try {
                // The count, cast to a phase, must be refused as out of range. The exception is
                // caught here, so AddModule still completes and the test can read the flag.
                slots.Add(static_cast<FramePhase>(engine::kFramePhaseCount), [](World&) {});
            } catch (const std::invalid_argument&) {
                refusedOutOfRange = true;
            }
        }
    };
    World world;
    auto& keeper = world.AddModule(std::make_unique<Keeper>());
    EXPECT_TRUE(keeper.refusedOutOfRange);
    PhaseSlots later;
    // Render is a valid phase, so what is refused here is adding to slots that no module is being
    // registered with.
    EXPECT_THROW(later.Add(FramePhase::Render, [](World&) {}), std::logic_error);
}

}  // namespace
