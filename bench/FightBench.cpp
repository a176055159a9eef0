// The headless fight per fixed step: N enemies composed from their templates chase the player
// over the baked navigation mesh with avoidance and fire projectiles at it, under a camera that
// sees the whole 60 x 60 m floor; one frame of one fixed step of the whole game, no rendering.
// Beside it the floor: the same bodies, agents and target searches written directly on Bullet
// and DetourCrowd, with no game logic, doing what the engine's step does and no more (static
// boxes never refreshed, no static pairs, no rays). Everyone is given health enough to live
// through the run, so the counts stay what they were at the start.
#include "bench/AllocationCounter.h"
#include "engine/log/Log.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/WorldModule.h"
#include "tests/support/FightArena.h"

#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <unistd.h>
#include <glm/gtc/matrix_transform.hpp>

#include <chrono>
#include <cmath>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using tarnwell_testing::FightArena;
using tarnwell_testing::FightSettings;
using Clock = std::chrono::steady_clock;

constexpr int kWarmUpSteps = 100;
constexpr int kSteps = 500;
constexpr int kRetargetSteps = 10;
constexpr float kHealth = 1.0e9f;

FightSettings Settings(int enemies) {
    FightSettings settings;
    settings.enemies = enemies;
    settings.seed = 1;
    settings.playerAt = {0.0f, 0.0f, -10.0f};
    settings.enemyDistance = 16.0f;
    settings.enemySpread = 180.0f;
    settings.health = kHealth;
    return settings;
}

// The part of a frame from the end of its start phase to the end of its fixed step's contact
// delivery: components' fixed updates (the AI ticks and shooting passes), the simulation and the
// contacts. Added last, so its callbacks close each phase.
struct FixedStepClock final : engine::WorldModule {
    Clock::time_point started;
    double seconds = 0.0;
    void RegisterPhases(engine::PhaseSlots& slots) override {
        slots.Add(engine::FramePhase::FrameStart, [this](engine::World&) { started = Clock::now(); });
        slots.Add(engine::FramePhase::ContactDelivery, [this](engine::World&) {
            seconds += std::chrono::duration<double>(Clock::now() - started).count();
        });
    }
};

std::filesystem::path DataFolder() {
    return std::filesystem::temp_directory_path() / ("tarnwell-fight-bench-" + std::to_string(::getpid()));
}

double PeakMegabytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    }
    return 0.0;
}

// ----- the floor -----

struct BulletWorld {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;

    BulletWorld() {
        world.setGravity({0, -9.81f, 0});
        // As the engine: static boxes are refreshed only when moved, which these never are.
        world.setForceUpdateAllAabbs(false);
    }
    ~BulletWorld() {
        for (auto& o : objects) {
            if (auto* body = btRigidBody::upcast(o.get()))
                world.removeRigidBody(body);
            else
                world.removeCollisionObject(o.get());
        }
    }
    btCollisionObject& Static(btCollisionShape& shape, const btVector3& at) {
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(&shape);
        object->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
        world.addCollisionObject(object.get(), btBroadphaseProxy::StaticFilter,
                                 btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        object->forceActivationState(ISLAND_SLEEPING);
        objects.push_back(std::move(object));
        return *objects.back();
    }
    // A character's body as the game has it: dynamic, upright, moving only across the floor.
    btRigidBody& Character(btCollisionShape& shape, const btVector3& at) {
        btVector3 inertia(0, 0, 0);
        shape.calculateLocalInertia(100.0f, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(100.0f, nullptr, &shape, inertia);
        info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), at);
        auto body = std::make_unique<btRigidBody>(info);
        body->setLinearFactor({1, 0, 1});
        body->setAngularFactor(0.0f);
        body->setActivationState(DISABLE_DEACTIVATION);
        world.addRigidBody(body.get());
        objects.push_back(std::move(body));
        return static_cast<btRigidBody&>(*objects.back());
    }
    btRigidBody& Kinematic(btCollisionShape& shape, const btVector3& at) {
        btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, &shape);
        info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), at);
        auto body = std::make_unique<btRigidBody>(info);
        body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        body->setActivationState(DISABLE_DEACTIVATION);
        world.addRigidBody(body.get());
        objects.push_back(std::move(body));
        return static_cast<btRigidBody&>(*objects.back());
    }
};

