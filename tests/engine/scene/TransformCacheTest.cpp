/*
 * Compares the cached world pose of a Transform with a matrix worked out afresh from the local
 * values. The fixture builds a chain of three objects, and the tests change parts of it and look
 * at the leaf. WorldVersion shows whether the leaf or something above it has changed, and
 * WorldComputations how often a pose was worked out. Reads between the changes are part of each
 * test, since they decide which transforms are fresh when the next change arrives.
 */
#include "engine/scene/World.h"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

namespace {

using engine::GameObject;
using engine::Transform;

void ExpectNear(const glm::mat4& a, const glm::mat4& b) {
    // glm matrices are indexed by column first, then row.
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) EXPECT_NEAR(a[c][r], b[c][r], 1e-4f) << "column " << c << " row " << r;
}

// The world matrix from the locals, walking the chain every time.
glm::mat4 Walked(const Transform& t) {
    const glm::mat4 local = t.LocalMatrix();
    // The parent's matrix goes on the left, so the leaf comes out as Root * Middle * Leaf; the
    // recursion ends at the object without a parent.
    return t.Parent() != nullptr ? Walked(*t.Parent()) * local : local;
}

class TransformCacheTest : public ::testing::Test {
protected:
    engine::World world;
    GameObject* root = nullptr;
    GameObject* middle = nullptr;
    GameObject* leaf = nullptr;
    void SetUp() override {
        world.CreateEmptyScene("Test");
        root = &world.CreateGameObject("Root");
        middle = &root->CreateChild("Middle");
        leaf = &middle->CreateChild("Leaf");
        // Each level adds something different, so a skipped or swapped level shows in the result.
        // The leaf's (0, 0, 1) is doubled by the middle, turned 0.5 radians about y to about
        // (0.96, 0, 1.76) and moved by the root to about (1.96, 2, 4.76).
        root->GetTransform().SetLocalPosition({1, 2, 3});
        middle->GetTransform().SetLocalRotation(glm::angleAxis(0.5f, glm::vec3(0, 1, 0)));
        middle->GetTransform().SetLocalScale({2, 2, 2});
        leaf->GetTransform().SetLocalPosition({0, 0, 1});
    }
};

TEST_F(TransformCacheTest, AWorldPoseReadTwiceIsWorkedOutOnce) {
    const Transform& t = leaf->GetTransform();
    const glm::vec3 first = t.Position();
    // Taken after the first read, so only further computations count. Position, rotation and
    // matrix must all be served from that one result.
    const auto computed = t.WorldComputations();
    EXPECT_EQ(t.Position(), first);
    EXPECT_EQ(t.Rotation(), t.Rotation());
    (void)t.LocalToWorldMatrix();
    EXPECT_EQ(t.WorldComputations(), computed);
    // Working out the leaf also worked out the middle, once, and the later reads did not repeat
    // it.
    EXPECT_EQ(middle->GetTransform().WorldComputations(), 1u);
}

