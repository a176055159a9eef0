// One fixed step of a level-sized scene: capsule characters walking by controller, 100 dynamic
// crates, 20 continuous-detection projectiles and 40 sphere overlaps a step. Run once through
// the engine (a World stepped frame by frame) and once written straight against Bullet with the
// same shapes, sweeps and queries, which is the floor the engine's cost is measured against.
// Heap allocations per step are counted by replacing the global allocator.
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/World.h"

#include "bench/AllocationCounter.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {
// Atomic so that allocations from several threads are counted right; relaxed order is enough,
// because the number guards no other data.
std::atomic<long> bulletAllocations{0};

// Bullet allocates through its own hooks; counted apart.
void* CountedAlloc(std::size_t size) {
    // Counts requests, not bytes or live blocks; the matching free leaves the counter alone.
    bulletAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size);
}
void CountedFree(void* p) {
    std::free(p);
}
}  // namespace

namespace {

// World.Step and stepSimulation are both given this value, so one benchmark iteration is one 50 Hz
// step in either version.
constexpr float kStep = 0.02f;
constexpr int kCrates = 100;
constexpr int kProjectiles = 20;
constexpr int kQueries = 40;
// Half the side of the floor, which spans -30 to 30; Spent uses the same bound.
constexpr float kArena = 30.0f;

// Where things start, shared by both versions so they simulate the same scene.
glm::vec3 CratePlace(int i) {
    // Ten by ten, 2 m apart, centred on the origin: crate 37 is in column 7 and row 3, at (5, 0.5,
    // -3). A 1 m cube at that height rests on the floor's top at y = 0.
    return {-9.0f + 2.0f * static_cast<float>(i % 10), 0.5f, -9.0f + 2.0f * static_cast<float>(i / 10)};
}
// Spreads the characters evenly on a 20 m ring, outside the crates. The height is that of the
// feet; each version raises its capsule from there. The count must not be zero.
glm::vec3 CharacterPlace(int i, int count) {
    const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(count);
    return {std::cos(a) * 20.0f, 0.0f, std::sin(a) * 20.0f};
}
// Characters walk around the ring at 2 m/s.
glm::vec3 CharacterStep(const glm::vec3& at) {
    // The perpendicular of the position points along the ring: from (20, 0, 0) the step is about
    // 0.04 m towards +z. The small offset keeps normalize defined at the centre, where the
    // perpendicular would be zero.
    const glm::vec3 tangent = glm::normalize(glm::vec3(-at.z, 0.0f, at.x) + glm::vec3(1e-4f));
    return tangent * (2.0f * kStep);
}
// Shots fly over the crates and the characters into a wall, and are fired again from the start.
glm::vec3 ProjectileStart(int i) {
    // Twenty lanes 1 m apart, from z = -9.5 to 9.5, within the wall's 30 m width. At 1.2 m per
    // step an unhindered shot goes from -25 to 24.2 in 41 steps and is then spent.
    return {-25.0f, 3.0f, -9.5f + static_cast<float>(i)};
}
constexpr float kWallX = 25.0f;
constexpr float kProjectileSpeed = 60.0f;
// A shot lives until it reaches the wall (or leaves the arena), as shots end on their first hit.
bool Spent(float x, float z) {
    // The limit sits 1 m before the wall's centre, half a metre before its near face. The other
    // two tests catch shots thrown backwards or sideways; height is not looked at.
    return x > kWallX - 1.0f || std::abs(x) > kArena || std::abs(z) > kArena;
}

// The hooks hold for the whole process, so both benchmarks set them before creating any Bullet
// object. Setting them again changes nothing.
void CountBulletAllocations() {
    btAlignedAllocSetCustom(CountedAlloc, CountedFree);
}

// Creating one takes the reading, through the member initialisers. It must therefore be declared
// after the warm-up and directly before the measured loop.
struct Counts {
    long heap = bench::Allocations();
    long bullet = bulletAllocations.load();
};

// Divides the growth since the snapshot by the number of iterations: 3000 allocations over 1000
// steps give 3. Called right after the loop, before teardown can add to the counts.
void Report(benchmark::State& state, const Counts& before) {
    const auto steps = static_cast<double>(state.iterations());
    state.counters["new/step"] = static_cast<double>(bench::Allocations() - before.heap) / steps;
    state.counters["bulletAlloc/step"] =
        static_cast<double>(bulletAllocations.load() - before.bullet) / steps;
}

// ----- through the engine -----

struct Walker : engine::Component {
    // Set by the benchmark after the component is added; Update uses it unchecked, so it must be
    // filled in before the first World.Step.
    engine::CharacterController* controller = nullptr;
    void Update() override { controller->Move(CharacterStep(GetTransform().Position())); }
};

// Recycles the spent shots and runs the overlap queries once per fixed step. Its pointers refer to
// components and transforms that belong to the world's objects, and the benchmark fills them in
// before the first step. At least one character is needed, as the queries take the list size as a
// divisor.
struct Shooter : engine::Component {
    std::vector<engine::Rigidbody*> shots;
    std::vector<engine::Collider*> found;
    std::vector<engine::Transform*> centres;
    engine::PhysicsWorld* physics = nullptr;
    int queries = 0;
    void FixedUpdate() override {
        for (size_t i = 0; i < shots.size(); ++i) {
            engine::Rigidbody& shot = *shots[i];
            const glm::vec3 p = shot.GetTransform().Position();
            // Spent shots are moved back rather than destroyed and created anew, so the number of
            // bodies stays constant. The velocity is set again because a collision may have
            // changed it.
            if (Spent(p.x, p.z)) {
                shot.GetTransform().SetPosition(ProjectileStart(static_cast<int>(i)));
                shot.SetVelocity({kProjectileSpeed, 0, 0});
            }
        }
        for (int q = 0; q < kQueries; ++q) {
            // Goes round the characters in turn: with 10 of them each is the centre of four
            // queries, with 200 only the first 40 are used.
            const glm::vec3 c = centres[static_cast<size_t>(q) % centres.size()]->Position();
            queries += static_cast<int>(physics->OverlapSphere(c, 5.0f, found));
        }
    }
};

void BM_EngineStep(benchmark::State& state) {
    CountBulletAllocations();
    const int characters = static_cast<int>(state.range(0));
    engine::World world;
    auto& physics = world.AddModule(std::make_unique<engine::PhysicsWorld>());
    world.CreateEmptyScene("Bench");
    auto& floor = world.CreateGameObject("Floor");
    floor.GetTransform().SetPosition({0, -0.5f, 0});
    // Sizes here are full lengths, while Bullet's boxes below take half of them. The 1 m thick
    // slab centred at -0.5 has its top at y = 0.
    floor.AddComponent<engine::BoxCollider>().SetSize({2 * kArena, 1, 2 * kArena});
    auto& wall = world.CreateGameObject("Wall");
    wall.GetTransform().SetPosition({kWallX, 3, 0});
    wall.AddComponent<engine::BoxCollider>().SetSize({1, 2, 30});
    for (int i = 0; i < kCrates; ++i) {
        auto& crate = world.CreateGameObject("Crate");
        crate.GetTransform().SetPosition(CratePlace(i));
        // Left at the collider's default size; the Bullet version uses a 1 m cube.
        crate.AddComponent<engine::BoxCollider>();
        crate.AddComponent<engine::Rigidbody>().SetMass(5.0f);
    }
    auto& shooter = world.CreateGameObject("Shooter").AddComponent<Shooter>();
    shooter.physics = &physics;
    for (int i = 0; i < kProjectiles; ++i) {
        auto& shot = world.CreateGameObject("Shot.projectile");
        shot.GetTransform().SetPosition(ProjectileStart(i));
        auto& capsule = shot.AddComponent<engine::CapsuleCollider>();
        capsule.SetRadius(0.05f);
        // The height includes both round ends: 0.5 m is the 0.4 m cylinder of the Bullet shape
        // plus twice the 0.05 m radius.
        capsule.SetHeight(0.5f);
        capsule.SetDirection(0);
        auto& body = shot.AddComponent<engine::Rigidbody>();
        body.SetUseGravity(false);
        // A shot covers 1.2 m per step, more than the wall's 1 m thickness, so checking only its
        // end positions could miss the wall.
        body.SetCollisionDetectionMode(engine::CollisionDetectionMode::Continuous);
        body.SetVelocity({kProjectileSpeed, 0, 0});
        shooter.shots.push_back(&body);
    }
    for (int i = 0; i < characters; ++i) {
        auto& character = world.CreateGameObject("Character");
        character.GetTransform().SetPosition(CharacterPlace(i, characters));
        auto& controller = character.AddComponent<engine::CharacterController>();
        controller.SetRadius(0.25f);
        controller.SetHeight(1.75f);
        // Half the height, which puts the feet at the object's origin and so on the floor.
        controller.SetCenter({0, 0.875f, 0});
        character.AddComponent<Walker>().controller = &controller;
        shooter.centres.push_back(&character.GetTransform());
    }
    // Room for 256 results before measuring, so that growth of this list up to that size does not
    // show in the allocation counts.
    shooter.found.reserve(256);
    for (int i = 0; i < 100; ++i) world.Step(kStep);  // past the first landings
    const Counts before;
    for (auto _ : state) world.Step(kStep);
    Report(state, before);
    benchmark::DoNotOptimize(shooter.queries);
}

// ----- straight against Bullet -----

struct Floor {
    // Member order matters: the world is built from the addresses of the four before it. Members
    // are destroyed in reverse, so the bodies go before the world, which is why they must be taken
    // out of it first.
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::vector<btRigidBody*> shots;
    std::vector<btCollisionObject*> characters;
    // Bullet takes the cylinder's length without the caps: 1.25 plus twice 0.25 makes the 1.75 m
    // of the engine's controller.
    btCapsuleShape capsule{0.25f, 1.25f};
    btSphereShape querySphere{5.0f};
    // Never added to the world; it is moved from character to character and serves only as the
    // probe of the contact tests.
    btCollisionObject query;

