#pragma once
// A platform service the frame loop drives in named phases: input, physics, animation,
// navigation, audio, rendering (FramePhase.h; the order is in World.h).

#include "engine/scene/FramePhase.h"

namespace engine {

class World;
class Scene;

class WorldModule {
public:
    virtual ~WorldModule() = default;
    /// Puts the module's work into the frame's phases; called once, by `World::AddModule`.
    /// The default runs BeginFrame in FrameStart, FixedStep in PhysicsStep and Render in Render.
    virtual void RegisterPhases(PhaseSlots& slots);
    /// With the default registration: early in a frame, after input.
    virtual void BeginFrame(World& world) {}
    /// With the default registration: once per fixed step, after components' FixedUpdate.
    virtual void FixedStep(World& world) {}
    /// With the default registration: after late updates.
    virtual void Render(World& world) {}
    /// Before a scene's objects are destroyed.
    virtual void SceneUnloading(Scene& scene) {}
};

}  // namespace engine
