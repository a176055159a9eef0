#pragma once
// A unit-actor grid that names no actor anywhere gets "Player" at its first cell, so a level saved
// without characters still has someone to play.

#include "core/contracts/mapbuilder/IMapValidator.h"

#include <string>

namespace tarnwell::mapbuilder {

class UnitActorValidator final : public core::IMapValidator {
public:
    void Validate(core::GridObjectCategory category, core::TextGrid& objects) override;

private:
    std::string defaultActorName_ = "Player";
};

}  // namespace tarnwell::mapbuilder
