// Feeds arbitrary bytes to the readers of the save files that NrbfReaderFuzz does not cover: the
// statistics, an achievement, a reward, a chest and the badges. The first byte picks the reader,
// so that each input teaches the fuzzer about one of them. A read may succeed or fail as
// unreadable; what reads must write again, and what that writes must read back to the same bytes.
// Anything else (a crash, a sanitizer report, a hang, a huge allocation) is a finding.

#include "progress/GameEventsRecord.h"
#include "progress/PlayerAchievementRecord.h"
#include "progress/PlayerStatisticsRecord.h"
#include "progress/SavedRecords.h"

#include <cstdlib>
#include <span>

namespace {

template <class T>
void ReadWriteRead(const engine::NrbfRecord<T>& record, std::span<const std::uint8_t> bytes) {
    const auto read = record.Read(bytes);
    if (!read) {
        if (read.Error().code != engine::ErrorCode::Unreadable)
            std::abort();
        return;
    }
    const auto written = record.Encode(read.Value());
    if (!written)
        std::abort();  // a file the game reads but could never save again
    const auto again = record.Read(written.Value());
    if (!again)
        std::abort();
    const auto rewritten = record.Encode(again.Value());
    if (!rewritten || rewritten.Value() != written.Value())
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::span<const std::uint8_t> bytes(data + 1, size - 1);
    using namespace tarnwell::progress;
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
