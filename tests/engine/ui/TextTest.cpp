/*
 * Checks text layout at two levels: a TextLayout driven directly with the default font, and a Text
 * component inside a canvas. In the layout tests Parse comes first, because measuring, fitting and
 * arranging work on the characters it leaves in the shared layout, and the lines and glyphs are
 * then read back from that same object. Expected sizes are largely built from the font's own line
 * height and advances rather than from fixed numbers. The component test updates the canvases
 * before it refreshes the text and reads the size it chose.
 */
#include "UiFixture.h"

#include "engine/log/Log.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"

#include <filesystem>

namespace engine::testing {
namespace {

class TextLayoutTest : public ::testing::Test {
protected:
    // Members are initialised in declaration order, so fonts must stay declared above font. The
    // path is relative, so the tests need a working directory that holds assets.
    TextLayoutTest() : fonts(std::filesystem::path("assets") / "Fonts"), font(fonts.Default()) {}
    // A fatal failure here skips the test body, which would otherwise dereference a null font.
    void SetUp() override { ASSERT_NE(font, nullptr) << "assets/Fonts/DejaVuSans.ttf is missing"; }

    // Parses afresh on every call and leaves the result in layout, so a test can look at Lines()
    // right after measuring. The default width of 0 sets no wrapping limit.
    glm::vec2 Measure(std::string_view text, float size, float width = 0.0f, TextSettings s = {}) {
        layout.Parse(text, s);
        return layout.Measure(*font, size, width);
    }

