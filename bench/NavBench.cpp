// Navigation on a 60 x 60 m level of 2 m floor tiles with 24 carved crates: the whole build, the
// rebuild after one more crate, and the crowd chasing a moving target through the engine's
// agents, against the same crowd written directly on the library (same mesh, same settings).
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <benchmark/benchmark.h>
#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// Seconds of simulated time per frame. Both crowd runs step by it and Target converts frame
// numbers with it, so a change here alters the chased path as well as the step.
constexpr float kFrame = 1.0f / 30.0f;
// Ten frames of 1/30 s, so the crowd gets a new destination three times per simulated second.
constexpr int kRetargetFrames = 10;

// Tile centres run from -29 to 29 in steps of 2, so the 900 boxes together cover -30 to 30 on both
// axes. Centred at y = -0.5 and 1 m high, they put the walking surface at y = 0, where Spawn and
// Target place their points.
engine::NavGeometry LevelFloor() {
    engine::NavGeometry floor;
    for (int z = 0; z < 30; ++z) {
        for (int x = 0; x < 30; ++x) {
            const glm::mat4 at =
                glm::translate(glm::mat4(1.0f), glm::vec3(-29.0f + 2.0f * x, -0.5f, -29.0f + 2.0f * z));
            floor.AddBox(glm::vec3(0.0f), glm::vec3(2.0f, 1.0f, 2.0f), at);
        }
    }
    return floor;
}

// Crates stand 15 degrees apart, by turns 12 m and 22 m from the centre, which leaves the target's
// 16 m circle clear between the two rings. Crate 0 is at (12, 0.5, 0), crate 1 at about (21.3,
// 0.5, 5.7).
std::vector<glm::vec3> Crates() {
    std::vector<glm::vec3> crates;
    for (int i = 0; i < 24; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / 24.0f;
        const float r = (i % 2 == 0) ? 12.0f : 22.0f;
        crates.emplace_back(r * std::cos(a), 0.5f, r * std::sin(a));
    }
    return crates;
}

// Adds the whole batch before a single UpdateObstacles call. The mesh must already be built;
// BM_BuildLevel instead adds its crates before Build and needs no update.
void AddCrates(engine::NavMesh& mesh) {
    for (const glm::vec3& c : Crates()) mesh.AddObstacle(c, {0.5f, 0.5f, 0.5f}, 0.0f);
    mesh.UpdateObstacles();
}

// Neighbours per agent at the end: the two programs must have done the same work.
double MeanNeighbours(dtCrowd& crowd) {
    // Detour's agent count is the capacity of the crowd, not the number added, so unused slots are
    // skipped by their active flag.
    int agents = 0, neighbours = 0;
    for (int i = 0; i < crowd.getAgentCount(); ++i) {
        const dtCrowdAgent* a = crowd.getAgent(i);
        if (a->active) {
            ++agents;
            neighbours += a->nneis;
        }
    }
    return agents == 0 ? 0.0 : static_cast<double>(neighbours) / agents;
}

// A grid of 19 columns 3 m apart, from -27 to 27: agent 20 starts at (-24, 0, -24). Places repeat
// from agent 361 on, well above the largest run of 200.
glm::vec3 Spawn(int i) {
    return {-27.0f + 3.0f * static_cast<float>(i % 19), 0.0f,
            -27.0f + 3.0f * static_cast<float>(i / 19 % 19)};
}

glm::vec3 Target(int frame) {
    const float a = 0.1f * static_cast<float>(frame) * kFrame;
    return {16.0f * std::cos(a), 0.0f, 16.0f * std::sin(a)};
}

void BM_BuildLevel(benchmark::State& state) {
    const engine::NavGeometry floor = LevelFloor();
    for (auto _ : state) {
        // A new mesh per iteration, so no build can reuse the one before; its construction and the
        // adding of crates are part of the measured time.
        engine::NavMesh mesh({});
        for (const glm::vec3& c : Crates()) mesh.AddObstacle(c, {0.5f, 0.5f, 0.5f}, 0.0f);
        benchmark::DoNotOptimize(mesh.Build(floor));
    }
}
BENCHMARK(BM_BuildLevel)->Unit(benchmark::kMillisecond);

