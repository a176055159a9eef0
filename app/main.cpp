// The desktop program: a resizable window, the mouse as a finger and the keys as a joystick,
// one world stepped at the display's pace until the window closes.
//
//     tarnwell [--frames N] [--screenshot file.png]
//
// --frames ends after N frames (smoke tests); --screenshot, with --frames, writes the last
// frame as a PNG.
// The game starts on the sign-in screen ("SignIn"), which opens "Intro". Without a display it
// stops and says how to run headless, unless SDL's off-screen driver is asked for by name.

#include "engine/audio/AudioSystem.h"
#include "engine/device/DeviceInfo.h"
#include "engine/input/Input.h"
#include "engine/input/SdlInputSource.h"
#include "engine/log/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/UiSystem.h"
#include "game/GameWorld.h"

#include <SDL.h>

#include <strings.h>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace {

struct Options {
    std::optional<long> frames;
    std::string screenshot;
};

std::optional<Options> ParseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--frames" && hasValue) {
            const std::string_view value = argv[++i];
            long frames = 0;
            const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), frames);
            if (error != std::errc() || end != value.data() + value.size() || frames < 1)
                return std::nullopt;
            options.frames = frames;
        } else if (arg == "--screenshot" && hasValue) {
            options.screenshot = argv[++i];
        } else {
            return std::nullopt;
        }
    }
    if (!options.screenshot.empty() && !options.frames)
        return std::nullopt;  // the last frame needs a count
    return options;
}

// SDL's drivers that show nothing; it falls back to them when no display answers.
bool IsWindowless(std::string_view driver) {
    return driver == "offscreen" || driver == "dummy" || driver == "evdev";
}

// The video driver SDL settles on, or none when it finds none. A windowless one counts only
// when SDL_VIDEODRIVER names it, so that a player without a display is told rather than left
// with a program that runs with nothing to see.
std::optional<std::string> ChosenVideoDriver() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return std::nullopt;
    const char* current = SDL_GetCurrentVideoDriver();
    std::optional<std::string> driver;
    if (current != nullptr)
        driver = current;
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (driver && IsWindowless(*driver) && (asked == nullptr || ::strcasecmp(asked, driver->c_str()) != 0))
        driver.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return driver;
}

void ExplainNoDisplay() {
    std::fprintf(stderr,
                 "tarnwell: no display found.\n"
                 "To run without one, under a virtual X server:\n"
                 "    SDL_VIDEODRIVER=x11 xvfb-run -a tarnwell --frames 30 --screenshot shot.png\n"
                 "or with SDL's off-screen driver:\n"
                 "    SDL_VIDEODRIVER=offscreen tarnwell --frames 30 --screenshot shot.png\n");
}

// Without a display nothing waits for the screen: the loop would run as fast as it can and the
// software renderer would queue frames without end. Each frame then waits for the GPU and for
// the rest of its sixtieth of a second.
class FramePacer {
public:
    explicit FramePacer(bool windowless)
        : finish_(windowless ? reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish")) : nullptr),
          paced_(windowless) {}

    void AfterPresent() {
        if (!paced_)
            return;
        if (finish_ != nullptr)
            finish_();
        next_ += kInterval;
        const auto now = std::chrono::steady_clock::now();
        if (next_ < now)
            next_ = now;  // behind: start counting again rather than catch up
        else
            std::this_thread::sleep_until(next_);
    }

private:
    static constexpr std::chrono::nanoseconds kInterval{1'000'000'000 / 60};
    void (*finish_)();
    bool paced_;
    std::chrono::steady_clock::time_point next_ = std::chrono::steady_clock::now();
};

bool WriteScreenshot(engine::RenderSystem& render, const std::string& path) {
    const glm::ivec2 size = render.ScreenSize();
    engine::Texture shot(size.x, size.y);
    render.SetActiveTexture(nullptr);
    render.ReadPixels(shot, {0, 0, size.x, size.y});
    const std::vector<std::uint8_t> png = shot.EncodeToPNG();
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    if (png.empty() || !file) {
        engine::Log::Error("Could not write the screenshot {0}", path);
        return false;
    }
    engine::Log::Info("Screenshot {0}x{1} written to {2}", size.x, size.y, path);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<Options> options = ParseOptions(argc, argv);
    if (!options) {
        std::fprintf(stderr, "usage: tarnwell [--frames N] [--screenshot file.png]\n");
        return 2;
    }
    const std::optional<std::string> driver = ChosenVideoDriver();
    if (!driver) {
        ExplainNoDisplay();
        return 1;
    }
    std::unique_ptr<engine::GraphicsDevice> device = engine::GraphicsDevice::Create({});
    if (!device)
        return 1;
    FramePacer pacer(IsWindowless(*driver));
    engine::Log::Info("Tarnwell {0} on {1}", engine::DeviceInfo::ApplicationVersion(), device->VersionText());

    {
        engine::World world;
        world.AddModule(
            std::make_unique<engine::Input>(std::make_unique<engine::SdlInputSource>(device->Window())));
        auto& render = world.AddModule(std::make_unique<engine::RenderSystem>(device.get()));
        // After the render system and input: it draws over the cameras and reads this frame's
        // pointers.
        world.AddModule(std::make_unique<engine::UiSystem>(world));
        world.AddModule(engine::AudioSystem::OpenDefault());
        tarnwell::game::SetUpGameWorld(world);
        world.LoadScene("SignIn");

        const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
        Uint64 last = SDL_GetPerformanceCounter();
        for (long frame = 0; !world.QuitRequested(); ++frame) {
            const Uint64 now = SDL_GetPerformanceCounter();
            // The first frame has no predecessor; give it one display interval.
            const float delta = frame == 0
                                    ? 1.0f / 60.0f
                                    : static_cast<float>(static_cast<double>(now - last) / ticksPerSecond);
            last = now;
            world.Step(delta);
            const bool lastFrame = options->frames && frame + 1 >= *options->frames;
            if (lastFrame && !options->screenshot.empty() && !WriteScreenshot(render, options->screenshot))
                return 1;
            device->Present();
            pacer.AfterPresent();
            if (lastFrame)
                break;
        }
    }
    return 0;
}
