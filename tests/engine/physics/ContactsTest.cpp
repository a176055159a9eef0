#include "PhysicsFixture.h"

namespace {

using namespace physics_test;

class ContactsTest : public PhysicsFixture {
protected:
    // A standing 0.5 m thick capsule target, 2 m tall, centred at 1 m.
    engine::GameObject& Target(glm::vec3 at) {
        auto& o = Object("Target", at);
        auto& capsule = o.AddComponent<engine::CapsuleCollider>();
        capsule.SetRadius(0.25f);
        capsule.SetHeight(2.0f);
        capsule.SetCenter({0, 1, 0});
        return o;
    }
    // A projectile as the content makes them: a small capsule along its flight, mass 1, no
    // gravity, discrete detection, launched by an impulse.
    engine::Rigidbody& Projectile(glm::vec3 at, glm::vec3 impulse) {
        auto& o = Object("Shot.projectile", at);
        auto& capsule = o.AddComponent<engine::CapsuleCollider>();
        capsule.SetRadius(0.05f);
        capsule.SetHeight(0.5f);
        capsule.SetDirection(2);
        auto& body = o.AddComponent<engine::Rigidbody>();
        body.SetUseGravity(false);
        body.SetCollisionDetectionMode(engine::CollisionDetectionMode::Discrete);
        body.AddForce(impulse, engine::ForceMode::Impulse);
        return body;
    }
};

class ProjectileTest : public ContactsTest, public ::testing::WithParamInterface<float> {};

// The rifle's and the sniper's shots: 1.2 m and 14.4 m a step against a 0.5 m capsule.
TEST_P(ProjectileTest, AFastDiscreteProjectileHitsAThinCapsuleOnceAtTheRightHeight) {
    const float speed = GetParam();
    {
        auto& target = Target({0, 0, 10});
        auto& seen = target.AddComponent<Recorder>();
        auto& shot = Projectile({0, 1.3f, 0}, {0, 0, speed});
        auto& shotSeen = shot.Owner().AddComponent<Recorder>();
        Steps(20);
        EXPECT_EQ(seen.events, std::vector<std::string>{"hit Shot.projectile"});
        EXPECT_EQ(shotSeen.events, std::vector<std::string>{"hit Target"});
        ASSERT_FALSE(seen.lastContacts.empty());
        const engine::ContactPoint& last = seen.lastContacts.back();
        EXPECT_NEAR(last.point.y, 1.3f, 0.05f);
        EXPECT_NEAR(last.point.z, 9.75f, 0.05f);
        EXPECT_GT(last.normal.z, 0.9f);  // from the projectile towards the target
        EXPECT_EQ(last.thisCollider, target.GetComponent<engine::CapsuleCollider>());
        EXPECT_NEAR(shotSeen.lastRelativeVelocity.z, speed, speed * 0.01f);
        EXPECT_LT(shot.GetTransform().Position().z, 10.0f);  // it did not pass through
    }
}
INSTANTIATE_TEST_SUITE_P(Speeds, ProjectileTest, ::testing::Values(60.0f, 720.0f));

TEST_F(ContactsTest, AKinematicSolidSunkInAStaticOneReportsNoCollision) {
    auto& floor = Object("Floor", {0, -0.5f, 0});
    floor.AddComponent<engine::BoxCollider>().SetSize({10, 1, 10});
    auto& floorSeen = floor.AddComponent<Recorder>();
    auto& crate = Object("Crate", {0, 0, 0});  // half in the floor
    crate.AddComponent<engine::BoxCollider>();
    crate.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
    auto& crateSeen = crate.AddComponent<Recorder>();
    Steps(5);
    EXPECT_TRUE(crateSeen.events.empty());
    EXPECT_TRUE(floorSeen.events.empty());
}

TEST_F(ContactsTest, AKinematicTriggerSeesTheControllerWalkThroughOnceEachWay) {
    Floor();
    auto& zone = Object("Pickup", {0, 0.5f, 3}, 22);
    auto& box = zone.AddComponent<engine::BoxCollider>();
    box.SetIsTrigger(true);
    auto& body = zone.AddComponent<engine::Rigidbody>();
    body.SetIsKinematic(true);
    body.SetUseGravity(false);
    auto& zoneSeen = zone.AddComponent<Recorder>();

    auto& player = Object("Player", {0, 0, 0}, 19);
    auto& controller = player.AddComponent<engine::CharacterController>();
    controller.SetRadius(0.3f);
    controller.SetHeight(1.8f);
    controller.SetCenter({0, 0.9f, 0});
    auto& playerSeen = player.AddComponent<Recorder>();
    for (int i = 0; i < 60; ++i) {
        controller.Move({0, 0, 0.1f});
        Steps(1);
    }
    EXPECT_GT(player.GetTransform().Position().z, 5.5f);
    EXPECT_EQ(zoneSeen.events, (std::vector<std::string>{"enter Player", "exit Player"}));
    EXPECT_EQ(playerSeen.Count("enter Pickup"), 1);
    EXPECT_EQ(playerSeen.Count("exit Pickup"), 1);
    EXPECT_EQ(playerSeen.Count("hit Floor"), 1);  // what the controller stands on, once
}

TEST_F(ContactsTest, TriggersSeeBodiesAndLeaveWhenEitherSideStopsTakingPart) {
    auto& zone = Object("Zone", {0, 0, 0});
    auto& box = zone.AddComponent<engine::BoxCollider>();
    box.SetIsTrigger(true);
    box.SetSize({4, 4, 4});
    auto& seen = zone.AddComponent<Recorder>();
    auto& a = Crate("A", {0, 0, 0});
    a.SetUseGravity(false);
    auto& b = Crate("B", {1, 0, 0});
    b.SetUseGravity(false);
    Steps(2);
    EXPECT_EQ(seen.events, (std::vector<std::string>{"enter A", "enter B"}));  // by creation order

    a.Owner().SetActive(false);  // at once, while both still exist
    EXPECT_EQ(seen.events.back(), "exit A");
    world.Destroy(b.Owner());
    Steps(1);
    EXPECT_EQ(seen.events.back(), "exit B");
    a.Owner().SetActive(true);
    Steps(1);
    EXPECT_EQ(seen.events.back(), "enter A");
    box.SetEnabled(false);
    EXPECT_EQ(seen.Count("exit A"), 2);
    EXPECT_EQ(seen.events.size(), 6u);
}

// A floor of touching tiles with a static trigger among them: the pairs of two static parties are
// never made, while everything that moves still meets the tiles and the trigger.
TEST_F(ContactsTest, StaticPartiesIgnoreEachOtherWhileWhatMovesStillMeetsThem) {
    std::vector<Recorder*> tiles;
    for (int x = 0; x < 4; ++x) {
        engine::BoxCollider& tile = Floor({static_cast<float>(x), -0.5f, 0}, {1, 1, 1});
        tiles.push_back(&tile.Owner().AddComponent<Recorder>());
    }
    auto& zone = Object("Zone", {1, 0, 0});
    auto& zoneBox = zone.AddComponent<engine::BoxCollider>();
    zoneBox.SetIsTrigger(true);
    zoneBox.SetSize({1, 1, 1});
    auto& zoneSeen = zone.AddComponent<Recorder>();
    // A trigger carried by a kinematic body, slid along the tiles by game code.
    auto& carrier = Object("Carrier", {3, 0.6f, 0});
    carrier.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
    auto& sensor = Object("Sensor", {3, 0.6f, 0});
    sensor.SetParent(&carrier);
    auto& sensorBox = sensor.AddComponent<engine::BoxCollider>();
    sensorBox.SetIsTrigger(true);
    sensorBox.SetSize({0.5f, 0.5f, 0.5f});
    auto& sensorSeen = sensor.AddComponent<Recorder>();
    auto& ball = Ball("Ball", {0, 2, 0}, 0.25f);
    auto& ballSeen = ball.Owner().AddComponent<Recorder>();
    Steps(3);
    EXPECT_TRUE(zoneSeen.events.empty());  // the tiles it overlaps are static
    EXPECT_TRUE(sensorSeen.events.empty());
    carrier.GetTransform().SetPosition({3, 0.2f, 0});  // into the last tile
    Steps(60);
    EXPECT_EQ(sensorSeen.Count("enter Floor"), 1);
    EXPECT_EQ(tiles[3]->Count("enter Sensor"), 1);
    EXPECT_NEAR(ball.GetTransform().Position().y, 0.25f, 0.02f);  // resting on the first tile
    EXPECT_EQ(ballSeen.Count("hit Floor"), 1);
    EXPECT_EQ(tiles[0]->Count("hit Ball"), 1);
    EXPECT_TRUE(zoneSeen.events.empty());
    for (size_t i = 1; i < 3; ++i) EXPECT_TRUE(tiles[i]->events.empty()) << "tile " << i;
}

TEST_F(ContactsTest, AStaticTriggerMovedOffABodyAtRestSeesItLeave) {
    Floor();
    auto& crate = Crate("Crate", {0, 0.5f, 0});
    auto& zone = Object("Zone", {0, 0.5f, 0});
    auto& box = zone.AddComponent<engine::BoxCollider>();
    box.SetIsTrigger(true);
    box.SetSize({3, 3, 3});
    auto& seen = zone.AddComponent<Recorder>();
    Steps(200);
    ASSERT_TRUE(crate.IsSleeping());
    EXPECT_EQ(seen.events, std::vector<std::string>{"enter Crate"});
    zone.GetTransform().SetPosition({2.02f, 0.5f, 0});  // apart, but their boxes still meet
    Steps(2);
    EXPECT_EQ(seen.events, (std::vector<std::string>{"enter Crate", "exit Crate"}));
}

// Destroys both parties of its contact and adds a new body while being called.
struct Wrecker : engine::Component {
    int* calls = nullptr;
    void OnCollisionEnter(const engine::Collision& c) override {
        ++*calls;
        GetWorld().Destroy(*c.gameObject);
        GetWorld().Destroy(Owner());
        c.gameObject->SetActive(false);
        auto& spawned = GetWorld().CreateGameObject("Spawned");
        spawned.GetTransform().SetPosition({100, 0, 0});
        spawned.AddComponent<engine::SphereCollider>();
        spawned.AddComponent<engine::Rigidbody>();
    }
};

TEST_F(ContactsTest, ACallbackThatDestroysBothPartiesAndAddsBodiesIsSafe) {
    const engine::Handle<engine::GameObject> floor(&Floor().Owner());
    // Four crates land on the floor in the same step; the first callback wrecks its pair, so
    // the floor is gone for the others before their turn comes.
    int calls = 0;
    std::vector<engine::Handle<engine::GameObject>> crates;
    for (int i = 0; i < 4; ++i) {
        auto& crate = Crate("Crate" + std::to_string(i), {i * 1.5f, 0.6f, 0});
        crate.Owner().AddComponent<Wrecker>().calls = &calls;
        crates.emplace_back(&crate.Owner());
    }
    Steps(30);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(floor);
    EXPECT_FALSE(crates[0]);
    for (int i = 1; i < 4; ++i) EXPECT_LT(crates[i]->GetTransform().Position().y, 0.0f);  // no floor any more
    EXPECT_NE(world.FindObjectOfType<engine::Rigidbody>(), nullptr);
}

// A thrown pick-up: on its first collision it becomes a kinematic trigger on another layer.
struct Pickup : engine::Component {
    int collisions = 0;
    std::vector<std::string> touchedBy;
    void OnCollisionEnter(const engine::Collision&) override {
        ++collisions;
        auto* body = Owner().GetComponent<engine::Rigidbody>();
        body->SetIsKinematic(true);
        body->SetUseGravity(false);
        Owner().GetComponent<engine::BoxCollider>()->SetIsTrigger(true);
        Owner().SetLayer(22);
    }
    void OnTriggerEnter(engine::Collider& other) override { touchedBy.push_back(other.Name()); }
};

TEST_F(ContactsTest, ABodyTurnedIntoAKinematicTriggerInsideItsCallbackHangsThereAndIsTouched) {
    Floor();
    auto& coin = Crate("Coin", {0, 1, 3}, {0.4f, 0.4f, 0.4f}, 19);
    coin.AddForce({0, 0, 2}, engine::ForceMode::Impulse);
    auto& pickup = coin.Owner().AddComponent<Pickup>();
    Steps(60);
    EXPECT_EQ(pickup.collisions, 1);
    EXPECT_TRUE(coin.IsKinematic());
    const glm::vec3 landed = coin.GetTransform().Position();
    EXPECT_NEAR(landed.y, 0.2f, 0.05f);
    Steps(20);
    EXPECT_EQ(coin.GetTransform().Position(), landed);  // hangs where it landed

    auto& player = Object("Player", {landed.x, 0, landed.z - 3}, 19);
    auto& controller = player.AddComponent<engine::CharacterController>();
    controller.SetRadius(0.3f);
    controller.SetHeight(1.8f);
    controller.SetCenter({0, 0.9f, 0});
    for (int i = 0; i < 60; ++i) {
        controller.Move({0, 0, 0.1f});
        Steps(1);
    }
    // The floor it rests on counts too, as for any kinematic trigger.
    EXPECT_EQ(pickup.touchedBy, (std::vector<std::string>{"Floor", "Player"}));
    EXPECT_EQ(pickup.collisions, 1);
}

TEST_F(ContactsTest, AChildColliderReportsToItsObjectAndToItsBodysObject) {
    Floor();
    auto& root = Object("Root", {0, 2, 0});
    auto& body = root.AddComponent<engine::Rigidbody>();
    auto& rootSeen = root.AddComponent<Recorder>();
    auto& child = root.CreateChild("Foot");
    child.GetTransform().SetLocalPosition({0, -1, 0});
    child.AddComponent<engine::SphereCollider>().SetRadius(0.25f);
    auto& childSeen = child.AddComponent<Recorder>();
    EXPECT_EQ(child.GetComponent<engine::SphereCollider>()->AttachedRigidbody(), &body);
    Steps(60);
    EXPECT_EQ(rootSeen.events, std::vector<std::string>{"hit Floor"});
    EXPECT_EQ(childSeen.events, std::vector<std::string>{"hit Floor"});
    EXPECT_NEAR(root.GetTransform().Position().y, 1.25f, 0.03f);  // resting on the foot
}

}  // namespace
