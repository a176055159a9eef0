#pragma once
// Lifecycle hooks a bound service can implement. A scope collects them when it starts, runs
// `Initialize` once in binding order, then `Tick` and `LateTick` every frame until it ends.

namespace engine {

class IInitializable {
public:
    virtual ~IInitializable() = default;
    virtual void Initialize() = 0;
};

class ITickable {
public:
    virtual ~ITickable() = default;
    virtual void Tick() = 0;
};

class ILateTickable {
public:
    virtual ~ILateTickable() = default;
    virtual void LateTick() = 0;
};

}  // namespace engine
