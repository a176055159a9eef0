/*
 * Checks an allocator that rounds sizes up to classes, cuts the blocks of a class from slabs and
 * hands freed blocks out again. The tests compare plain addresses to see where blocks lie, and
 * Free gets the size along with the pointer, as the caller has to remember it.
 */
#include "engine/time/SizeClassLists.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

namespace {

using engine::SizeClassLists;

std::uintptr_t Address(const void* p) {
    return reinterpret_cast<std::uintptr_t>(p);
}

TEST(SizeClassListsTest, BlocksOfAClassLieInARowAndTheLastFreedIsReusedFirst) {
    SizeClassLists lists;
    void* a = lists.Allocate(40);
    void* b = lists.Allocate(48);  // the same class: 33 to 48 bytes
    void* c = lists.Allocate(33);
    EXPECT_EQ(Address(a) % SizeClassLists::kStep, 0u);
    EXPECT_EQ(Address(b), Address(a) + 48);
    EXPECT_EQ(Address(c), Address(b) + 48);

    void* other = lists.Allocate(49);  // the next class has its own slab
    // The other slab may lie on either side in memory, so both cases pass. Its block takes 64
    // bytes, the top of the class that 49 falls into.
    EXPECT_TRUE(Address(other) + 64 <= Address(a) || Address(other) >= Address(c) + 48);

    lists.Free(b, 48);
    lists.Free(a, 40);
    // A was freed last and comes back first, then B. The third request finds no freed block and
    // must not get C, which is still in use.
    EXPECT_EQ(lists.Allocate(48), a);
    EXPECT_EQ(lists.Allocate(34), b);
    EXPECT_NE(lists.Allocate(40), c);
    lists.Free(other, 49);
    EXPECT_EQ(lists.Allocate(64), other);
}

TEST(SizeClassListsTest, ASlabRunsOutIntoAFreshOneWithoutOverlap) {
    SizeClassLists lists;
    constexpr std::size_t kSize = SizeClassLists::kLargest;
    // Three full slabs and five blocks more, so at least one further slab is needed.
    const std::size_t count = 3 * SizeClassLists::kSlabBytes / kSize + 5;
    std::set<std::uintptr_t> starts;
    for (std::size_t i = 0; i < count; ++i) {
        auto* block = static_cast<unsigned char*>(lists.Allocate(kSize));
        block[0] = 1;
        block[kSize - 1] = 2;  // the whole block is usable
        starts.insert(Address(block));
    }
    ASSERT_EQ(starts.size(), count);
    std::uintptr_t previous = 0;
    // The set is sorted by address, so comparing neighbours is enough to rule out an overlap.
    for (std::uintptr_t start : starts) {
        EXPECT_TRUE(previous == 0 || start >= previous + kSize);
        previous = start;
    }
}

}  // namespace
