// The fuzz target's reader path under the sanitizers of every build: seeded, bounded mutations of
// files the writer made. Each must read back or be refused as unreadable; nothing else may happen.

#include "tests/engine/io/NrbfSampleRecord.h"

#include <gtest/gtest.h>

#include <random>

namespace {

std::vector<std::vector<std::uint8_t>> Seeds() {
    sample::Sample rich;
    rich.Name = "\xC3\xA9";
    rich.Required = "r";
    rich.Tags = std::vector<std::string>{"a", ""};
    rich.Unique = std::vector<std::string>{"u", "v"};
    rich.ByName =
        std::vector<std::pair<std::string, sample::Leaf>>{{"k", {1, "v"}}, {"l", {2, std::nullopt}}};
    rich.Child = sample::Leaf{3, "c"};
    rich.Mixed = {sample::Leaf{4, "m"}, sample::Flag{true}, sample::Leaf{5, std::nullopt}};
    // The right side copies rich before Children is assigned, so the nested copy has no children
    // of its own and the tree ends one level down.
    rich.Children = {rich, sample::Sample{}};
    return {sample::SampleRecord().Write(sample::Sample{}), sample::SampleRecord().Write(rich)};
}

// Applies one random edit in place, which may grow, shrink or keep the size. Where the buffer is
// too short for the chosen edit, nothing changes.
void Mutate(std::vector<std::uint8_t>& bytes, std::mt19937& random) {
    static constexpr std::uint8_t kInteresting[] = {0x00, 0x01, 0x05, 0x06, 0x09, 0x0A,
                                                    0x0B, 0x10, 0x11, 0x7F, 0x80, 0xFF};
    // Gives an index below the size, or 0 for an empty buffer, where only the insertion of a
    // single byte still uses it.
    const auto at = [&] { return bytes.empty() ? 0 : random() % bytes.size(); };
    switch (random() % 6) {
        case 0:
            if (!bytes.empty())
                bytes[at()] ^= static_cast<std::uint8_t>(1u << (random() % 8));
            break;
        case 1:
            if (!bytes.empty())
                bytes[at()] = kInteresting[random() % std::size(kInteresting)];
            break;
        case 2:
            bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at()),
                         static_cast<std::uint8_t>(random()));
            break;
        case 3:
            if (!bytes.empty())
                bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(at()));
            break;
        case 4:
            if (bytes.size() >= 4) {
                // A length, count or id set to an extreme.
                static constexpr std::uint32_t kWords[] = {0,          1,          2,      0x7FFFFFFF,
                                                           0x80000000, 0xFFFFFFFF, 1000000};
                const std::uint32_t word = kWords[random() % std::size(kWords)];
                // Leaves room for four bytes: in a buffer of 10, positions 0 to 6. The word goes
                // in low byte first, so 0x7FFFFFFF becomes FF FF FF 7F.
                const std::size_t position = random() % (bytes.size() - 3);
                for (int i = 0; i < 4; ++i) bytes[position + i] = static_cast<std::uint8_t>(word >> (8 * i));
            }
            break;
        default:
            if (bytes.size() > 8) {
                // A run of bytes copied elsewhere, as repeated records would be.
                const std::size_t from = at(), length = 1 + random() % 16;
                // Clips the run at the end of the buffer: from 15 with length 16 in 20 bytes gives
                // 5 bytes.
                const std::size_t end = std::min(bytes.size(), from + length);
                // The run needs a copy of its own, as vector::insert must not be given iterators
                // into the same vector.
                std::vector<std::uint8_t> run(bytes.begin() + static_cast<std::ptrdiff_t>(from),
                                              bytes.begin() + static_cast<std::ptrdiff_t>(end));
                bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at()), run.begin(), run.end());
            }
            break;
    }
}

TEST(NrbfMutationTest, MutatedFilesReadBackOrAreUnreadable) {
    const auto seeds = Seeds();
    // A fixed seed makes a build repeat the same mutations, so the number in a failure message
    // finds its case again.
    std::mt19937 random(0x7a2e11);
    int unreadable = 0;
    constexpr int kMutations = 4000;
    for (int i = 0; i < kMutations; ++i) {
        // Even rounds start from the default record, odd ones from the filled one; one to four
        // edits are then stacked on the copy.
        auto bytes = seeds[static_cast<std::size_t>(i) % seeds.size()];
        for (int n = 1 + static_cast<int>(random() % 4); n > 0; --n) Mutate(bytes, random);
        // A successful read is not compared with the seed, since an edit inside a stored number
        // can give another valid record.
        const auto read = sample::SampleRecord().Read(bytes);
        if (!read) {
            ASSERT_EQ(read.Error().code, engine::ErrorCode::Unreadable) << "mutation " << i;
            ++unreadable;
        }
    }
    // Most mutations must hit the checks; if none did, the mutator would be testing nothing.
    EXPECT_GT(unreadable, kMutations / 2);
}

}  // namespace
