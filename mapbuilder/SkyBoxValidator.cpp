#include "mapbuilder/SkyBoxValidator.h"

namespace tarnwell::mapbuilder {

void SkyBoxValidator::Validate(core::GridObjectCategory category, core::TextGrid& objects) {
    if (category != core::GridObjectCategory::SkyBox || objects.Empty())
        return;
    // The level is built with the sky box its first cell names, so that cell decides.
    if (objects.At(0, 0).empty())
        objects.At(0, 0) = defaultSkyBoxName_;
}

}  // namespace tarnwell::mapbuilder
