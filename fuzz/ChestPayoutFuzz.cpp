// Feeds arbitrary bytes to the reader of a chest payout's record ("chestpayouts/<chest>.payout"),
// which the next start reads after a payout was cut short, through the round trip of
// RecordRoundTrip.h. A crash, a sanitizer report, a hang or a huge allocation is a finding too.

#include "fuzz/RecordRoundTrip.h"
#include "progress/ChestPayoutRecord.h"

#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::ReadWriteRead(tarnwell::progress::ChestPayoutRecord(), std::span<const std::uint8_t>(data, size));
    return 0;
}