    // The shape must outlive the body, which keeps a bare pointer to it. Mass 0 makes a static
    // body and leaves the inertia at zero. The returned reference stays valid when the list grows,
    // since the list moves pointers and not bodies.
    btRigidBody& Body(btCollisionShape* shape, float mass, const btVector3& at) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0)
            shape->calculateLocalInertia(mass, inertia);
        auto body = std::make_unique<btRigidBody>(
            btRigidBody::btRigidBodyConstructionInfo(mass, nullptr, shape, inertia));
        // Set before the body joins the world, so that its broadphase box is created at the right
        // place.
        body->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
        world.addRigidBody(body.get());
        btRigidBody& ref = *body;
        objects.push_back(std::move(body));
        return ref;
    }
};

// Keeps the closest hit of a sweep but leaves out the moving character. Its own object is still in
// the world at the start of the sweep and would otherwise stop it at once.
struct ClosestNotSelf : btCollisionWorld::ClosestConvexResultCallback {
    const btCollisionObject* self;
    ClosestNotSelf(const btVector3& a, const btVector3& b, const btCollisionObject* s)
        : ClosestConvexResultCallback(a, b), self(s) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return proxy->m_clientObject != self && ClosestConvexResultCallback::needsCollision(proxy);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool world) override {
        // Objects without contact response do not block either. Returning the present closest
        // fraction leaves the result as it was.
        if (r.m_hitCollisionObject == self || !r.m_hitCollisionObject->hasContactResponse())
            return m_closestHitFraction;
        return ClosestConvexResultCallback::addSingleResult(r, world);
    }
};

