// Feeds arbitrary bytes to the readers of the save files that NrbfReaderFuzz does not cover: the
// statistics, an achievement, a reward, a chest and the badges. The first byte picks the reader,
// so that each input teaches the fuzzer about one of them, and each goes through the round trip
// of RecordRoundTrip.h. A crash, a sanitizer report, a hang or a huge allocation is a finding too.

#include "fuzz/RecordRoundTrip.h"
#include "progress/GameEventsRecord.h"
#include "progress/PlayerAchievementRecord.h"
#include "progress/PlayerStatisticsRecord.h"
#include "progress/SavedRecords.h"

#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::span<const std::uint8_t> bytes(data + 1, size - 1);
    using namespace tarnwell::progress;
    using fuzz::ReadWriteRead;
    switch (data[0] % 5) {
        case 0:
            ReadWriteRead(PlayerStatisticsRecord(), bytes);
            break;
        case 1:
            ReadWriteRead(PlayerAchievementRecord(), bytes);
            break;
        case 2:
            ReadWriteRead(RewardRecord(), bytes);
            break;
        case 3:
            ReadWriteRead(ChestRecord(), bytes);
            break;
        default:
            ReadWriteRead(GameEventsRecord(), bytes);
            break;
    }
    return 0;
}