std::vector<glm::vec3> CratePlaces() {
    std::vector<glm::vec3> crates;
    for (int i = 0; i < FightArena::kCrates; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(FightArena::kCrates);
        const float r = (i % 2 == 0) ? 12.0f : 22.0f;
        crates.emplace_back(r * std::cos(a), 0.5f, r * std::sin(a));
    }
    return crates;
}

glm::vec3 EnemyPlace(const FightSettings& settings, std::mt19937& places) {
    std::uniform_real_distribution<float> spread(-settings.enemySpread, settings.enemySpread);
    std::uniform_real_distribution<float> depth(-2.0f, 6.0f);
    const float bearing = glm::radians(spread(places));
    const float distance = settings.enemyDistance + depth(places);
    const glm::vec3 at = settings.playerAt + distance * glm::vec3(std::sin(bearing), 0.0f, std::cos(bearing));
    return glm::clamp(at, glm::vec3(-29.0f, 0.0f, -29.0f), glm::vec3(29.0f, 0.0f, 29.0f));
}

// The characters whose centres lie within `radius` of `centre`, from the broad phase's tree of
// what moves: the static boxes are left out, as the engine's searches leave out the floor.
struct NearbyCount final : btDbvt::ICollide {
    btVector3 centre;
    btScalar radius = 0;
    int found = 0;
    void Process(const btDbvtNode* leaf) override {
        const auto* proxy = static_cast<const btBroadphaseProxy*>(leaf->data);
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        found += (object->getWorldTransform().getOrigin() - centre).length2() <= radius * radius ? 1 : 0;
    }
};

// The same counts written directly on the libraries: a dynamic capsule and a crowd agent per
// enemy chasing the player's place, the tiles and crates as static boxes and obstacles, and the
// target searches the game makes: the player's within its rifle's range every step, each
// enemy's within its detection radius every other step (the rate the fight's AI searches at).
class Floor {
public:
    explicit Floor(const FightSettings& settings) : player_(settings.playerAt) {
        const float half = 0.5f * FightArena::kFloorSize;
        physics_.shapes.push_back(std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f)));
        btCollisionShape& tile = *physics_.shapes.back();
        engine::NavGeometry floor;
        for (int x = 0; x < static_cast<int>(FightArena::kFloorSize); ++x) {
            for (int z = 0; z < static_cast<int>(FightArena::kFloorSize); ++z) {
                const glm::vec3 at(-half + 0.5f + static_cast<float>(x), -0.5f,
                                   -half + 0.5f + static_cast<float>(z));
                physics_.Static(tile, {at.x, at.y, at.z});
                floor.AddBox(glm::vec3(0.0f), glm::vec3(1.0f), glm::translate(glm::mat4(1.0f), at));
            }
        }
        mesh_.Build(floor);
        for (const glm::vec3& c : CratePlaces()) {
            physics_.Static(tile, {c.x, c.y, c.z});
            mesh_.AddObstacle(c, {0.5f, 0.5f, 0.5f}, 0.0f);
        }
        mesh_.UpdateObstacles();
        physics_.shapes.push_back(std::make_unique<btCapsuleShape>(0.26f, 1.9f - 2 * 0.26f));
        btCollisionShape& capsule = *physics_.shapes.back();
        physics_.Kinematic(capsule, {player_.x, 0.95f, player_.z});

        crowd_->init(256, 2.0f, mesh_.Detour());
        dtCrowdAgentParams params{};
        params.radius = 0.3f;
        params.height = 2.0f;
        params.maxAcceleration = 8.0f;
        params.maxSpeed = 3.5f;
        params.collisionQueryRange = 6.0f;
        params.pathOptimizationRange = 15.0f;
        params.separationWeight = 2.0f;
        params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                             DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
        params.obstacleAvoidanceType = 3;
        std::mt19937 places(settings.seed);
        for (int i = 0; i < settings.enemies; ++i) {
            const glm::vec3 at = EnemyPlace(settings, places);
            agents_.push_back(crowd_->addAgent(&at.x, &params));
            // Standing a little in the floor, as the agents' base offset puts the characters.
            bodies_.push_back(&physics_.Character(capsule, {at.x, 0.85f, at.z}));
        }
    }

    void Step() {
        if (step_ % kRetargetSteps == 0) {
            const dtNavMeshQuery* query = crowd_->getNavMeshQuery();
            const float extents[3] = {2, 3, 2};
            dtPolyRef ref = 0;
            float nearest[3];
            query->findNearestPoly(&player_.x, extents, crowd_->getFilter(0), &ref, nearest);
            for (int id : agents_) crowd_->requestMoveTarget(id, ref, nearest);
        }
        crowd_->update(FightArena::kStep, nullptr);
        Search({player_.x, 0.95f, player_.z}, kPlayerRange);
        for (size_t i = 0; i < agents_.size(); ++i) {
            // The body walks with the agent's velocity, as root motion drives the game's.
            const dtCrowdAgent* agent = crowd_->getAgent(agents_[i]);
            const float* p = agent->npos;
            bodies_[i]->setLinearVelocity({agent->vel[0], 0.0f, agent->vel[2]});
            if ((static_cast<size_t>(step_) + i) % 2 == 0)
                Search({p[0], p[1], p[2]}, kEnemyRadius);
        }
        physics_.world.stepSimulation(FightArena::kStep, 0);
        ++step_;
    }
    [[nodiscard]] int Found() const { return found_; }

