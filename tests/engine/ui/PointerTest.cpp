/*
 * Drives the interface with scripted touches and checks which element receives them. Tests lay out
 * their elements in coordinates measured from the canvas centre, run a frame so that layout is in
 * place, then tap or drag and compare the recorded clicks, values or tints. Button clicks are
 * collected by name in one list, so its contents show the order of the hits as well as any that
 * should not have happened. Scripted drags are only queued, and the frames run after them play
 * them out.
 */
#include "UiFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutFitters.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"

#include <string>
#include <vector>

namespace engine::testing {
namespace {

class PointerTest : public UiFixture {
protected:
    // The image is what the pointer hits, and the button sits on the same object. The name is
    // copied into the listener because callers may pass a temporary string, as the list test does;
    // clicks is held by reference and must outlive the button.
    Button& MakeButton(GameObject& parent, const char* name, glm::vec2 position, glm::vec2 size,
                       std::vector<std::string>& clicks) {
        Image& image = MakeImage(parent, name, position, size);
        Button& b = image.Owner().AddComponent<Button>();
        b.onClick.AddListener([&clicks, label = std::string(name)] { clicks.push_back(label); });
        return b;
    }
    // A fixture member, so it starts empty for each test and remains valid throughout the test
    // body.
    std::vector<std::string> clicks;
};

TEST_F(PointerTest, APointerGoesToTheTopMostElementAcrossCanvases) {
    Canvas& low = MakeCanvas("Low", 0);
    Canvas& high = MakeCanvas("High", 5);
    MakeButton(high.Owner(), "Front", {0, 0}, {100, 100}, clicks);
    MakeButton(low.Owner(), "Back", {0, 0}, {300, 300}, clicks);
    MakeButton(low.Owner(), "BackSibling", {120, 0}, {60, 60}, clicks);  // later sibling: drawn over Back
    Frame();
    // Front covers 50 units either way and Back 150. The first tap lies on both, the second on
    // Back alone, the third on Back and its later sibling, and the last on nothing, so four taps
    // give three clicks.
    Tap(Screen({10, 10}));
    Tap(Screen({-120, 0}));
    Tap(Screen({130, 0}));
    Tap(Screen({350, 0}));
    EXPECT_EQ(clicks, (std::vector<std::string>{"Front", "Back", "BackSibling"}));
    EXPECT_TRUE(ui->IsPointerOverUi(Screen({10, 10})));
    EXPECT_FALSE(ui->IsPointerOverUi(Screen({350, 0})));

    // Sort order decides, not creation: lift the low canvas over the high one.
    low.SetSortingOrder(10);
    Tap(Screen({10, 10}));
    EXPECT_EQ(clicks.back(), "Back");
}

TEST_F(PointerTest, CanvasGroupsThatDoNotBlockLetThePointerThrough) {
    Canvas& low = MakeCanvas("Low", 0);
    Canvas& high = MakeCanvas("High", 1);
    MakeButton(low.Owner(), "Back", {0, 0}, {300, 300}, clicks);
    Button& front = MakeButton(high.Owner(), "Front", {0, 0}, {100, 100}, clicks);
    auto& group = high.Owner().AddComponent<CanvasGroup>();
    // The group sits on the canvas object, so it also applies to the button below it.
    group.blocksRaycasts = false;
    Frame();
    Tap(Screen({0, 0}));
    EXPECT_EQ(clicks, std::vector<std::string>{"Back"});

    // A group below that ignores its parents blocks again; a non-interactable one takes the
    // pointer without clicking.
    auto& own = front.Owner().AddComponent<CanvasGroup>();
    // Cuts the button off from the canvas's group, so that group's blocksRaycasts no longer lets
    // the pointer through.
    own.ignoreParentGroups = true;
    own.interactable = false;
    Tap(Screen({0, 0}));
    // The count is still 1: Front took the tap without clicking, and Back did not get it either.
    EXPECT_EQ(clicks.size(), 1u);
    EXPECT_FALSE(front.IsInteractable());
    own.interactable = true;
    Tap(Screen({0, 0}));
    EXPECT_EQ(clicks.back(), "Front");
}

TEST_F(PointerTest, MasksClipWhatPointersHit) {
    Canvas& canvas = MakeCanvas("Canvas");
    Image& view = MakeImage(canvas.Owner(), "View", {0, 0}, {100, 100});
    view.Owner().AddComponent<Mask>().showMaskGraphic = false;
    // The button spans y 20 to 100 and the mask ends at 50, so 40 is inside both while 90 is on
    // the button alone.
    MakeButton(view.Owner(), "Inside", {0, 60}, {80, 80}, clicks);
    Frame();
    Tap(Screen({0, 40}));  // the part inside the mask
    Tap(Screen({0, 90}));  // the part outside it
    EXPECT_EQ(clicks, std::vector<std::string>{"Inside"});
}

TEST_F(PointerTest, ADragThatScrollsAListDoesNotClickTheButtonUnderIt) {
    Canvas& canvas = MakeCanvas("Canvas");
    Image& viewImage = MakeImage(canvas.Owner(), "View", {0, 0}, {200, 200});
    viewImage.Owner().AddComponent<Mask>();
    auto& scroll = viewImage.Owner().AddComponent<ScrollRect>();
    // Clamping and no inertia make the list stop where the finger leaves it, so its position can
    // be checked exactly.
    scroll.movementType = MovementType::Clamped;
    scroll.inertia = false;
    RectTransform& list = MakeRect(viewImage.Owner(), "List", {0, 0}, {0, 0});
    list.SetAnchorMin({0, 1});
    list.SetAnchorMax({1, 1});
    list.SetPivot({0.5f, 1});
    auto& group = list.Owner().AddComponent<VerticalLayoutGroup>();
    group.childForceExpandHeight = false;
    list.Owner().AddComponent<ContentSizeFitter>().verticalFit = FitMode::PreferredSize;
    scroll.content = &list;
    for (int i = 0; i < 10; ++i) {
        // The size of zero does not matter, as the group and the LayoutElement set it during
        // layout.
        Button& b = MakeButton(list.Owner(), ("Item" + std::to_string(i)).c_str(), {0, 0}, {0, 0}, clicks);
        b.Owner().AddComponent<LayoutElement>().preferredHeight = 50;
    }
    Frame();
    EXPECT_NEAR(list.Size().y, 500.0f, 1e-3f);
    script->Drag(1, Screen({0, -50}), Screen({0, 50}), 5);
    Frame(8);
    // The list moves with the finger, so the same button is under it at press and release. Only
    // the drag itself can keep this from being a click.
    EXPECT_TRUE(clicks.empty());
    EXPECT_NEAR(list.AnchoredPosition().y, 100.0f, 1e-3f);
    // Clamped: dragging far past the end stops at the last item.
    script->Drag(1, Screen({0, -90}), Screen({0, 90}), 3);
    // The two drags ask for 180 each on top of the 100 already scrolled. The limit is 500 - 200 =
    // 300, which is also where the normalised position reaches 0.
    script->Drag(2, Screen({0, -90}), Screen({0, 90}), 3, 5);
    Frame(12);
    EXPECT_NEAR(list.AnchoredPosition().y, 300.0f, 1e-3f);
    EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 0.0f, 1e-3f);
    Tap(Screen({0, -75}));  // the bottom item is now in view at the bottom
    EXPECT_EQ(clicks, std::vector<std::string>{"Item9"});
}

TEST_F(PointerTest, SlidersFollowThePointerAndButtonsTintByState) {
    Canvas& canvas = MakeCanvas("Canvas");
    Image& track = MakeImage(canvas.Owner(), "Slider", {0, 0}, {200, 20});
    Slider& slider = track.Owner().AddComponent<Slider>();
    slider.minValue = 0;
    slider.maxValue = 10;
    slider.wholeNumbers = true;
    std::vector<float> seen;
    slider.onValueChanged.AddListener([&](float v) { seen.push_back(v); });
    Frame();
    // The track is 200 wide for a range of 10, so 20 units make one step of the value. The drag
    // passes -50, 0 and 50, and halves round up: 2.5 to 3 and 7.5 to 8.
    script->Drag(1, Screen({-100, 0}), Screen({50, 0}), 3);
    Frame(6);
    // Landing on 0 changes nothing; then 2.5, 5 and 7.5 rounded to whole numbers.
    EXPECT_EQ(seen, (std::vector<float>{3, 5, 8}));
    EXPECT_EQ(slider.Value(), 8.0f);

    Button& button = MakeButton(canvas.Owner(), "Tinted", {0, 100}, {50, 50}, clicks);
    ColorBlock colors;
    colors.pressedColor = {0.5f, 0.5f, 0.5f, 1};
    // With no fade the tint changes at once and can be compared exactly.
    colors.fadeDuration = 0;
    button.SetColors(colors);
    script->TouchDown(1, Screen({0, 100}));
    Frame(2);
    EXPECT_EQ(button.TargetGraphic()->Tint(), colors.pressedColor);
    script->TouchUp(1, Screen({0, 100}));
    Frame(2);
    EXPECT_EQ(button.TargetGraphic()->Tint(), colors.selectedColor);  // until something else is pressed
    // This spot is clear of both the button and the slider, so the press takes the selection away.
    Tap(Screen({300, 250}));
    EXPECT_EQ(button.TargetGraphic()->Tint(), colors.normalColor);
    button.SetInteractable(false);
    Frame();
    EXPECT_EQ(button.TargetGraphic()->Tint(), colors.disabledColor);
}

}  // namespace
}  // namespace engine::testing
