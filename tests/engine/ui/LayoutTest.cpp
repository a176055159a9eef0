/*
 * Checks where anchors, line groups, grids, fitters and the canvas scaler put rectangles and how
 * large they make them. The tests build a small tree under one canvas, set layout fields and run
 * ForceUpdateCanvases before reading the results. Positions are compared in the parent's space,
 * with the origin at its centre and y pointing up, so offsets counted from the top-left corner are
 * converted first. Loops that add a group or a parent for each case destroy it and step the world
 * before the next case, so that one case's layout does not act on another.
 */
#include "UiFixture.h"

#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutFitters.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"

#include <vector>

namespace engine::testing {
namespace {

class LayoutTest : public UiFixture {
protected:
    // The base fixture is constructed before this member, so MakeCanvas can be used here; a
    // reference member has to be bound in the initialiser list.
    LayoutTest() : canvas(MakeCanvas("Canvas")) {}

    /// A parent of `size` at the canvas centre.
    RectTransform& Parent(glm::vec2 size) { return MakeRect(canvas.Owner(), "Parent", {0, 0}, size); }

    // The wanted size goes into the LayoutElement, not the rectangle, which starts at 10 x 10. A
    // size other than 10 along a controlled axis therefore shows that a layout pass has set it.
    static RectTransform& Sized(GameObject& parent, const char* name, float width, float height) {
        RectTransform& r = MakeRect(parent, name, {0, 0}, {10, 10});
        auto& e = r.Owner().AddComponent<LayoutElement>();
        e.preferredWidth = width;
        e.preferredHeight = height;
        return r;
    }
    // This is where the pivot stands in the parent's space; the conversion drops z.
    static glm::vec2 Pos(const RectTransform& r) { return glm::vec2(r.GetTransform().LocalPosition()); }
    /// The element's bottom-left corner in its parent's space.
    static glm::vec2 Corner(const RectTransform& r) {
        // GetRect is measured from the pivot, so adding the pivot's position gives the corner. A
        // 100 x 50 box with its pivot at the top-left has a rect corner of (0, -50); with the
        // pivot at (-190, 130) the result is (-190, 80).
        return Pos(r) + glm::vec2(r.GetRect().x, r.GetRect().y);
    }

    Canvas& canvas;
};

// One row of input for a child and its parent, followed by the rectangle that must come out.
struct AnchorCase {
    glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta, parentSize;
    glm::vec2 corner, size;  // expected, corner relative to the parent's centre
};

TEST_F(LayoutTest, AnchorsAndPivotsPlaceRectanglesInTheirParent) {
    // The size is the anchor span times the parent size, plus sizeDelta. With anchors from 0.25 to
    // 0.75, a 200 wide parent gives 100 and a 600 wide one gives 300. The pivot sits 5 right of
    // the centre in both, so the left edges are 5 - 50 = -45 and 5 - 150 = -145.
    const std::vector<AnchorCase> cases = {
        // a fixed box at the centre
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {400, 300}, {-50, -25}, {100, 50}},
        // top-left corner, pivot top-left, moved in by (10, -20)
        {{0, 1}, {0, 1}, {0, 1}, {10, -20}, {100, 50}, {400, 300}, {-190, 80}, {100, 50}},
        // stretched over the whole parent with 5 units of inset
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-10, -10}, {400, 300}, {-195, -145}, {390, 290}},
        // stretched horizontally along the bottom, 40 high
        {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 40}, {200, 100}, {-100, -50}, {200, 40}},
        // bottom-right, pivot bottom-right
        {{1, 0}, {1, 0}, {1, 0}, {0, 0}, {30, 30}, {200, 100}, {70, -50}, {30, 30}},
        // half-width anchors with an offset, the same case in another parent size
        {{0.25f, 0}, {0.75f, 1}, {0.5f, 0.5f}, {5, 0}, {0, 0}, {200, 100}, {-45, -50}, {100, 100}},
        {{0.25f, 0}, {0.75f, 1}, {0.5f, 0.5f}, {5, 0}, {0, 0}, {600, 100}, {-145, -50}, {300, 100}},
    };
    RectTransform& parent = Parent({400, 300});
    RectTransform& child = MakeRect(parent.Owner(), "Child", {0, 0}, {1, 1});
    for (const AnchorCase& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.anchorMin.x << "," << c.anchorMin.y << " parent " << c.parentSize.x);
        // Parent and child are reused for all rows, so each property has to be set again here; one
        // left out would carry over from the row before.
        parent.SetSizeDelta(c.parentSize);
        child.SetAnchorMin(c.anchorMin);
        child.SetAnchorMax(c.anchorMax);
        child.SetPivot(c.pivot);
        child.SetAnchoredPosition(c.anchoredPosition);
        child.SetSizeDelta(c.sizeDelta);
        ui->ForceUpdateCanvases();
        EXPECT_NEAR(Corner(child).x, c.corner.x, 1e-3f);
        EXPECT_NEAR(Corner(child).y, c.corner.y, 1e-3f);
        EXPECT_NEAR(child.Size().x, c.size.x, 1e-3f);
        EXPECT_NEAR(child.Size().y, c.size.y, 1e-3f);
    }
}

