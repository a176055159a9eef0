#pragma once
// Inspects one grid of template names of a level map before the level is built and may patch it
// with a default, so that a level without a sky box or without any unit actor still gets one.

#include "core/contracts/mapbuilder/GridObjectCategory.h"
#include "core/settings/TextGrid.h"

namespace tarnwell::core {

class IMapValidator {
public:
    virtual ~IMapValidator() = default;

    /// Grids of other categories than the validator's own are left as they are.
    virtual void Validate(GridObjectCategory category, TextGrid& objects) = 0;
};

}  // namespace tarnwell::core
