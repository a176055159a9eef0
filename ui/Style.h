#pragma once
// Names the theme a ThemedButton on the same object takes.

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"

#include <string>

namespace tarnwell::ui {

class Style final : public engine::Component {
public:
    /// Not read by the styling.
    engine::Handle<engine::GameObject> ThemedElement;
    /// The theme's name ("Default", "Submit", ...).
    std::string Name;
};

}  // namespace tarnwell::ui
