/*
 * Translates key presses into animator parameters and tracks a simple alive-or-dead state. Update
 * steers while health is above zero; the first frame it finds none left, it fires the death
 * trigger, clears the wield flags and does nothing from then on. Health is tested before the keys
 * are read, so damage from a key press takes effect in the next Update.
 */
#include "actors/AnimController.h"

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <array>
#include <cmath>
#include <utility>

namespace tarnwell::actors {

namespace {

// Entries pair up by index with kWieldKeys, so both arrays must keep the same order and length.
constexpr std::array<const char*, 4> kWields = {"EmptyWield", "RifleWield", "PistolWield", "HoldWield"};
constexpr std::array<engine::KeyCode, 4> kWieldKeys = {engine::KeyCode::Alpha1, engine::KeyCode::Alpha2,
                                                       engine::KeyCode::Alpha3, engine::KeyCode::Alpha4};

}  // namespace

void AnimController::Awake() {
    anim_ = Owner().GetComponent<engine::Animator>();
}

void AnimController::ChangeWield(const std::string& newWield, bool disableAll) {
    engine::Animator* animator = anim_.Get();
    if (animator == nullptr)
        return;
    // Clearing first leaves at most one of the four flags set. When disableAll ends the call here,
    // lastState_ keeps the previous wield.
    for (const char* wield : kWields) animator->SetBool(wield, false);
    if (disableAll)
        return;
    animator->SetBool(newWield, true);
    lastState_ = newWield;
}

void AnimController::Update() {
    engine::Animator* animator = anim_.Get();
    if (animator == nullptr || dead_)
        return;
    if (health > 0.0f) {
        Steer(*animator);
        return;
    }
    dead_ = true;
    animator->SetTrigger("Death");
    ChangeWield("", true);
}

void AnimController::Steer(engine::Animator& animator) {
    const auto* input = GetWorld().FindModule<engine::Input>();
    if (input == nullptr)
        return;
    // Reacts to the press and the release, not to the held key, which would double the speed every
    // frame: 1 becomes 2, then 1 again.
    if (input->GetKeyDown(engine::KeyCode::LeftShift))
        speed *= 2.0f;
    if (input->GetKeyUp(engine::KeyCode::LeftShift))
        speed /= 2.0f;
    vel_ = glm::vec3(0.0f, 0.0f, input->GetAxis("Vertical") * speed);
    // The sign is dropped for the animator: axis -1 at speed 2 gives a velocity of -2 but a
    // "Speed" of 2.
    animator.SetFloat("Speed", std::abs(vel_.z));
    for (size_t i = 0; i < kWieldKeys.size(); ++i) {
        if (input->GetKeyDown(kWieldKeys[i]))
            ChangeWield(kWields[i], false);
    }
    if (input->GetKeyDown(engine::KeyCode::Q)) {
        health -= 50.0f;
        animator.SetTrigger("Hit");
    }
    if (input->GetKeyDown(engine::KeyCode::E))
        animator.SetTrigger("PickUp");
    if (input->GetMouseButtonDown(0) || input->GetKeyDown(engine::KeyCode::LeftControl))
        animator.SetTrigger("Shoot");
}

}  // namespace tarnwell::actors
