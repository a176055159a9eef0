#pragma once
// A sky-box grid whose first cell, the one the level is built with, is empty gets "SkyBoxRed"
// there, so a level saved without a sky box still shows one.

#include "core/contracts/mapbuilder/IMapValidator.h"

#include <string>

namespace tarnwell::mapbuilder {

class SkyBoxValidator final : public core::IMapValidator {
public:
    void Validate(core::GridObjectCategory category, core::TextGrid& objects) override;

private:
    std::string defaultSkyBoxName_ = "SkyBoxRed";
};

}  // namespace tarnwell::mapbuilder
