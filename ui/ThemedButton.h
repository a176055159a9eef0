#pragma once
// A button of the toolkit that takes a built-in theme when its object starts: the row named by
// the Style component of its object ("Default" without one) gives its colours by state, the
// margins and child alignment of its horizontal layout, and the look of every active text
// below it. Later changes of the Style have no effect. A name that is no row of the table
// leaves the button as made, with a warning.

#include "engine/ui/Button.h"
#include "ui/StyleStrategy.h"

#include <string>

namespace tarnwell::ui {

class ThemedButton final : public engine::Button {
public:
    /// Not consulted by the styling (the Style component is).
    std::string Style;

    void Start() override;
    /// Applies `row` to the button and everything below it.
    void ApplyStyle(const StyleStrategy& row);
};

}  // namespace tarnwell::ui
