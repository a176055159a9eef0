#pragma once
// The speech bubble of one character: shown while it says a line.

#include <string>

namespace tarnwell::core {

class IActorDialog {
public:
    virtual ~IActorDialog() = default;
    virtual void SetActive(bool activeStatus) = 0;
    /// Shows the bubble's content with `text`; a bubble without a text part shows nothing more.
    virtual void UpdateDialog(const std::string& text) = 0;
};

}  // namespace tarnwell::core
