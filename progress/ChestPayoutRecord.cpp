/*
 * Fixes the file name and the member layout of a stored chest payout, so that all code using these
 * two functions agrees on both.
 */
#include "progress/ChestPayoutRecord.h"

#include "engine/io/NrbfCodecs.h"
#include "progress/ChestPayout.h"

namespace tarnwell::progress {

engine::SaveFile ChestPayoutFile(const engine::Guid& chest) {
    return {ChestPayout::kFolder, engine::SaveStorage::FileName(chest, "payout")};
}

const engine::NrbfRecord<StoredPayout>& ChestPayoutRecord() {
    using namespace engine;
    using R = StoredPayout;
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // returned reference.
    static const NrbfRecord<R> record("Tarnwell.Framework.Common.ChestPayout", "Tarnwell.Framework.Common",
                                      [](auto& r) {
                                          // The quoted names belong to the stored layout, not to
                                          // C++: a struct field can be renamed freely, its text
                                          // cannot.
                                          r.Member("Chest", &R::chest, NrbfGuid{})
                                              .Member("MoneyBefore", &R::moneyBefore, NrbfFiniteSingle{})
                                              .Member("GemsBefore", &R::gemsBefore, NrbfFiniteSingle{})
                                              .Member("MoneyAfter", &R::moneyAfter, NrbfFiniteSingle{})
                                              .Member("GemsAfter", &R::gemsAfter, NrbfFiniteSingle{})
                                              .Member("Items", &R::items, NrbfTextList{});
                                      });
    return record;
}

}  // namespace tarnwell::progress
