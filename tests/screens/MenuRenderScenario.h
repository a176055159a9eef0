#pragma once
// A menu scenario drawn on a hidden GL ES device at the menus' phone screen: each shot is written
// out and answers how many distinct colours it holds, so that a blank screen fails.

#include "tests/screens/MenuScenario.h"
#include "tests/support/Screenshot.h"

#include <memory>
#include <set>
#include <string>

namespace tarnwell::screens::testing {

class MenuRenderScenario : public MenuScenario {
protected:
    std::unique_ptr<engine::GraphicsDevice> device =
        tarnwell_testing::HiddenDevice(kScreenWidth, kScreenHeight);

    void TearDown() override {
        MenuScenario::TearDown();
        device.reset();
    }
    /// The screen after a few frames, written out; the number of distinct colours in it.
    size_t Shot(const std::string& file) {
        Frames(10);
        const engine::Texture shot =
            tarnwell_testing::CaptureScreen(*render, kScreenWidth, kScreenHeight, file);
        std::set<std::uint32_t> colours;
        for (int y = 0; y < kScreenHeight; y += 7)
            for (int x = 0; x < kScreenWidth; x += 7) {
                const glm::u8vec4 c = shot.GetPixel(x, y);
                colours.insert((static_cast<std::uint32_t>(c.r >> 3) << 10) |
                               (static_cast<std::uint32_t>(c.g >> 3) << 5) |
                               static_cast<std::uint32_t>(c.b >> 3));
            }
        return colours.size();
    }
};

}  // namespace tarnwell::screens::testing