// Goes the opposite way to the anchor table: offsets are written and sizes read, then the
// transform is written directly and layout has to accept it.
TEST_F(LayoutTest, OffsetsAndMovedTransformsFeedBackIntoTheAnchoredPosition) {
    RectTransform& parent = Parent({400, 300});
    RectTransform& child = MakeRect(parent.Owner(), "Child", {0, 0}, {100, 100});
    child.SetAnchorMin({0, 0});
    child.SetAnchorMax({1, 1});
    child.SetOffsetMin({10, 20});
    child.SetOffsetMax({-30, -40});
    ui->ForceUpdateCanvases();
    // The offsets are distances from the parent's edges: 400 - 10 - 30 = 360 wide and 300 - 20 -
    // 40 = 240 high, with the corner at (-200 + 10, -150 + 20).
    EXPECT_EQ(child.Size(), glm::vec2(360, 240));
    EXPECT_EQ(Corner(child), glm::vec2(-190, -130));
    EXPECT_EQ(child.OffsetMin(), glm::vec2(10, 20));
    EXPECT_EQ(child.OffsetMax(), glm::vec2(-30, -40));

    // A tween or script that moves the transform is not undone by the next layout.
    child.GetTransform().SetLocalPosition({25, 0, 0});
    ui->ForceUpdateCanvases();
    EXPECT_EQ(Pos(child), glm::vec2(25, 0));
    parent.SetSizeDelta({200, 300});  // the move is kept relative to the anchors
    ui->ForceUpdateCanvases();
    // The anchors span the whole parent, so their middle stays at 0 when the width halves, and the
    // pivot stays 25 to the right of it. The width still follows the parent: 200 - 40 = 160.
    EXPECT_EQ(Pos(child).x, 25.0f);
    EXPECT_EQ(child.Size().x, 160.0f);
}

// Expected values are distances from the parent's top-left corner, growing right and down, so
// horizontal and vertical rows read the same way.
struct LineCase {
    const char* name;
    bool vertical;
    RectOffset padding;
    float spacing;
    TextAnchor alignment;
    bool expand;
    std::vector<float> start;  // expected offsets of the children from the top-left, along the line
    std::vector<float> size;   // and their sizes
    float across;              // the first child's offset across the line
};

TEST_F(LayoutTest, LineGroupsApplyPaddingSpacingAlignmentAndExpansion) {
    // Children want 50 and 100 along the line, 20 across; the parent is 300 x 200.
    const std::vector<LineCase> cases = {
        {"packed left", false, {10, 10, 5, 5}, 5, TextAnchor::UpperLeft, false, {10, 65}, {50, 100}, 5},
        {"centred",
         false,
         {10, 10, 5, 5},
         5,
         TextAnchor::MiddleCenter,
         false,
         {72.5f, 127.5f},
         {50, 100},
         90},
        {"right", false, {0, 0, 0, 0}, 0, TextAnchor::LowerRight, false, {150, 200}, {50, 100}, 180},
        // 300 - 20 padding - 5 spacing - 150 preferred = 125 spare, shared equally
        {"expanded",
         false,
         {10, 10, 5, 5},
         5,
         TextAnchor::UpperLeft,
         true,
         {10, 127.5f},
         {112.5f, 162.5f},
         5},
        {"vertical", true, {4, 4, 8, 8}, 2, TextAnchor::UpperLeft, false, {8, 60}, {50, 100}, 4},
    };
    RectTransform& parent = Parent({300, 200});
    RectTransform& a = Sized(parent.Owner(), "A", 50, 20);
    RectTransform& b = Sized(parent.Owner(), "B", 100, 20);
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Turns the wanted sizes by a quarter so that 50 and 100 lie along the vertical line. They
        // are not turned back, so vertical rows must come after the horizontal ones in the table.
        if (c.vertical) {
            a.Owner().GetComponent<LayoutElement>()->preferredHeight = 50;
            a.Owner().GetComponent<LayoutElement>()->preferredWidth = 20;
            b.Owner().GetComponent<LayoutElement>()->preferredHeight = 100;
            b.Owner().GetComponent<LayoutElement>()->preferredWidth = 20;
        }
        HorizontalOrVerticalLayoutGroup* g;
        if (c.vertical)
            g = &parent.Owner().AddComponent<VerticalLayoutGroup>();
        else
            g = &parent.Owner().AddComponent<HorizontalLayoutGroup>();
        g->padding = c.padding;
        g->spacing = c.spacing;
        g->childAlignment = c.alignment;
        // Expansion is switched on along the line only; across it the children keep their
        // preferred 20, which the expected across offsets rely on.
        g->childForceExpandWidth = c.vertical ? false : c.expand;
        g->childForceExpandHeight = c.vertical ? c.expand : false;
        ui->ForceUpdateCanvases();
        // Index of the line's axis in a glm vector, 0 for x and 1 for y; 1 - along is the other
        // axis.
        const int along = c.vertical ? 1 : 0;
        const glm::vec2 topLeft(-150, 100);
        // y points up in the parent's space, so the vertical offset is taken from the parent's top
        // down to the child's top edge. A child 50 high with its corner at y 42 has its top at 92,
        // which gives 100 - 92 = 8.
        auto offset = [&](const RectTransform& r, int axis) {
            const glm::vec2 corner = Corner(r);
            return axis == 0 ? corner.x - topLeft.x : topLeft.y - (corner.y + r.Size().y);
        };
        EXPECT_NEAR(offset(a, along), c.start[0], 1e-3f);
        EXPECT_NEAR(offset(b, along), c.start[1], 1e-3f);
        EXPECT_NEAR(a.Size()[along], c.size[0], 1e-3f);
        EXPECT_NEAR(b.Size()[along], c.size[1], 1e-3f);
        EXPECT_NEAR(offset(a, 1 - along), c.across, 1e-3f);
        // The group must be gone before the next case adds its own to the same parent, or two
        // groups would arrange the same children.
        world.Destroy(*g);
        world.Step(0.0f);
    }
}