private:
    static constexpr float kPlayerRange = 12.0f;  // the rifle's
    static constexpr float kEnemyRadius = 10.0f;  // the characters' detection radius

    void Search(const btVector3& centre, float radius) {
        btDbvt& movers = physics_.broadphase.m_sets[0];
        NearbyCount nearby;
        nearby.centre = centre;
        nearby.radius = radius;
        movers.collideTV(movers.m_root, btDbvtVolume::FromCR(centre, radius), nearby);
        found_ += nearby.found;
    }

    glm::vec3 player_;
    BulletWorld physics_;
    engine::NavMesh mesh_{{}};
    std::unique_ptr<dtCrowd, void (*)(dtCrowd*)> crowd_{dtAllocCrowd(), dtFreeCrowd};
    std::vector<int> agents_;
    std::vector<btRigidBody*> bodies_;
    int step_ = 0;
    int found_ = 0;
};

double Microseconds(Clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count();
}

// Per iteration one step of the game through the engine, then one of the floor, timed apart.
// The engine's step is a whole frame of one fixed step (fixed step, update, navigation,
// animation, late update; no rendering).
void BM_Fight(benchmark::State& state) {
    engine::Log::SetEnabled(false);
    const int n = static_cast<int>(state.range(0));
    const std::filesystem::path data = DataFolder();
    std::filesystem::create_directories(data);
    {
        FightArena arena(data, Settings(n));
        Floor floor(Settings(n));
        for (int i = 0; i < kWarmUpSteps; ++i) {
            arena.Step();
            floor.Step();
        }
        auto& fixed = arena.world.AddModule(std::make_unique<FixedStepClock>());
        Clock::duration engineTime{};
        Clock::duration floorTime{};
        long allocations = 0;
        for (auto _ : state) {
            const long before = bench::Allocations();
            const Clock::time_point t0 = Clock::now();
            arena.Step();
            const Clock::time_point t1 = Clock::now();
            allocations += bench::Allocations() - before;
            floor.Step();
            floorTime += Clock::now() - t1;
            engineTime += t1 - t0;
        }
        const double steps = static_cast<double>(state.iterations());
        state.counters["engine_us"] = Microseconds(engineTime) / steps;
        state.counters["floor_us"] = Microseconds(floorTime) / steps;
        state.counters["ratio"] = Microseconds(engineTime) / Microseconds(floorTime);
        state.counters["fixed_us"] = 1.0e6 * fixed.seconds / steps;
        state.counters["allocations"] = static_cast<double>(allocations) / steps;
        state.counters["living"] = arena.LivingEnemies();
        state.counters["peak_MB"] = PeakMegabytes();
        benchmark::DoNotOptimize(floor.Found());
    }
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_Fight)->Arg(10)->Arg(40)->Arg(100)->Arg(200)->Iterations(kSteps)->Unit(benchmark::kMicrosecond);

}  // namespace