// The list must be set before the test. One entry is added per reported contact point, so an
// object touching at several points appears several times.
struct Collect : btCollisionWorld::ContactResultCallback {
    std::vector<const btCollisionObject*>* out;
    btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        out->push_back(b->getCollisionObject());
        return 0;
    }
};

// A plain controller: up by the step offset, along, down again.
void MoveCharacter(Floor& f, btCollisionObject& c, const btVector3& delta) {
    btTransform at = c.getWorldTransform();
    // Lifting first lets the character pass over edges up to 0.3 m high, and the last sweep sets
    // it down on whatever lies below.
    const btVector3 moves[3] = {btVector3(0, 0.3f, 0), delta, btVector3(0, -0.3f, 0)};
    for (const btVector3& m : moves) {
        btTransform to = at;
        to.setOrigin(at.getOrigin() + m);
        ClosestNotSelf hit(at.getOrigin(), to.getOrigin(), &c);
        f.world.convexSweepTest(&f.capsule, at, to, hit);
        // Stops at the first hit without sliding: a 0.04 m move blocked at fraction 0.5 advances
        // 0.02 m. The next sweep starts from there.
        at.setOrigin(at.getOrigin() + m * (hit.hasHit() ? hit.m_closestHitFraction : 1.0f));
    }
    c.setWorldTransform(at);
    // Setting the transform does not refresh the broadphase box. Doing it here lets characters
    // moved later in the same step meet this one at its new place.
    f.world.updateSingleAabb(&c);
}

