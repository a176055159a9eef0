/*
 * Registers the camera components under string names, tying each property name to a member or to a
 * getter and setter pair. The helpers above the registration turn instructions into nested string
 * lists and back, and give priority a function form that works for both virtual camera types.
 */
#include "engine/cameras/CameraComponents.h"

#include "engine/cameras/CameraBrain.h"
#include "engine/cameras/StateDrivenCamera.h"
#include "engine/cameras/VirtualCamera.h"
#include "engine/scene/ComponentRegistry.h"

#include <nlohmann/json.hpp>

namespace engine {
namespace {

// Instructions as [[state, child camera], ...].
std::vector<std::vector<std::string>> Instructions(const StateDrivenCamera& camera) {
    std::vector<std::vector<std::string>> out;
    for (const auto& i : camera.instructions) out.push_back({i.state, i.camera});
    return out;
}

void SetInstructions(StateDrivenCamera& camera, const std::vector<std::vector<std::string>>& list) {
    // The given list replaces the old instructions, so setting it twice does not add them up.
    camera.instructions.clear();
    for (const auto& each : list) {
        // Checked before indexing: ["Run", "RunCam"] is accepted, while a list of one or three
        // strings throws. The exception is a JSON library type, so code that catches that
        // library's errors catches this one too.
        if (each.size() != 2)
            throw nlohmann::json::other_error::create(501, "an instruction is [state, camera]", nullptr);
        camera.instructions.push_back({each[0], each[1]});
    }
}

// One template serves both camera types; each registration below takes the address of its own
// instance.
template <class T>
int PriorityOf(const T& camera) {
    return camera.priority;
}
template <class T>
void SetPriority(T& camera, int priority) {
    camera.priority = priority;
}

}  // namespace

void RegisterCameraComponents(ComponentRegistry& registry) {
    registry.Register<VirtualCamera>("VirtualCamera")
        .Property("priority", &PriorityOf<VirtualCamera>, &SetPriority<VirtualCamera>)
        .Field("followOffset", &VirtualCamera::followOffset)
        .Field("damping", &VirtualCamera::damping)
        .Field("noiseAmplitude", &VirtualCamera::noiseAmplitude)
        .Field("noiseFrequency", &VirtualCamera::noiseFrequency)
        .Field("amplitudeGain", &VirtualCamera::amplitudeGain)
        .Field("frequencyGain", &VirtualCamera::frequencyGain)
        .Field("lookAtOffset", &VirtualCamera::lookAtOffset)
        .Field("screenX", &VirtualCamera::screenX);
    registry.Register<StateDrivenCamera>("StateDrivenCamera")
        .Property("priority", &PriorityOf<StateDrivenCamera>, &SetPriority<StateDrivenCamera>)
        .Field("layer", &StateDrivenCamera::layer)
        .Field("blendTime", &StateDrivenCamera::blendTime)
        .Property("instructions", &Instructions, &SetInstructions);
    // The update method passes through its text form, so an unknown name is logged by the setter
    // and does not throw, unlike a malformed instruction.
    registry.Register<CameraBrain>("CameraBrain")
        .Field("defaultBlend", &CameraBrain::defaultBlend)
        .Property("updateMethod", &CameraBrain::UpdateMethodName, &CameraBrain::SetUpdateMethodName);
}

}  // namespace engine