// Hidden and Free stand between A and B on purpose: if either still took a place, B would be
// pushed 50 to the right.
TEST_F(LayoutTest, IgnoredAndInactiveChildrenAreLeftOutOfGroups) {
    RectTransform& parent = Parent({300, 100});
    auto& g = parent.Owner().AddComponent<HorizontalLayoutGroup>();
    g.childForceExpandWidth = false;
    RectTransform& a = Sized(parent.Owner(), "A", 50, 20);
    RectTransform& hidden = Sized(parent.Owner(), "Hidden", 50, 20);
    RectTransform& free = Sized(parent.Owner(), "Free", 50, 20);
    RectTransform& b = Sized(parent.Owner(), "B", 50, 20);
    hidden.Owner().SetActive(false);
    free.Owner().GetComponent<LayoutElement>()->ignoreLayout = true;
    // Free keeps the position set by hand, as the group must not move a child that ignores layout.
    free.SetAnchoredPosition({77, 0});
    ui->ForceUpdateCanvases();
    EXPECT_EQ(Corner(a).x, -150.0f);
    EXPECT_EQ(Corner(b).x, -100.0f);
    EXPECT_EQ(Pos(free).x, 77.0f);
}

TEST_F(LayoutTest, GridsWrapToTheColumnsThatFit) {
    struct Case {
        float width;
        int count;
        int columns;
        glm::vec2 lastCell;  // offset of the last cell from the top-left (after padding)
    };
    // Columns are the whole cells that fit between the paddings, but at least one. A width of 330
    // leaves 310, enough for two cells and a gap (210) but not three (320). Widths 560 and 450 fit
    // exactly, 540 and 430, so rounding must not cost a column; 100 is too narrow for one cell and
    // still gets one.
    const std::vector<Case> cases = {
        {330, 5, 2, {0, 220}}, {560, 5, 5, {440, 0}}, {100, 3, 1, {0, 220}}, {450, 7, 4, {220, 110}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        RectTransform& parent = Parent({c.width, 400});
        auto& grid = parent.Owner().AddComponent<GridLayoutGroup>();
        grid.cellSize = {100, 100};
        grid.spacing = {10, 10};
        grid.padding = {10, 10, 10, 10};
        RectTransform* last = nullptr;
        // Cells start at 1 x 1, so the 100 x 100 checked below can only come from the grid.
        for (int i = 0; i < c.count; ++i) last = &MakeRect(parent.Owner(), "Cell", {0, 0}, {1, 1});
        ui->ForceUpdateCanvases();
        EXPECT_EQ(grid.ColumnCount(), c.columns);
        const glm::vec2 corner = Corner(*last);
        EXPECT_NEAR(corner.x - (-c.width / 2 + 10), c.lastCell.x, 1e-3f);
        EXPECT_NEAR((200 - 10) - (corner.y + 100), c.lastCell.y, 1e-3f);
        EXPECT_EQ(last->Size(), glm::vec2(100, 100));
        // Division rounded up: 5 cells in 2 columns give (5 + 1) / 2 = 3 rows. The last row has no
        // gap after it, hence the -10 below: 20 + 330 - 10 = 340.
        const int rows = (c.count + c.columns - 1) / c.columns;
        EXPECT_NEAR(LayoutRebuilder::PreferredSize(parent, 1), 20 + rows * 110 - 10, 1e-3f);
        world.Destroy(parent.Owner());
        world.Step(0.0f);
    }
}

TEST_F(LayoutTest, AContentSizeFitterGrowsWithItsChildren) {
    RectTransform& list = Parent({200, 10});
    // Both anchors lie on the canvas's top edge and the pivot is on the list's top edge, so added
    // height extends downwards.
    list.SetAnchorMin({0, 1});
    list.SetAnchorMax({1, 1});
    list.SetPivot({0.5f, 1});
    auto& group = list.Owner().AddComponent<VerticalLayoutGroup>();
    group.padding = {0, 0, 6, 6};
    group.spacing = 4;
    group.childForceExpandHeight = false;
    auto& fitter = list.Owner().AddComponent<ContentSizeFitter>();
    fitter.verticalFit = FitMode::PreferredSize;
    // Rows are added to a list that has already been laid out, so each pass must notice the new
    // child. With four rows the height is 12 + 120 + 12 = 144.
    for (int n = 1; n <= 4; ++n) {
        Sized(list.Owner(), "Row", 10, 30);
        ui->ForceUpdateCanvases();
        EXPECT_NEAR(list.Size().y, 12 + 30 * n + 4 * (n - 1), 1e-3f) << n << " rows";
        // The top edge stays put at the top of the canvas.
        EXPECT_NEAR(Pos(list).y, 300.0f, 1e-3f);
    }
}

// Both children prefer a width of 0, so all 600 is spare and is split by weight, 1 to 5: 100 and
// 500.
TEST_F(LayoutTest, FlexibleWidthsShareTheSpareSpace) {
    RectTransform& row = Parent({600, 100});
    auto& g = row.Owner().AddComponent<HorizontalLayoutGroup>();
    g.childForceExpandWidth = false;
    RectTransform& picture = Sized(row.Owner(), "Picture", 0, 65);
    picture.Owner().GetComponent<LayoutElement>()->flexibleWidth = 1;
    RectTransform& label = Sized(row.Owner(), "Label", 0, 65);
    label.Owner().GetComponent<LayoutElement>()->flexibleWidth = 5;
    ui->ForceUpdateCanvases();
    EXPECT_NEAR(picture.Size().x, 100.0f, 1e-3f);
    EXPECT_NEAR(label.Size().x, 500.0f, 1e-3f);
}

TEST_F(LayoutTest, AnEnvelopingAspectFitterCoversItsParent) {
    struct Case {
        glm::vec2 parent, expected;
    };
    // The ratio is 2 in both cases. For 400 x 300, matching the width would give a height of only
    // 200, so the height is matched and the width becomes 600. For 800 x 200, matching the height
    // would give a width of only 400, so the width is matched and the height becomes 400.
    for (const Case& c : {Case{{400, 300}, {600, 300}}, Case{{800, 200}, {800, 400}}}) {
        RectTransform& parent = Parent(c.parent);
        RectTransform& background = MakeRect(parent.Owner(), "Background", {0, 0}, {10, 10});
        auto& fitter = background.Owner().AddComponent<AspectRatioFitter>();
        fitter.aspectMode = AspectMode::EnvelopeParent;
        fitter.aspectRatio = 2.0f;
        ui->ForceUpdateCanvases();
        EXPECT_NEAR(background.Size().x, c.expected.x, 1e-3f);
        EXPECT_NEAR(background.Size().y, c.expected.y, 1e-3f);
        world.Destroy(parent.Owner());
        world.Step(0.0f);
    }
}

TEST_F(LayoutTest, TheScalerKeepsTheReferenceLayoutOnAnyScreen) {
    auto& scaler = canvas.Owner().AddComponent<CanvasScaler>();
    scaler.uiScaleMode = ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = {400, 300};
    scaler.matchWidthOrHeight = 0.5f;
    ui->ForceUpdateCanvases();
    // The width and the height of the screen are each twice the reference, so the blend of the two
    // ratios is 2 whatever the match value.
    EXPECT_NEAR(canvas.ScaleFactor(), 2.0f, 1e-4f);
    EXPECT_NEAR(RectTransform::Of(canvas.Owner())->Size().x, 400.0f, 1e-3f);
    // Half-way in log space between the width ratio 4 and the height ratio 1.
    EXPECT_NEAR(scaler.ScaleFor({1600, 300}), 2.0f, 1e-4f);
    // At 0 the height no longer counts, leaving 1600 / 400 = 4. ScaleFor takes the screen size as
    // an argument, so other screens can be tried without resizing the canvas.
    scaler.matchWidthOrHeight = 0.0f;
    EXPECT_NEAR(scaler.ScaleFor({1600, 300}), 4.0f, 1e-4f);
}

}  // namespace
}  // namespace engine::testing
