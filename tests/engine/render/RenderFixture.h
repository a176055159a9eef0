#pragma once
// A world drawing through a real GL ES context on SDL's off-screen surface, shared by the
// tests of one suite (making a context costs more than the tests).

#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <memory>

namespace engine::testing {

class RenderFixture : public ::testing::Test {
protected:
    static constexpr int kSize = 64;

    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;

    MeshRenderer& AddBox(const glm::vec3& position, const glm::vec4& color, int layer = 0);
    Camera& AddCamera(const glm::vec3& position, bool orthographic);
    Light& AddLight(const glm::vec3& eulerDegrees);
    /// Renders `camera` into a fresh kSize x kSize target and reads it back.
    Texture Capture(Camera& camera);

    static std::unique_ptr<GraphicsDevice> device_;
    World world;
    RenderSystem* system = nullptr;
    Scene* scene = nullptr;
};

/// Colours as the 8-bit channels a read-back gives.
glm::u8vec4 Bytes(const glm::vec4& color);

}  // namespace engine::testing
