#pragma once
// A platform service the frame loop drives at fixed points: input, physics, rendering, audio.

namespace engine {

class World;
class Scene;

class WorldModule {
public:
    virtual ~WorldModule() = default;
    /// First thing in a frame (read input).
    virtual void BeginFrame(World& world) {}
    /// Once per fixed step, after components' FixedUpdate (physics step, then contact callbacks).
    virtual void FixedStep(World& world) {}
    /// After late updates.
    virtual void Render(World& world) {}
    /// Before a scene's objects are destroyed.
    virtual void SceneUnloading(Scene& scene) {}
};

}  // namespace engine
