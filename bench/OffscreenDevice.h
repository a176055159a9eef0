#pragma once
// A hidden GL ES context on SDL's off-screen surface for benchmarks that draw; null (and the
// benchmark skipped) where none can be made.
#include "engine/render/GraphicsDevice.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace bench {

inline std::unique_ptr<engine::GraphicsDevice> MakeOffscreenDevice(benchmark::State& state, int width,
                                                                   int height) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::GraphicsSettings settings;
    settings.width = width;
    settings.height = height;
    settings.visible = false;
    settings.vsync = false;
    auto device = engine::GraphicsDevice::Create(settings);
    if (device == nullptr)
        state.SkipWithError("no off-screen GL ES context");
    return device;
}

}  // namespace bench
