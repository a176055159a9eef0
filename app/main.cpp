// The desktop program: a resizable window, the mouse as a finger and the keys as a joystick,
// one world stepped at the display's pace until the window closes.
//
//     tarnwell [--frames N] [--screenshot file.png]
//
// --frames ends after N frames (smoke tests); --screenshot, with --frames, writes the last
// frame as a PNG.
// Until the game's own scenes exist it shows a small lit test scene.

#include "engine/device/DeviceInfo.h"
#include "engine/input/Input.h"
#include "engine/input/SdlInputSource.h"
#include "engine/log/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <SDL.h>

#include <charconv>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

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

// Turns the camera around the scene's centre: the horizontal axis or a drag orbits, the
// vertical axis or the wheel moves it in and out.
class OrbitCamera final : public engine::Component {
public:
    void Update() override {
        const auto* input = GetWorld().FindModule<engine::Input>();
        if (input == nullptr)
            return;
        const float dt = GetWorld().GetClock().DeltaTime();
        yaw_ -= input->GetAxis("Horizontal") * 90.0f * dt;
        distance_ = glm::clamp(
            distance_ - input->GetAxis("Vertical") * 8.0f * dt - input->MouseScrollDelta().y, 4.0f, 40.0f);
        for (const engine::Touch& touch : input->Touches()) {
            if (touch.phase == engine::TouchPhase::Moved) {
                yaw_ += touch.deltaPosition.x * 0.3f;
                pitch_ = glm::clamp(pitch_ - touch.deltaPosition.y * 0.2f, 5.0f, 85.0f);
            }
        }
        const glm::quat rotation = engine::Transform::FromEuler({pitch_, yaw_, 0.0f});
        engine::Transform& t = GetTransform();
        t.SetPosition(rotation * glm::vec3(0, 0, -distance_) + glm::vec3(0, 0.5f, 0));
        t.SetRotation(rotation);
    }

private:
    float yaw_ = 25.0f;
    float pitch_ = 28.0f;
    float distance_ = 12.0f;
};

void BuildTestScene(engine::World& world, engine::RenderSystem& render) {
    engine::Scene& scene = world.CreateEmptyScene("TestScene");
    engine::Material sky(*engine::Shader::Find("Skybox"));
    render.SettingsFor(scene).skybox = sky;
    render.SettingsFor(scene).ambientLight = {0.30f, 0.32f, 0.38f, 1.0f};

    auto& floor = world.CreateGameObject("Floor").AddComponent<engine::MeshRenderer>();
    floor.SetPrimitive(engine::PrimitiveType::Plane);
    floor.GetMaterial().SetColor({0.45f, 0.47f, 0.50f, 1.0f});

    struct Shape {
        engine::PrimitiveType type;
        glm::vec3 position;
        glm::vec4 color;
    };
    const Shape shapes[] = {
        {engine::PrimitiveType::Box, {-2.5f, 0.5f, 0.0f}, {0.85f, 0.25f, 0.20f, 1}},
        {engine::PrimitiveType::Box, {0.0f, 0.5f, 1.5f}, {0.25f, 0.65f, 0.30f, 1}},
        {engine::PrimitiveType::Box, {2.5f, 0.5f, -0.5f}, {0.25f, 0.40f, 0.85f, 1}},
        {engine::PrimitiveType::Sphere, {0.0f, 0.5f, -2.0f}, {0.90f, 0.80f, 0.30f, 1}},
        {engine::PrimitiveType::Capsule, {-1.0f, 1.0f, 3.5f}, {0.70f, 0.40f, 0.80f, 1}},
        {engine::PrimitiveType::Cylinder, {3.0f, 1.0f, 3.0f}, {0.30f, 0.75f, 0.80f, 1}},
    };
    for (const Shape& s : shapes) {
        auto& renderer = world.CreateGameObject(std::string(engine::PrimitiveName(s.type)))
                             .AddComponent<engine::MeshRenderer>();
        renderer.SetPrimitive(s.type);
        renderer.GetMaterial().SetColor(s.color);
        renderer.GetTransform().SetPosition(s.position);
        renderer.GetTransform().SetEulerAngles({0.0f, s.position.x * 15.0f, 0.0f});
    }

    engine::GameObject& sun = world.CreateGameObject("Directional Light");
    sun.GetTransform().SetEulerAngles({50.0f, -30.0f, 0.0f});
    sun.AddComponent<engine::Light>();

    engine::GameObject& camera = world.CreateGameObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.AddComponent<engine::Camera>().SetClearFlags(engine::CameraClearFlags::Skybox);
    camera.AddComponent<OrbitCamera>();
}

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
    std::unique_ptr<engine::GraphicsDevice> device = engine::GraphicsDevice::Create({});
    if (!device)
        return 1;
    engine::Log::Info("Tarnwell {0} on {1}", engine::DeviceInfo::ApplicationVersion(), device->VersionText());

    {
        engine::World world;
        engine::RegisterRenderComponents(world.Registry());
        world.AddModule(
            std::make_unique<engine::Input>(std::make_unique<engine::SdlInputSource>(device->Window())));
        auto& render = world.AddModule(std::make_unique<engine::RenderSystem>(device.get()));
        BuildTestScene(world, render);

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
            if (lastFrame)
                break;
        }
    }
    return 0;
}
