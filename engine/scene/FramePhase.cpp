/*
 * Names the frame phases and files module callbacks under them. PhaseSlots::Add appends to a table
 * lent by World, so callbacks of one phase keep the order they were added in.
 */
#include "engine/scene/FramePhase.h"

#include "engine/scene/WorldModule.h"

#include <stdexcept>
#include <string>

namespace engine {

std::string_view FramePhaseName(FramePhase phase) {
    static constexpr std::array<std::string_view, kFramePhaseCount> kNames{
        "Input",     "FrameStart",    "FixedUpdate", "PhysicsStep", "ContactDelivery", "Navigation",
        "Animation", "PostAnimation", "Audio",       "Render",      "Overlay"};
    const auto index = static_cast<std::size_t>(phase);
    // A value cast from outside the enum gives "?" instead of reading past the table.
    return index < kNames.size() ? kNames[index] : std::string_view("?");
}

void PhaseSlots::Add(FramePhase phase, Callback callback) {
    const auto index = static_cast<std::size_t>(phase);
    if (index >= kFramePhaseCount)
        throw std::invalid_argument("no frame phase " + std::to_string(index));
    if (slots_ == nullptr)
        throw std::logic_error("phases are registered only while a module is added");
    (*slots_)[index].push_back(std::move(callback));
}

// The callbacks capture this, so the module must stay at its address while the slots can still
// run.
void WorldModule::RegisterPhases(PhaseSlots& slots) {
    slots.Add(FramePhase::FrameStart, [this](World& world) { BeginFrame(world); });
    slots.Add(FramePhase::PhysicsStep, [this](World& world) { FixedStep(world); });
    slots.Add(FramePhase::Render, [this](World& world) { Render(world); });
}

}  // namespace engine