void BM_BulletStep(benchmark::State& state) {
    CountBulletAllocations();
    const int characters = static_cast<int>(state.range(0));
    Floor f;
    // Only active objects then get their boxes refreshed in a step, which spares the static floor
    // and wall.
    f.world.setForceUpdateAllAabbs(false);
    f.shapes.push_back(std::make_unique<btBoxShape>(btVector3(kArena, 0.5f, kArena)));
    f.Body(f.shapes.back().get(), 0, btVector3(0, -0.5f, 0));
    f.shapes.push_back(std::make_unique<btBoxShape>(btVector3(0.5f, 1.0f, 15.0f)));
    f.Body(f.shapes.back().get(), 0, btVector3(kWallX, 3, 0));
    f.shapes.push_back(std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f)));
    btCollisionShape* crate = f.shapes.back().get();
    for (int i = 0; i < kCrates; ++i) {
        const glm::vec3 p = CratePlace(i);
        f.Body(crate, 5.0f, btVector3(p.x, p.y, p.z));
    }
    f.shapes.push_back(std::make_unique<btCapsuleShapeX>(0.05f, 0.4f));
    btCollisionShape* shot = f.shapes.back().get();
    for (int i = 0; i < kProjectiles; ++i) {
        const glm::vec3 p = ProjectileStart(i);
        btRigidBody& body = f.Body(shot, 1.0f, btVector3(p.x, p.y, p.z));
        // Joining the world gave the body the world's gravity, so it is cleared afterwards; the
        // flag keeps the world from applying it again.
        body.setGravity(btVector3(0, 0, 0));
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        // The continuous test starts once a step moves the body more than 0.05 m, and these shots
        // move 1.2 m. The swept sphere has the capsule's radius.
        body.setCcdMotionThreshold(0.05f);
        body.setCcdSweptSphereRadius(0.05f);
        body.setLinearVelocity(btVector3(kProjectileSpeed, 0, 0));
        f.shots.push_back(&body);
    }
    for (int i = 0; i < characters; ++i) {
        const glm::vec3 p = CharacterPlace(i, characters);
        auto c = std::make_unique<btCollisionObject>();
        c->setCollisionShape(&f.capsule);
        c->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
        // Half the capsule's height is 0.875, so this leaves 0.02 m of air below it and the first
        // sweep does not start in contact with the floor.
        c->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, 0.895f, p.z)));
        f.world.addCollisionObject(c.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        // Kept from going to sleep, so a character always counts as active for the box refresh.
        c->forceActivationState(DISABLE_DEACTIVATION);
        f.characters.push_back(c.get());
        f.objects.push_back(std::move(c));
    }
    f.query.setCollisionShape(&f.querySphere);
    std::vector<const btCollisionObject*> found;
    found.reserve(256);
    long touching = 0;
    // One iteration's work: characters walk, spent shots go back, the overlaps run, then the world
    // advances and its contacts are read.
    auto step = [&] {
        for (btCollisionObject* c : f.characters) {
            const btVector3 o = c->getWorldTransform().getOrigin();
            const glm::vec3 d = CharacterStep({o.x(), o.y(), o.z()});
            MoveCharacter(f, *c, btVector3(d.x, d.y, d.z));
        }
        for (size_t i = 0; i < f.shots.size(); ++i) {
            btRigidBody& s = *f.shots[i];
            const btVector3 p = s.getWorldTransform().getOrigin();
            if (Spent(p.x(), p.z())) {
                const glm::vec3 start = ProjectileStart(static_cast<int>(i));
                s.setWorldTransform(
                    btTransform(btQuaternion::getIdentity(), btVector3(start.x, start.y, start.z)));
                s.setLinearVelocity(btVector3(kProjectileSpeed, 0, 0));
                // A sleeping body would not be moved by the simulation, whatever its velocity.
                s.activate(true);
            }
        }
        for (int q = 0; q < kQueries; ++q) {
            const btCollisionObject* c = f.characters[static_cast<size_t>(q) % f.characters.size()];
            f.query.setWorldTransform(c->getWorldTransform());
            // Clearing keeps the reserved capacity, so queries do not pay for a new buffer.
            found.clear();
            Collect collect;
            collect.out = &found;
            f.world.contactTest(&f.query, collect);
        }
        // With zero substeps Bullet advances by exactly the given time in one step, without its
        // own clock or interpolation.
        f.world.stepSimulation(kStep, 0, kStep);
        // What a game reads back after a step: the touching pairs.
        for (int m = 0; m < f.dispatcher.getNumManifolds(); ++m) {
            const btPersistentManifold* pm = f.dispatcher.getManifoldByIndexInternal(m);
            // A manifold also holds points whose surfaces are slightly apart. A distance of 0.004
            // m adds one, 0.01 m adds nothing.
            for (int p = 0; p < pm->getNumContacts(); ++p)
                touching += pm->getContactPoint(p).getDistance() <= 0.005f;
        }
    };
    // The same 100 steps of warm-up as the engine's run, 2 s in which crates settle and shots are
    // fired again at least once.
    for (int i = 0; i < 100; ++i) step();
    const Counts before;
    for (auto _ : state) step();
    Report(state, before);
    benchmark::DoNotOptimize(touching);
    // The bodies are destroyed before the world, so it must let go of them while they still exist.
    for (auto& o : f.objects) f.world.removeCollisionObject(o.get());
}

}  // namespace

// Both versions run the same character counts, so results pair up by argument. The library picks
// the number of iterations, which is why the counters are given per step.
BENCHMARK(BM_EngineStep)->Arg(10)->Arg(40)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BulletStep)->Arg(10)->Arg(40)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);
