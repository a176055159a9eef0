// The desktop program: a resizable window, the mouse as a finger and the keys as a joystick,
// one world stepped at the display's pace until the window closes.
//
//     tarnwell [--frames N] [--screenshot file.png] [--scene NAME] [--help]
//
// --frames ends after N frames (smoke tests); --screenshot, with --frames, writes the last
// frame as a PNG; --scene opens that scene first (the map builder is "MapBuilder2").
// The game starts on the sign-in screen ("SignIn"), which opens "Intro". Without a display it
// stops and says how to run headless, unless SDL's off-screen driver is asked for by name.
// Whatever stops it early (no display, no graphics device, no game in the assets folder, a
// screenshot that cannot be written) is said on stderr and ends with a non-zero exit.

#include "engine/assets/AssetStore.h"
#include "engine/audio/AudioSystem.h"
#include "engine/device/DeviceInfo.h"
#include "engine/input/Input.h"
#include "engine/input/SdlInputSource.h"
#include "engine/io/Files.h"
#include "engine/log/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/time/FramePacer.h"
#include "engine/ui/UiSystem.h"
#include "game/DesktopKeys.h"
#include "game/GameWorld.h"

#include <SDL.h>

#include <strings.h>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace {

constexpr const char* kUsage =
    "usage: tarnwell [--frames N] [--screenshot file.png] [--scene NAME] [--help]\n"
    "  --frames N             end after N frames (N from 1)\n"
    "  --screenshot FILE.png  with --frames: write the last frame to FILE.png\n"
    "  --scene NAME           open the scene NAME first (MapBuilder2: the map builder)\n"
    "  --help                 print this and end\n";

struct Options {
    std::optional<long> frames;
    std::string screenshot;
    std::string scene = tarnwell::game::kFirstScene;
    bool help = false;
};

// The options, or what is wrong with them, in words.
std::variant<Options, std::string> ParseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool takesValue = arg == "--frames" || arg == "--screenshot" || arg == "--scene";
        if (takesValue && i + 1 >= argc)
            return std::string(arg) + " needs a value";
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--frames") {
            const std::string_view value = argv[++i];
            long frames = 0;
            const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), frames);
            if (error != std::errc() || end != value.data() + value.size() || frames < 1)
                return "--frames takes a whole number from 1, not '" + std::string(value) + "'";
            options.frames = frames;
        } else if (arg == "--screenshot") {
            options.screenshot = argv[++i];
            if (options.screenshot.empty())
                return std::string("--screenshot needs a file name");
        } else if (arg == "--scene") {
            options.scene = argv[++i];
        } else {
            return "unknown argument '" + std::string(arg) + "'";
        }
    }
    if (!options.screenshot.empty() && !options.frames)
        return std::string("--screenshot needs --frames: the last frame is the one written");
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

bool WriteScreenshot(engine::RenderSystem& render, const std::string& path) {
    const glm::ivec2 size = render.ScreenSize();
    engine::Texture shot(size.x, size.y);
    render.SetActiveTexture(nullptr);
    render.ReadPixels(shot, {0, 0, size.x, size.y});
    const std::vector<std::uint8_t> png = shot.EncodeToPNG();
    if (png.empty()) {
        engine::Log::Error("Could not encode the screenshot {0}", path);
        return false;
    }
    if (auto written = engine::Files::WriteAllBytes(path, png); !written) {
        engine::Log::Error("Could not write the screenshot {0}: {1}", path, written.Error().message);
        return false;
    }
    engine::Log::Info("Screenshot {0}x{1} written to {2}", size.x, size.y, path);
    return true;
}

