#pragma once
// Render tests read the picture back and leave it as a PNG in the temporary folder, where a
// developer can look at it.

#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string_view>

namespace tarnwell_testing {

/// A hidden GL ES context of that size without vertical sync; null where none can be made.
inline std::unique_ptr<engine::GraphicsDevice> HiddenDevice(int width, int height) {
    engine::GraphicsSettings settings;
    settings.width = width;
    settings.height = height;
    settings.visible = false;
    settings.vsync = false;
    return engine::GraphicsDevice::Create(settings);
}

/// The screen as drawn by the last frame, also written to `<temp>/<fileName>`.
inline engine::Texture CaptureScreen(engine::RenderSystem& render, int width, int height,
                                     std::string_view fileName) {
    engine::Texture shot(width, height);
    render.SetActiveTexture(nullptr);
    render.ReadPixels(shot, {0, 0, width, height});
    const auto png = shot.EncodeToPNG();
    std::ofstream(std::filesystem::temp_directory_path() / fileName, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    return shot;
}

}  // namespace tarnwell_testing
