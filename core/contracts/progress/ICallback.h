#pragma once
// Told, on the frame thread, that the advertisement asked for with it has done its job (a
// rewarded video watched to its end, or advertisements off and nothing shown). Never called for
// a video that was skipped or could not be shown.

namespace tarnwell::core {

class ICallback {
public:
    virtual ~ICallback() = default;
    virtual void Handle() = 0;
};

}  // namespace tarnwell::core
