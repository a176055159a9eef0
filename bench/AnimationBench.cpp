// One frame of the animation, IK and particle slots for a busy level: 50 robots from the packaged
// rig playing the shared controller on three layers, cross-fading as their parameters change,
// with aim and look solvers on; ten particle systems of 200 particles with their quads rebuilt.
// Headless (no graphics device): the cost measured is the engine's, not the driver's.
// "allocs/frame" counts operator new calls inside the timed loop.
#include "bench/AllocationCounter.h"
#include "engine/anim/AnimationAssets.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/assets/AssetStore.h"
#include "engine/fx/FxSystem.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/ParticleSystemRenderer.h"
#include "engine/ik/IkSolvers.h"
#include "engine/ik/IkSystem.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/World.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int kCharacters = 50;
constexpr int kParticleSystems = 10;
constexpr int kParticles = 200;
constexpr float kFrame = 1.0f / 30.0f;

// Builds the whole scene in its constructor and steps it by calling the animation, IK and particle
// modules directly, without running the world's own frame. The module pointers are borrowed: the
// world was handed the unique_ptrs, so they must not be used after it is gone.
struct Level {
    engine::World world;
    engine::AssetStore* assets = nullptr;
    engine::AnimationSystem* animation = nullptr;
    engine::IkSystem* ik = nullptr;
    engine::FxSystem* fx = nullptr;
    std::vector<engine::Animator*> animators;
    std::vector<int> direction, speed;
    int frame = 0;

    Level() {
        engine::Log::SetEnabled(false);
        engine::RegisterRenderComponents(world.Registry());
        engine::RegisterAnimationComponents(world.Registry());
        engine::RegisterIkComponents(world.Registry());
        assets = &world.AddModule(
            std::make_unique<engine::AssetStore>(engine::AssetStore::DefaultRoot(), world.Registry()));
        world.AddModule(std::make_unique<engine::RenderSystem>());
        animation = &world.AddModule(std::make_unique<engine::AnimationSystem>(assets));
        ik = &world.AddModule(std::make_unique<engine::IkSystem>());
        fx = &world.AddModule(std::make_unique<engine::FxSystem>());
        world.CreateEmptyScene("Bench");
        engine::GameObject& camera = world.CreateGameObject("Camera");
        camera.SetTag("MainCamera");
        camera.AddComponent<engine::Camera>();
        camera.GetTransform().SetPosition({0, 10, -20});

        // One template is loaded and its plan instantiated for every robot. The prefab must carry
        // an Animator, an AimIK and a LookIK, because the loop below uses all three.
        auto rig = assets->LoadTemplate("Prefabs/Characters/HumanoidRobot.gameObject");
        engine::GameObject& target = world.CreateGameObject("Target");
        target.GetTransform().SetPosition({0, 1.5f, 30});
        for (int i = 0; i < kCharacters; ++i) {
            engine::InstantiateOptions at;
            // Ten robots to a row, two units apart: robot 23 stands at x 6, z 4.
            at.position = glm::vec3(static_cast<float>(i % 10) * 2.0f, 0, static_cast<float>(i / 10) * 2.0f);
            engine::GameObject& robot = world.Instantiate(rig->plan, at);
            auto* animator = robot.GetComponent<engine::Animator>();
            animator->SetController(animation->LoadController("Prefabs/Animators/Animator.Animator"));
            animator->SetLayerWeight(1, 1.0f);
            animator->SetLayerWeight(2, 0.5f);
            animator->SetBool("Aim", true);
            animator->SetBool("Wield", true);
            animators.push_back(animator);
            robot.GetComponent<engine::AimIK>()->SetTarget(&target);
            robot.GetComponent<engine::AimIK>()->SetIKPositionWeight(1.0f);
            robot.GetComponent<engine::LookIK>()->SetTarget(&target);
        }
        direction.resize(kCharacters);
        speed.resize(kCharacters);
        for (int s = 0; s < kParticleSystems; ++s) {
            engine::GameObject& o = world.CreateGameObject("Sparks");
            o.GetTransform().SetPosition({static_cast<float>(s) * 2.0f, 1, 10});
            auto& system = o.AddComponent<engine::ParticleSystem>();
            system.maxParticles = kParticles;
            // 400 particles a second living one second would make 400, twice maxParticles, so the
            // cap and not the rate decides how many are alive.
            system.rateOverTime = static_cast<float>(kParticles) * 2.0f;
            system.startLifetime = {1.0f, 1.0f};
            system.gravityModifier = 0.3f;
            system.endSizeMultiplier = 0.2f;
            // Seeds 1 to 10 differ between the systems but are the same in each run.
            system.randomSeed = static_cast<std::uint32_t>(s + 1);
            o.AddComponent<engine::ParticleSystemRenderer>();
        }
        // 240 frames are 8 seconds of level time and more than two of Drive's 90-frame cycles, so
        // each robot has met every parameter change before the timed loop starts.
        for (int i = 0; i < 240; ++i) Frame();  // every clip, fade and buffer has been met
    }

    // The game's side: parameters change at staggered times, so fades are always under way.
    void Drive() {
        for (int i = 0; i < kCharacters; ++i) {
            engine::Animator& a = *animators[static_cast<size_t>(i)];
            // Each robot is 7 frames ahead of the one before. As 7 and 90 share no factor, no two
            // of the 50 are in the same phase on one frame: on frame 0, robots 0, 1 and 13 are at
            // 0, 7 and 1.
            const int phase = (frame + i * 7) % 90;
            if (phase == 0)
                a.SetFloat("Direction", 1.0f - a.GetFloat("Direction"));
            // Swings between 1.5 and 0.4: a speed above 1 drops to 0.4, any other rises to 1.5.
            if (phase == 30)
                a.SetFloat("AnimationSpeed", a.GetFloat("AnimationSpeed") > 1.0f ? 0.4f : 1.5f);
            // Fires at phases 5, 25, 45, 65 and 85, so at 45 Shoot and Attack are set on the same
            // frame.
            if (phase % 20 == 5)
                a.SetTrigger("Shoot");
            if (phase == 45)
                a.SetTrigger("Attack");
        }
        ++frame;
    }

    // The order matters: parameters change before the animation that reads them, and IK comes
    // after it, because the solvers adjust the pose just animated.
    void Frame() {
        Drive();
        animation->Animate(kFrame);
        ik->Solve(kFrame);
        fx->Update(world, kFrame);
    }
};

void BM_AnimationIkParticlesFrame(benchmark::State& state) {
    Level level;
    long frames = 0;
    // Read after the level is built and warmed up, so that neither enters the count.
    const long before = bench::Allocations();
    for (auto _ : state) {
        level.Frame();
        ++frames;
    }
    // Taken before the counters are filled in, since adding them allocates too.
    const long allocated = bench::Allocations() - before;
    state.counters["allocs/frame"] =
        frames > 0 ? static_cast<double>(allocated) / static_cast<double>(frames) : 0.0;
    state.counters["animators"] = static_cast<double>(level.animation->AnimatorCount());
    state.counters["particle systems"] = static_cast<double>(level.fx->SystemCount());
}
BENCHMARK(BM_AnimationIkParticlesFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
