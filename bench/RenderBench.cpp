// Rendering 2,000 boxes on a grid around a camera that turns a little every frame, so about
// half are culled and the draw order changes a little each frame. The headless case asks
// visibility of every renderer, as AI code does, without a graphics device.
#include "bench/OffscreenDevice.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <benchmark/benchmark.h>
#include <glm/gtc/quaternion.hpp>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr int kSide = 45;  // kSide * kSide boxes, about 2,000

// Integer halving centres the grid: kSide / 2 is 22, so x and z run from -22 to 22 and positions
// from -66 to 66 in steps of 3. The pointers are borrowed from components the world holds, so the
// list must not outlive the world.
std::vector<engine::MeshRenderer*> FillGrid(engine::World& world) {
    std::vector<engine::MeshRenderer*> renderers;
    for (int x = 0; x < kSide; ++x) {
        for (int z = 0; z < kSide; ++z) {
            engine::GameObject& box = world.CreateGameObject("Box");
            box.GetTransform().SetPosition(
                {static_cast<float>(x - kSide / 2) * 3.0f, 0.0f, static_cast<float>(z - kSide / 2) * 3.0f});
            auto& renderer = box.AddComponent<engine::MeshRenderer>();
            renderer.SetPrimitive(engine::PrimitiveType::Box);
            renderers.push_back(&renderer);
        }
    }
    return renderers;
}

engine::Transform& AddTurningCamera(engine::World& world) {
    engine::GameObject& eye = world.CreateGameObject("Camera");
    eye.GetTransform().SetPosition({0.0f, 2.0f, 0.0f});
    auto& camera = eye.AddComponent<engine::Camera>();
    // The farthest box centres, at the corners, lie about 93 units away, so the far plane cuts
    // none of the grid; what is culled depends on where the camera faces.
    camera.SetFarClipPlane(200.0f);
    return eye.GetTransform();
}

// Sets the rotation afresh from the running angle in radians instead of multiplying quaternions,
// so rounding does not pile up in the rotation. A full turn takes about 628 calls.
void Turn(engine::Transform& eye, float& yaw) {
    yaw += 0.01f;
    eye.SetRotation(glm::angleAxis(yaw, glm::vec3(0.0f, 1.0f, 0.0f)));
}

void BM_RenderCulledGrid(benchmark::State& state) {
    auto device = bench::MakeOffscreenDevice(state, 320, 240);
    if (device == nullptr)
        return;
    // Declared after the device so that it is destroyed first: its render system holds a raw
    // pointer to the device.
    engine::World world;
    auto& system = world.AddModule(std::make_unique<engine::RenderSystem>(device.get()));
    world.CreateEmptyScene("Bench");
    FillGrid(world);
    engine::Transform& eye = AddTurningCamera(world);
    float yaw = 0.0f;
    for (auto _ : state) {
        Turn(eye, yaw);
        system.Render(world);
        device->Present();
    }
    // The count of the last frame, not an average.
    state.counters["drawn"] = system.LastDrawCount();
}
BENCHMARK(BM_RenderCulledGrid)->Unit(benchmark::kMicrosecond);

void BM_VisibilityOfEveryRendererHeadless(benchmark::State& state) {
    engine::World world;
    auto& system = world.AddModule(std::make_unique<engine::RenderSystem>());
    world.CreateEmptyScene("Bench");
    const auto renderers = FillGrid(world);
    engine::Transform& eye = AddTurningCamera(world);
    float yaw = 0.0f;
    int visible = 0;
    for (auto _ : state) {
        Turn(eye, yaw);
        // Reset each frame, so the counter below reports the last frame alone.
        visible = 0;
        for (const engine::MeshRenderer* r : renderers) visible += system.IsVisible(*r) ? 1 : 0;
        benchmark::DoNotOptimize(visible);
    }
    state.counters["visible"] = visible;
}
BENCHMARK(BM_VisibilityOfEveryRendererHeadless)->Unit(benchmark::kMicrosecond);

}  // namespace
