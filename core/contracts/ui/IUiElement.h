#pragma once
// A command-bound interface element (a button or a label), as the game outside the interface
// sees it. Declared here so that the core and every subsystem can name it; the interface
// subsystem implements it. Only the display-text binding is needed outside the interface so far.

#include <functional>
#include <string>

namespace tarnwell::core {

class IUiElement {
public:
    /// The source of an element's label: read again whenever the element refreshes its text.
    using TextBinding = std::function<std::string(IUiElement&)>;

    virtual ~IUiElement() = default;

    /// Keeps `text` as the source of the label and shows its result at once; an empty function
    /// changes nothing. Elements that cannot show a label throw std::logic_error.
    virtual void SetDisplayTextBinding(TextBinding text) = 0;
};

}  // namespace tarnwell::core