void BM_RebuildAfterOneObstacle(benchmark::State& state) {
    engine::NavMesh mesh({});
    mesh.Build(LevelFloor());
    AddCrates(mesh);
    for (auto _ : state) {
        // This spot lies inside the 12 m ring, well away from the other crates.
        const int id = mesh.AddObstacle({3, 0.5f, 3}, {0.5f, 0.5f, 0.5f}, 0.0f);
        mesh.UpdateObstacles();
        state.PauseTiming();
        // Taken out again off the clock, so each iteration starts from the same 24 crates.
        mesh.RemoveObstacle(id);
        mesh.UpdateObstacles();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RebuildAfterOneObstacle)->Unit(benchmark::kMillisecond);

// Through the engine: agents are components on scene objects, stepped by the navigation system.
void BM_CrowdEngine(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    engine::World world;
    auto& nav = world.AddModule(std::make_unique<engine::NavigationSystem>());
    world.CreateEmptyScene("Level");
    AddCrates(*nav.Build({}, LevelFloor()));
    std::vector<engine::NavMeshAgent*> agents;
    for (int i = 0; i < n; ++i) {
        auto& object = world.CreateGameObject("Enemy");
        // Placed before the agent component is added, so the component finds the object already at
        // its spawn point.
        object.GetTransform().SetPosition(Spawn(i));
        agents.push_back(&object.AddComponent<engine::NavMeshAgent>());
    }
    int frame = 0;
    for (auto _ : state) {
        if (frame % kRetargetFrames == 0) {
            for (auto* agent : agents) agent->SetDestination(Target(frame));
        }
        // Steps the navigation module alone, not the world, so no other world work enters the
        // measurement.
        nav.Step(kFrame);
        ++frame;
    }
    // One item is one agent advanced by one frame, which makes rates comparable between crowd
    // sizes.
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["neighbours"] = MeanNeighbours(*nav.MeshFor(0)->Crowd());
}
// A fixed number of frames: the crowd gathers round the target over time, so the work per frame
// depends on how long it has run.
BENCHMARK(BM_CrowdEngine)
    ->Arg(10)
    ->Arg(40)
    ->Arg(100)
    ->Arg(200)
    ->Iterations(900)
    ->Unit(benchmark::kMicrosecond);

// The floor: the same agents written directly on the crowd library.
void BM_CrowdFloor(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    engine::NavMesh mesh({});
    mesh.Build(LevelFloor());
    AddCrates(mesh);
    // Declared after the mesh, so the crowd is freed before the navigation data it points into.
    std::unique_ptr<dtCrowd, void (*)(dtCrowd*)> crowd(dtAllocCrowd(), dtFreeCrowd);
    crowd->init(256, 2.0f, mesh.Detour());
    // Copies the parameters of slot 0, changes the sampling and stores them in slot 2, which
    // obstacleAvoidanceType below must name for them to take effect.
    dtObstacleAvoidanceParams avoid = *crowd->getObstacleAvoidanceParams(0);
    avoid.velBias = 0.4f;
    avoid.adaptiveDivs = 7;
    avoid.adaptiveRings = 2;
    avoid.adaptiveDepth = 3;
    crowd->setObstacleAvoidanceParams(2, &avoid);
    // Zeroed first, so the query filter index stays 0, the same filter the target lookup uses.
    dtCrowdAgentParams params{};
    params.radius = 0.5f;
    params.height = 2.0f;
    params.maxAcceleration = 8.0f;
    params.maxSpeed = 3.5f;
    params.collisionQueryRange = 6.0f;
    params.pathOptimizationRange = 15.0f;
    params.separationWeight = 2.0f;
    params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                         DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    params.obstacleAvoidanceType = 2;
    std::vector<int> ids;
    for (int i = 0; i < n; ++i) {
        const glm::vec3 p = Spawn(i);
        ids.push_back(crowd->addAgent(&p.x, &params));
    }
    const dtNavMeshQuery* query = crowd->getNavMeshQuery();
    const float extents[3] = {2, 3, 2};
    int frame = 0;
    for (auto _ : state) {
        if (frame % kRetargetFrames == 0) {
            const glm::vec3 t = Target(frame);
            for (int id : ids) {
                dtPolyRef ref = 0;
                float nearest[3];
                // The lookup runs once per agent although all share one target. If no polygon lies
                // within the extents, ref stays 0 and requestMoveTarget refuses it, leaving the
                // agent's earlier target in place.
                query->findNearestPoly(&t.x, extents, crowd->getFilter(0), &ref, nearest);
                crowd->requestMoveTarget(id, ref, nearest);
            }
        }
        crowd->update(kFrame, nullptr);
        ++frame;
    }
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["neighbours"] = MeanNeighbours(*crowd);
}
// Sizes and frame count must match the engine's run: the neighbour counters can be compared only
// after the same 30 simulated seconds.
BENCHMARK(BM_CrowdFloor)
    ->Arg(10)
    ->Arg(40)
    ->Arg(100)
    ->Arg(200)
    ->Iterations(900)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
