#pragma once
// The texts of the wave display canvas ("WaveObjectiveCanvas.UICanvas"), set on its template.

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Text.h"

namespace tarnwell::ui {

class WaveUI final : public engine::Component {
public:
    engine::Handle<engine::Text> waveNo;
    engine::Handle<engine::Text> timer;
    engine::Handle<engine::Text> kills;
};

}  // namespace tarnwell::ui
