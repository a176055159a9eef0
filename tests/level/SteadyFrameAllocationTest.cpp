// A fight in the real "Level" scene, once its pools have their steady size, allocates nothing on
// the frame's thread: droids around the player shoot and are shot, walk, show their bars and
// raise their hits for a couple of seconds without one allocation. Counted through the address
// sanitizer's allocation hooks; the physics library's own allocations (its allocator, not ours),
// other threads' (a background save) and the object pool's blocks (which come from the heap only
// while the sanitizer turns the pool off) are left out. The first few allocations print their
// stacks, which name the culprit.

#include "actors/UnitActor.h"
#include "engine/time/SizeClassPool.h"
#include "engine/ui/UiSystem.h"
#include "tests/level/CrowdLevel.h"
#include "tests/level/LevelRun.h"

#include <LinearMath/btAlignedAllocator.h>
#include <gtest/gtest.h>
#include <sanitizer/common_interface_defs.h>

#include <atomic>
#include <cstdlib>
#include <memory>

// The sanitizer runtime's hook registration (GCC ships no header declaring it).
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, size_t),
                                                         void (*free_hook)(const volatile void*));

namespace {

using tarnwell_testing::LevelRun;

constexpr int kEnemies = 12;
// Past the 3 s after which pooled effects come back, and the first filings of spent shots.
constexpr int kWarmUpSteps = 400;
constexpr int kWatchedSteps = 120;
constexpr long kShownStacks = 3;

std::atomic<bool> watching{false};
std::atomic<long> counted{0};
thread_local bool frameThread = false;
thread_local bool inPhysics = false;
thread_local std::size_t poolBlocksSeen = 0;

void OnAllocation(const volatile void*, size_t) {
    if (!watching.load(std::memory_order_relaxed) || !frameThread || inPhysics)
        return;
    // A block the object pool passes to the heap only because the sanitizer turns it off.
    if (const std::size_t pool = engine::SizeClassPool::HeapServedBlocks(); pool != poolBlocksSeen) {
        poolBlocksSeen = pool;
        return;
    }
    if (counted.fetch_add(1, std::memory_order_relaxed) < kShownStacks)
        __sanitizer_print_stack_trace();
}

void OnFree(const volatile void*) {}

void* PhysicsAllocation(size_t size) {
    inPhysics = true;
    void* p = std::malloc(size);
    inPhysics = false;
    return p;
}

void PhysicsFree(void* p) {
    std::free(p);
}

TEST(SteadyFrameAllocationTest, AFightInSteadyStateAllocatesNothingOnTheFrameThread) {
#if !defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "counted through the address sanitizer's allocation hooks";
#endif
    // Installed for the program's life (there is no removing them); they count only while watching.
    ASSERT_NE(__sanitizer_install_malloc_and_free_hooks(OnAllocation, OnFree), 0);
    btAlignedAllocSetCustom(PhysicsAllocation, PhysicsFree);
    LevelRun run;
    // Laid out as the program's interface is, over a phone-sized screen.
    engine::UiSettings settings;
    settings.headlessScreenSize = {1280, 720};
    run.test.world.AddModule(std::make_unique<engine::UiSystem>(run.test.world, settings));
    run.Save(*tarnwell_testing::CrowdLevel("Steady", kEnemies));
    ASSERT_TRUE(run.Open("Steady", "Tests"));
    // As in a player's build: information lines off.
    engine::Log::SetEnabled(false);
    for (auto* actor : run.test.world.FindObjectsOfType<tarnwell::actors::UnitActor>())
        actor->InitialiseHealth(1.0e9f, 0.0f);
    int shots = 0, hits = 0;
    run.bus->StartListening(tarnwell::core::EventType::WeaponFired,
                            tarnwell::core::EventListener::FromClosure(
                                [&shots](const tarnwell::core::EventPayloadPtr&) { ++shots; }));
    run.bus->StartListening(tarnwell::core::EventType::ObjectHit,
                            tarnwell::core::EventListener::FromClosure(
                                [&hits](const tarnwell::core::EventPayloadPtr&) { ++hits; }));
    run.test.Steps(kWarmUpSteps);
    shots = hits = 0;

    poolBlocksSeen = engine::SizeClassPool::HeapServedBlocks();
    frameThread = true;
    watching = true;
    run.test.Steps(kWatchedSteps);
    watching = false;
    frameThread = false;
    btAlignedAllocSetCustom(nullptr, nullptr);  // the library's own again

    EXPECT_GT(shots, 10);
    EXPECT_GT(hits, 5);
    EXPECT_EQ(counted.load(), 0) << "allocations in " << kWatchedSteps << " steps of the fight";
}

}  // namespace
