/*
 * Two sources of steering input with the same result shape: x is horizontal, y is vertical and z
 * stays 0. Each looks its module up again on every call and keeps only the world reference, so the
 * world must outlive it.
 */
#include "actors/JoystickInputManager.h"

#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "engine/ui/OnScreenControls.h"
#include "engine/ui/UiSystem.h"

namespace tarnwell::actors {

JoystickInputManager::JoystickInputManager(engine::World& world) : world_(world) {}

glm::vec3 JoystickInputManager::GetDestination() {
    auto* ui = world_.FindModule<engine::UiSystem>();
    // Covers both a world without a UI module and a UI without this joystick; either way the
    // answer is a zero vector.
    const engine::OnScreenJoystick* joystick = ui != nullptr ? ui->Joystick(kJoystickName) : nullptr;
    if (joystick == nullptr)
        return glm::vec3(0.0f);
    return {joystick->Horizontal(), joystick->Vertical(), 0.0f};
}

AxisInputManager::AxisInputManager(engine::World& world) : world_(world) {}

glm::vec3 AxisInputManager::GetDestination() {
    const auto* input = world_.FindModule<engine::Input>();
    if (input == nullptr)
        return glm::vec3(0.0f);
    return {input->GetAxis("Horizontal"), input->GetAxis("Vertical"), 0.0f};
}

}  // namespace tarnwell::actors
