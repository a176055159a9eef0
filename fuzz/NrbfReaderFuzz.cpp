// Feeds arbitrary bytes to the save reader, as the sample record, a player save and a level's
// progress. A read may succeed or fail as unreadable; anything else (a crash, a sanitizer report,
// a hang, a huge allocation) is a finding.

#include "progress/LevelProgressRecord.h"
#include "progress/PlayerInventoryDataRecord.h"
#include "tests/engine/io/NrbfSampleRecord.h"

#include <bit>
#include <cstdlib>

namespace {

// Equality that treats NaN money or health as equal to itself, bit for bit.
bool SameSave(const tarnwell::core::PlayerInventoryData& a, const tarnwell::core::PlayerInventoryData& b) {
    const auto bits = [](float f) { return std::bit_cast<std::uint32_t>(f); };
    auto x = a, y = b;
    for (auto* save : {&x, &y}) save->Money = save->Gems = save->Health = save->Shield = 0;
    return x == y && bits(a.Money) == bits(b.Money) && bits(a.Gems) == bits(b.Gems) &&
           bits(a.Health) == bits(b.Health) && bits(a.Shield) == bits(b.Shield);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    const auto sample = sample::SampleRecord().Read(bytes);
    if (!sample && sample.Error().code != engine::ErrorCode::Unreadable)
        std::abort();
    const auto save = tarnwell::progress::PlayerInventoryDataRecord().Read(bytes);
    if (!save && save.Error().code != engine::ErrorCode::Unreadable)
        std::abort();
    // Whatever reads must survive a write and a second read unchanged.
    if (save) {
        const auto& record = tarnwell::progress::PlayerInventoryDataRecord();
        const auto again = record.Read(record.Write(save.Value()));
        if (!again || !SameSave(again.Value(), save.Value()))
            std::abort();
    }
    const auto progress = tarnwell::progress::DecodeLevelProgress(bytes);
    if (!progress && progress.Error().code != engine::ErrorCode::Unreadable)
        std::abort();
    if (progress) {
        const auto written = tarnwell::progress::EncodeLevelProgress(progress.Value());
        if (!written)
            std::abort();
        const auto again = tarnwell::progress::DecodeLevelProgress(written.Value());
        if (!again || tarnwell::progress::EncodeLevelProgress(again.Value()).Value() != written.Value())
            std::abort();
    }
    return 0;
}
