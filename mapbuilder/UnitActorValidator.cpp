/*
 * Gives a unit-actor grid whose cells are all blank a default actor; the first non-empty cell
 * found ends the scan and leaves the grid as it was.
 */
#include "mapbuilder/UnitActorValidator.h"

namespace tarnwell::mapbuilder {

void UnitActorValidator::Validate(core::GridObjectCategory category, core::TextGrid& objects) {
    if (category != core::GridObjectCategory::UnitActor || objects.Empty())
        return;
    for (std::size_t row = 0; row < objects.Rows(); ++row) {
        for (std::size_t column = 0; column < objects.Columns(); ++column) {
            if (!objects.At(row, column).empty())
                return;
        }
    }
    objects.At(0, 0) = defaultActorName_;
}

}  // namespace tarnwell::mapbuilder
