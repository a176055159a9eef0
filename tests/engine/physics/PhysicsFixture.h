/*
 * Sets up a scene for physics tests and gives them short ways to fill it and move time on. SetUp
 * adds the physics module, registers its components and opens an empty scene; the helpers then
 * place objects in that scene and Steps advances it. Floor adds a collider with no Rigidbody,
 * while Ball and Crate add the collider first and return the Rigidbody. A Recorder put on an
 * object keeps its callbacks as text for a test to count.
 */
#pragma once
// A real world with a real Bullet physics module, stepped at the 50 Hz fixed step.

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace physics_test {

/// Writes what physics tells its object, one line a callback.
struct Recorder : engine::Component {
    std::vector<std::string> events;
    std::vector<engine::ContactPoint> lastContacts;
    glm::vec3 lastRelativeVelocity{0.0f};

    void OnTriggerEnter(engine::Collider& other) override { events.push_back("enter " + other.Name()); }
    void OnTriggerExit(engine::Collider& other) override { events.push_back("exit " + other.Name()); }
    void OnCollisionEnter(const engine::Collision& c) override {
        events.push_back("hit " + c.gameObject->Name());
        // Copies the contacts so a test can read them after the callback has returned; the next
        // hit replaces them, while events keeps growing.
        lastContacts.assign(c.contacts.begin(), c.contacts.end());
        lastRelativeVelocity = c.relativeVelocity;
    }
    // Matches whole lines only, so the caller passes the prefix too, as in "hit Floor".
    [[nodiscard]] int Count(const std::string& line) const {
        int n = 0;
        for (const auto& e : events) n += e == line ? 1 : 0;
        return n;
    }
};

// GoogleTest builds a new fixture object for each test, so no bodies or scenes carry over.
class PhysicsFixture : public ::testing::Test {
protected:
    engine::World world;
    engine::PhysicsWorld* physics = nullptr;

    void SetUp() override {
        // The world takes over the unique_ptr; this pointer only borrows the module.
        physics = &world.AddModule(std::make_unique<engine::PhysicsWorld>());
        engine::RegisterPhysicsComponents(world.Registry());
        world.CreateEmptyScene("Physics");
    }

    /// Frames of exactly one fixed step each.
    void Steps(int count) {
        for (int i = 0; i < count; ++i) world.Step(0.02f);
    }

    engine::GameObject& Object(const std::string& name, glm::vec3 position, int layer = 0) {
        auto& o = world.CreateGameObject(name);
        o.GetTransform().SetPosition(position);
        o.SetLayer(layer);
        return o;
    }
    /// A static box whose top is at y = 0 unless placed otherwise.
    engine::BoxCollider& Floor(glm::vec3 centre = {0, -0.5f, 0}, glm::vec3 size = {40, 1, 40},
                               int layer = 0) {
        auto& box = Object("Floor", centre, layer).AddComponent<engine::BoxCollider>();
        box.SetSize(size);
        return box;
    }
    engine::Rigidbody& Ball(const std::string& name, glm::vec3 position, float radius = 0.5f, int layer = 0) {
        auto& o = Object(name, position, layer);
        o.AddComponent<engine::SphereCollider>().SetRadius(radius);
        return o.AddComponent<engine::Rigidbody>();
    }
    engine::Rigidbody& Crate(const std::string& name, glm::vec3 position, glm::vec3 size = {1, 1, 1},
                             int layer = 0) {
        auto& o = Object(name, position, layer);
        o.AddComponent<engine::BoxCollider>().SetSize(size);
        return o.AddComponent<engine::Rigidbody>();
    }
};

}  // namespace physics_test
