/*
 * Checks that GPU names have one owner at a time. The wrapper takes its release function as a
 * template argument, so a recorder can stand in for GL and the order of releases can be compared
 * as plain numbers. The recorder appends to one shared list, which the ownership test clears
 * before it starts. A second test checks, at compile time and at run time, that meshes and
 * textures move with their CPU data intact.
 */
#include "engine/render/GpuObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <type_traits>
#include <utility>
#include <vector>

namespace engine::detail {
namespace {

// Records the first name of every handle released with names, as the GL release would delete it.
std::vector<unsigned> released;

// Zero means "no name", so an empty handle leaves no record. Clearing the handle afterwards keeps
// a second release of it from recording the name twice.
void RecordRelease(GpuHandle& handle) {
    if (handle.names[0] != 0)
        released.push_back(handle.names[0]);
    handle = GpuHandle{};
}

using Recorded = GpuObject<RecordRelease>;

Recorded Holding(unsigned name) {
    Recorded object;
    object.Names().names[0] = name;
    return object;
}

TEST(GpuObjectTest, NamesHaveOneOwnerAndAreReleasedOnceWhenItEnds) {
    released.clear();
    {
        Recorded first = Holding(7);
        Recorded second = std::move(first);
        EXPECT_EQ(first.Names().names[0], 0u) << "the moved-from object holds no names";
        EXPECT_EQ(second.Names().names[0], 7u);
        EXPECT_TRUE(released.empty());

        Recorded third = Holding(9);
        third = std::move(second);  // its own names go first
        EXPECT_EQ(released, std::vector<unsigned>{9});
        third.Reset();
        EXPECT_EQ(released, (std::vector<unsigned>{9, 7}));
        // The reset object owns names again, so the scope's end records 11; the emptied first and
        // second add nothing.
        third.Names().names[0] = 11;  // made again at the next use
    }
    EXPECT_EQ(released, (std::vector<unsigned>{9, 7, 11}));
}

TEST(GpuObjectTest, MeshesAndTexturesMoveButDoNotCopy) {
    static_assert(!std::is_copy_constructible_v<Mesh> && !std::is_copy_assignable_v<Mesh>);
    static_assert(std::is_nothrow_move_constructible_v<Mesh> && std::is_move_assignable_v<Mesh>);
    static_assert(!std::is_copy_constructible_v<Texture> && !std::is_copy_assignable_v<Texture>);
    static_assert(std::is_nothrow_move_constructible_v<Texture> && std::is_move_assignable_v<Texture>);

    Texture texture(2, 1);
    texture.SetPixel(1, 0, {1, 2, 3, 4});
    const Texture moved = std::move(texture);
    EXPECT_EQ(moved.GetPixel(1, 0), glm::u8vec4(1, 2, 3, 4));
    Mesh mesh = Mesh::CreatePrimitive(PrimitiveType::Box);
    const size_t indices = mesh.IndexCount();
    const Mesh box = std::move(mesh);
    EXPECT_EQ(box.IndexCount(), indices);
}

}  // namespace
}  // namespace engine::detail