// Steps the world until it quits or the frames asked for are done; false when the screenshot
// could not be written.
bool RunFrames(engine::World& world, engine::GraphicsDevice& device, const Options& options,
               bool windowless) {
    auto& render = *world.FindModule<engine::RenderSystem>();
    const auto& input = *world.FindModule<engine::Input>();
    const int refresh = device.RefreshRate();
    // The off-screen driver has no display to wait for, whatever its swap interval says.
    engine::FramePacer pacer(refresh > 0 ? refresh : 60, device.SwapWaits() && !windowless);
    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    std::string shown;
    for (long frame = 0; !world.QuitRequested(); ++frame) {
        const Uint64 now = SDL_GetPerformanceCounter();
        // The first frame has no predecessor; give it one display interval.
        const float delta =
            frame == 0 ? 1.0f / 60.0f : static_cast<float>(static_cast<double>(now - last) / ticksPerSecond);
        last = now;
        world.Step(delta);
        // Which screen the player faces, for whoever reads the log of a run.
        if (const engine::Scene* active = world.ActiveScene(); active != nullptr && active->Name() != shown) {
            shown = active->Name();
            engine::Log::Info("Showing the scene {0}", shown);
        }
        if (input.GetKeyDown(engine::KeyCode::Escape))
            tarnwell::game::OnEscapeKey(world);
        const bool lastFrame = options.frames && frame + 1 >= *options.frames;
        if (lastFrame && !options.screenshot.empty() && !WriteScreenshot(render, options.screenshot))
            return false;
        // Hidden or minimised, nothing was drawn and nothing is shown.
        const bool presented = device.Presentable();
        if (presented)
            device.Present();
        if (pacer.Paces(presented))
            device.Finish();
        pacer.EndFrame(presented);
        if (lastFrame)
            break;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const auto parsed = ParseOptions(argc, argv);
    if (const auto* wrong = std::get_if<std::string>(&parsed)) {
        std::fprintf(stderr, "tarnwell: %s\n%s", wrong->c_str(), kUsage);
        return 2;
    }
    const Options& options = std::get<Options>(parsed);
    if (options.help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    // Past a file-size limit (ulimit -f) a write then fails with an error the save code handles,
    // instead of the signal ending the game mid-write.
    std::signal(SIGXFSZ, SIG_IGN);

    const std::optional<std::string> driver = ChosenVideoDriver();
    if (!driver) {
        ExplainNoDisplay();
        return 1;
    }
    std::unique_ptr<engine::GraphicsDevice> device = engine::GraphicsDevice::Create({});
    if (!device) {
        std::fprintf(stderr, "tarnwell: no graphics device could be opened (see above)\n");
        return 1;
    }
    engine::Log::Info("Tarnwell {0} on {1}", engine::DeviceInfo::ApplicationVersion(), device->VersionText());

    engine::World world;
    world.AddModule(
        std::make_unique<engine::Input>(std::make_unique<engine::SdlInputSource>(device->Window())));
    world.AddModule(std::make_unique<engine::RenderSystem>(device.get()));
    // After the render system and input: it draws over the cameras and reads this frame's
    // pointers.
    world.AddModule(std::make_unique<engine::UiSystem>(world));
    world.AddModule(engine::AudioSystem::OpenDefault());
    tarnwell::game::SetUpGameWorld(world);
    if (!world.Scenes().Has(tarnwell::game::kFirstScene)) {
        const auto* assets = world.FindModule<engine::AssetStore>();
        std::fprintf(stderr, "tarnwell: no game in the assets folder %s (its scene \"%s\" is missing)\n",
                     assets != nullptr ? assets->Root().c_str() : "?", tarnwell::game::kFirstScene);
        return 1;
    }
    if (!world.Scenes().Has(options.scene)) {
        std::string names;
        for (const std::string& name : world.Scenes().Names()) names += "\n  " + name;
        std::fprintf(stderr, "tarnwell: no scene named '%s'; the scenes are:%s\n", options.scene.c_str(),
                     names.c_str());
        return 2;
    }
    tarnwell::game::OpenFirstScene(world, options.scene);
    return RunFrames(world, *device, options, IsWindowless(*driver)) ? 0 : 1;
}