    FontLibrary fonts;
    std::shared_ptr<Font> font;
    TextLayout layout;
};

TEST_F(TextLayoutTest, MeasuresScaleWithSizeAndWrapAtTheWidth) {
    const glm::vec2 small = Measure("Hello world", 20);
    const glm::vec2 large = Measure("Hello world", 40);
    EXPECT_GT(small.x, 80.0f);
    EXPECT_NEAR(large.x, small.x * 2.0f, 1e-3f);
    EXPECT_NEAR(small.y, font->LineHeight(20), 1e-3f);
    EXPECT_EQ(layout.Lines().size(), 1u);

    // Three quarters of the one-line width cannot hold both words, so the text breaks at the
    // space.
    const glm::vec2 wrapped = Measure("Hello world", 20, small.x * 0.75f);
    EXPECT_EQ(layout.Lines().size(), 2u);
    EXPECT_LT(wrapped.x, small.x * 0.75f);
    EXPECT_NEAR(wrapped.y, font->LineHeight(20) * 2.0f, 1e-3f);

    TextSettings spaced;
    // Line spacing counts in hundredths of the font size: 50 at size 20 adds 20 * 50 / 100 = 10,
    // once, for the single gap between two lines.
    spaced.lineSpacing = 50;
    EXPECT_NEAR(Measure("a\nb", 20, 0, spaced).y, font->LineHeight(20) * 2.0f + 10.0f, 1e-3f);
}

TEST_F(TextLayoutTest, RichTextTagsStyleCharactersAndUnknownTagsStayText) {
    TextSettings s;
    // The half alpha shows that a six-digit colour tag replaces red, green and blue but keeps the
    // alpha of the settings.
    s.color = {1, 1, 1, 0.5f};
    layout.Parse("a<b>b</b><color=#FF0000>c</color><size=40>d</size><i>e</i><blink>", s);
    const auto& chars = layout.Chars();
    // The letters a to e, plus the seven characters of the unknown tag.
    ASSERT_EQ(chars.size(), 5u + 7u);
    EXPECT_FALSE(chars[0].bold);
    EXPECT_TRUE(chars[1].bold);
    EXPECT_EQ(chars[2].color, glm::vec4(1, 0, 0, 0.5f));
    EXPECT_EQ(chars[3].absoluteSize, 40.0f);
    EXPECT_TRUE(chars[4].italic);
    EXPECT_EQ(chars[5].code, U'<');

    s.richText = false;
    layout.Parse("<b>x</b>", s);
    EXPECT_EQ(layout.Chars().size(), 8u);
}

TEST_F(TextLayoutTest, AutoSizePicksTheLargestSizeThatFits) {
    struct Case {
        const char* text;
        glm::vec2 area;
    };
    for (const Case c : {Case{"Select Item", {300, 60}}, Case{"No Ammo! and a much longer line", {200, 120}},
                         Case{"W", {40, 200}}}) {
        SCOPED_TRACE(c.text);
        layout.Parse(c.text, {});
        const float size = layout.LargestFittingSize(*font, 10, 72, c.area);
        EXPECT_GT(size, 10.0f);
        EXPECT_TRUE(layout.Fits(*font, size, c.area));
        // At 72 the search has hit its upper bound, so a larger size might still fit and says
        // nothing.
        if (size < 72.0f) {
            EXPECT_FALSE(layout.Fits(*font, size + 1.0f, c.area));
        }
    }
    layout.Parse("Unbreakable", {});
    EXPECT_EQ(layout.LargestFittingSize(*font, 15, 72, {10, 10}), 15.0f);  // nothing fits: the minimum
}

TEST_F(TextLayoutTest, AlignmentPlacesLinesInTheArea) {
    TextSettings s;
    s.alignment = TextAnchor::MiddleRight;
    layout.Parse("ab", s);
    layout.Arrange(*font, 20, {0, 0, 200, 100});
    ASSERT_EQ(layout.Glyphs().size(), 2u);
    // With right alignment the first pen position is the area's right edge less both advances.
    const float width = font->Advance('a', 20, false) + font->Advance('b', 20, false);
    EXPECT_NEAR(layout.Glyphs()[0].pen.x, 200 - width, 1e-3f);
    // The line box is centred: its baseline lies a little under the middle.
    EXPECT_LT(layout.Glyphs()[0].pen.y, 50.0f);
    // Y grows upwards, so the baseline has a smaller y than the middle but stays within the lower
    // half of the line box.
    EXPECT_GT(layout.Glyphs()[0].pen.y, 50.0f - font->LineHeight(20) / 2);
}

TEST_F(TextLayoutTest, UnknownFontNamesFallBackToTheDefault) {
    LogCapture log;
    EXPECT_EQ(fonts.Get("UnshippedFont"), font);
    EXPECT_TRUE(log.Contains("UI: font UnshippedFont not found; using DejaVuSans"));
    EXPECT_EQ(fonts.Get("../Fonts/DejaVuSans"), font);  // no paths out of the folder
    EXPECT_TRUE(font->HasBoldFace());
}

class TextComponentTest : public UiFixture {};

TEST_F(TextComponentTest, ATextSizesItsElementInALayoutAndAutoSizesInItsRect) {
    Canvas& canvas = MakeCanvas("Canvas");
    RectTransform& r = MakeRect(canvas.Owner(), "Label", {0, 0}, {300, 80});
    Text& text = r.Owner().AddComponent<Text>();
    text.SetText("Select Item");
    text.SetAutoSizing(true);
    text.SetFontSizeMin(15);
    text.SetFontSizeMax(200);
    text.SetMargin({0, 0, 50, 0});
    ui->ForceUpdateCanvases();
    text.Refresh();
    const float size = text.ComputedFontSize();
    EXPECT_GT(size, 15.0f);
    EXPECT_LT(size, 200.0f);
    // The margin narrows the area: without it the text grows.
    text.SetMargin({0, 0, 0, 0});
    text.Refresh();
    // Equality is allowed because the height of 80 may be what limits the size, and then the extra
    // width changes nothing.
    EXPECT_GE(text.ComputedFontSize(), size);
    EXPECT_GT(LayoutRebuilder::PreferredSize(r, 0), 0.0f);
    EXPECT_FALSE(text.Layout().Glyphs().empty());
}

}  // namespace
}  // namespace engine::testing