TEST_F(TransformCacheTest, ChangesAboveMoveTheVersionAndTheCachedPoseFollows) {
    Transform& t = leaf->GetTransform();
    const auto before = t.WorldVersion();
    // A sibling's change is not this one's.
    middle->CreateChild("Sibling").GetTransform().SetLocalPosition({5, 5, 5});
    EXPECT_EQ(t.WorldVersion(), before);

    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    GameObject& other = world.CreateGameObject("Other");
    other.GetTransform().SetLocalPosition({-4, 0, 0});
    // The changes build on each other. After the fifth the chain is Other, Middle, Leaf; after the
    // sixth the leaf has no parent.
    const Change changes[] = {
        {"root moves",
         [&] {
             root->GetTransform().SetPosition({7, 0, 0});
         }},
        {"middle turns",
         [&] {
             middle->GetTransform().SetEulerAngles({0, 90, 0});
         }},
        {"middle scales",
         [&] {
             middle->GetTransform().SetLocalScale({1, 3, 1});
         }},
        {"leaf moves",
         [&] {
             t.Translate({0, 1, 0});
         }},
        {"middle gets a new parent", [&] { middle->SetParent(&other, false); }},
        {"leaf goes to the root", [&] { leaf->SetParent(nullptr, true); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        const auto version = t.WorldVersion();
        change.apply();
        EXPECT_NE(t.WorldVersion(), version);
        // Besides checking the pose, this read makes the leaf fresh again, so the next change
        // starts from a filled cache.
        ExpectNear(t.LocalToWorldMatrix(), Walked(t));
        // The fourth column of the matrix holds the translation.
        const glm::vec3 walkedPosition(Walked(t)[3]);
        EXPECT_NEAR(glm::distance(t.Position(), walkedPosition), 0.0f, 1e-4f);
    }
}

TEST_F(TransformCacheTest, TwoChangesInARowAfterAReadAreBothSeen) {
    Transform& t = leaf->GetTransform();
    const auto v0 = t.WorldVersion();
    root->GetTransform().SetLocalPosition({0, 0, 0});
    const auto v1 = t.WorldVersion();
    root->GetTransform().SetLocalPosition({0, 9, 0});
    EXPECT_NE(v1, v0);
    EXPECT_NE(t.WorldVersion(), v1);
    // The middle only turns about y and the leaf's local y is 0, so the height is the root's 9
    // alone.
    EXPECT_NEAR(t.Position().y, 9.0f, 1e-4f);
}

}  // namespace

namespace {

TEST_F(TransformCacheTest, SettingTheValueAlreadyThereIsNoChangeAndAPoseIsOne) {
    Transform& m = middle->GetTransform();
    Transform& t = leaf->GetTransform();
    (void)t.Position();
    const auto version = t.WorldVersion();
    const auto computed = t.WorldComputations();
    // Writing back the same values must neither move the version nor cost a computation at the
    // next read. The pose was read beforehand so that the cache is fresh and a needless
    // recomputation would show in the count.
    m.SetLocalPosition(m.LocalPosition());
    m.SetLocalRotation(m.LocalRotation());
    m.SetLocalScale(m.LocalScale());
    m.SetLocalPose(m.LocalPosition(), m.LocalRotation());
    EXPECT_EQ(t.WorldVersion(), version);
    (void)t.Position();
    EXPECT_EQ(t.WorldComputations(), computed);

    m.SetLocalPose({0, 1, 0}, glm::angleAxis(1.0f, glm::vec3(1, 0, 0)));
    EXPECT_EQ(t.WorldVersion(), version + 1) << "position and rotation together are one change";
    ExpectNear(t.LocalToWorldMatrix(), Walked(t));
    const glm::vec3 at{3, -2, 5};
    const glm::quat facing = glm::angleAxis(0.3f, glm::vec3(0, 0, 1));
    // This sets a world pose below a turned and scaled parent, so the local values have to be
    // derived from that parent.
    t.SetPositionAndRotation(at, facing);
    EXPECT_NEAR(glm::distance(t.Position(), at), 0.0f, 1e-4f);
    // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1.
    EXPECT_NEAR(std::abs(glm::dot(t.Rotation(), facing)), 1.0f, 1e-5f);
}

}  // namespace

namespace {

// Marking skips what was not read since the last change; whatever is read later must still
// see every change above it, however the reads and changes interleave.
TEST_F(TransformCacheTest, APoseReadAfterTheParentMovedTwiceFollowsBothMoves) {
    Transform& r = root->GetTransform();
    GameObject& sibling = middle->CreateChild("Sibling");
    sibling.GetTransform().SetLocalPosition({0, 1, 0});
    Transform& t = leaf->GetTransform();
    (void)t.Position();
    r.SetLocalPosition({4, 0, 0});
    (void)sibling.GetTransform().Position();  // the middle fresh again, the leaf not
    // The sibling's read has refreshed the root and the middle while the leaf is still stale, so
    // this change meets a fresh middle above a leaf that was never read in between.
    r.SetLocalPosition({0, 6, 0});
    // Nothing was read since the line above, so there may be nothing left to mark, but the final
    // position (0, 6, 2) must still reach both children.
    r.SetLocalPosition({0, 6, 2});
    ExpectNear(t.LocalToWorldMatrix(), Walked(t));
    ExpectNear(sibling.GetTransform().LocalToWorldMatrix(), Walked(sibling.GetTransform()));

    // A middle read alone, then moved twice: the leaf below it still follows.
    const auto version = t.WorldVersion();
    (void)middle->GetTransform().Position();
    middle->GetTransform().SetLocalPosition({1, 0, 0});
    (void)middle->GetTransform().Position();
    // The middle was read between its two moves and the leaf was not, so the second move again
    // finds a fresh parent above a stale child.
    middle->GetTransform().SetLocalPosition({2, 0, 0});
    EXPECT_NE(t.WorldVersion(), version);
    ExpectNear(t.LocalToWorldMatrix(), Walked(t));

    // A leaf moved to another parent while fresh follows its new parent's moves.
    GameObject& other = world.CreateGameObject("Other");
    (void)t.Position();
    leaf->SetParent(&other, false);
    (void)t.Position();
    // The leaf was read under its new parent, so the first move finds it fresh and the second
    // finds it stale. The pose must end up with Other at z 10, not 9.
    other.GetTransform().SetLocalPosition({0, 0, 9});
    other.GetTransform().SetLocalPosition({0, 0, 10});
    ExpectNear(t.LocalToWorldMatrix(), Walked(t));
}

}  // namespace
