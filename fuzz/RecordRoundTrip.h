#pragma once
// The check every save record fuzzer makes of its input: a read may succeed or fail as
// unreadable; what reads must write again, and what that writes must read back to the same bytes.
// Anything else aborts, as a finding.

#include "engine/io/NrbfRecord.h"

#include <cstdint>
#include <cstdlib>
#include <span>

namespace fuzz {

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

}  // namespace fuzz
