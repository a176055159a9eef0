#pragma once
// The loader of a scene. The scene's bootstrap steps `Load()` one step at a time, waits for what
// each step asks for, and shows `LoadingContext()` on the loading screen after every step.

#include "engine/time/Task.h"

#include <string>

namespace tarnwell::core {

class ILoadable {
public:
    virtual ~ILoadable() = default;

    /// A new frame-stepped task that builds the scene; each step ends by naming its wait
    /// (seconds, the end of the frame, a nested task, or one frame). A failing step throws.
    virtual engine::Task Load() = 0;
    /// How far loading has come; the bootstrap does not read it.
    [[nodiscard]] virtual int Progress() const = 0;
    /// The text of the current step ("Loading game content..."); may change between steps.
    [[nodiscard]] virtual std::string LoadingContext() const = 0;
};

}  // namespace tarnwell::core
