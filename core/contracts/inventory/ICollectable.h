#pragma once
// A pick-up lying in the level: the inventory that touches it asks it to give itself to the actor.

namespace engine {
class GameObject;
}

namespace tarnwell::core {

class ICollectable {
public:
    virtual ~ICollectable() = default;

    /// Gives the pick-up to `actor`; true when it is used up and may be destroyed.
    virtual bool Collect(engine::GameObject& actor) = 0;
    /// The factor applied once to the pick-up's scale when it starts.
    [[nodiscard]] virtual float ScaleModifer() const = 0;
    virtual void SetScaleModifer(float scale) = 0;
};

}  // namespace tarnwell::core
