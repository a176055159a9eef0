#pragma once
// Random gestures of a character for code outside the actors: the menus' idle models.

#include "core/contracts/actors/BehaviouralState.h"
#include "engine/scene/GameObject.h"

namespace tarnwell::core {

class IGestures {
public:
    virtual ~IGestures() = default;

    /// Plays one of the character's gestures for the state, drawn from the shared random
    /// generator; nothing when its configuration has none.
    virtual void MakeRandomGesture(engine::GameObject& weilder, BehaviouralState state,
                                   bool withGestureEvents) = 0;
};

}  // namespace tarnwell::core
