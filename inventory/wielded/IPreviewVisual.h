#pragma once
// The visual an item shows while it is raised to aim (a laser sight), made by the item's object
// as its child, and the extra visuals a player character carries.

#include "engine/scene/GameObject.h"

namespace tarnwell::inventory {

class IPreviewVisual {
public:
    virtual ~IPreviewVisual() = default;
    /// Fits the visual to the object it serves (an item object or a character).
    virtual void Initialise(engine::GameObject& item) = 0;
    virtual void Start() = 0;
    virtual void Stop() = 0;
};

}  // namespace tarnwell::inventory
