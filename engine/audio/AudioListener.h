#pragma once
// Where the game hears from: the world's audio system follows the enabled listener each frame.

#include "engine/scene/Component.h"

namespace engine {

class AudioListener final : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
