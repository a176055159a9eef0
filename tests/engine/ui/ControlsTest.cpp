/*
 * Drives interface controls with scripted touches, keys and text, and checks the values, events
 * and looks that come out. Tests build a control under the fixture's canvas, queue input on
 * `script` for coming frames, and run those frames with Frame or Tap. Positions go through Screen,
 * so a touch can be given in the same canvas coordinates as the control it aims at. The later
 * tests set component fields by name from JSON, and build a whole slider that way before dragging
 * it.
 */
#include "UiFixture.h"

#include "engine/log/Log.h"
#include "engine/scene/ObjectDesc.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/OnScreenControls.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiToolkitComponents.h"
#include "engine/ui/UiTweens.h"

#include <string>
#include <vector>

namespace engine::testing {
namespace {

class ControlsTest : public UiFixture {
protected:
    // The canvas is held by reference, so it is made in the initializer list; a new fixture, and
    // so a new canvas, is built for each test.
    ControlsTest() : canvas(MakeCanvas("Canvas")) {}

    // Builds a 200 by 200 touch area with a knob inside it. The stick measures a drag against half
    // the area's width, so 100 units from the centre is full deflection.
    OnScreenJoystick& MakeJoystick() {
        Image& area = MakeImage(canvas.Owner(), "Movement", {-250, -150}, {200, 200});
        auto& stick = area.Owner().AddComponent<OnScreenJoystick>();
        Image& knob = MakeImage(area.Owner(), "Handle", {0, 0}, {60, 60});
        // The knob lies over the middle of the area and would otherwise catch the touches meant
        // for the stick.
        knob.raycastTarget = false;
        stick.handle = RectTransform::Of(knob.Owner());
        return stick;
    }

    Canvas& canvas;
};

TEST_F(ControlsTest, TheJoystickFollowsAScriptedDragAndCentresOnRelease) {
    OnScreenJoystick& stick = MakeJoystick();
    Frame();
    // The stick is looked up by the name of its object, after a frame has run.
    ASSERT_EQ(ui->Joystick("Movement"), &stick);
    const glm::vec2 centre = Screen({-250, -150});
    struct Step {
        glm::vec2 to;
        glm::vec2 axes;
    };
    // The last number of a scripted event is how many frames ahead it happens, so the four events
    // fall on four frames in turn. Against a reach of 100 units, 50 to the right reads as 0.5 and
    // 100 down as -1.
    script->TouchDown(3, centre + glm::vec2(50, 0));
    script->TouchMove(3, centre + glm::vec2(0, -100), 1);
    script->TouchMove(3, centre + glm::vec2(300, 0), 2);  // past the rim: held to length 1
    script->TouchUp(3, centre + glm::vec2(300, 0), 3);
    const std::vector<glm::vec2> expected = {{0.5f, 0}, {0, -1}, {1, 0}, {0, 0}};
    for (const glm::vec2& axes : expected) {
        Frame();
        EXPECT_NEAR(stick.Horizontal(), axes.x, 1e-4f);
        EXPECT_NEAR(stick.Vertical(), axes.y, 1e-4f);
    }
    // Letting go resets the knob as well as the axes.
    EXPECT_EQ(stick.handle->AnchoredPosition(), glm::vec2(0.0f));

    // A touch that starts outside the area does not take the stick.
    script->Drag(4, Screen({300, 0}), Screen({-250, -150}), 3);
    Frame(5);
    EXPECT_EQ(stick.Direction(), glm::vec2(0.0f));
}

TEST_F(ControlsTest, TheJoystickReadsTheKeyboardAxesWhileNoFingerHoldsIt) {
    OnScreenJoystick& stick = MakeJoystick();
    script->KeyDown(KeyCode::D);
    script->KeyDown(KeyCode::W);
    Frame();
    // Two keys held together would give (1, 1), which has length 1.41. It is scaled to length 1,
    // leaving sqrt(0.5) on each axis.
    EXPECT_NEAR(stick.Horizontal(), std::sqrt(0.5f), 1e-4f);
    EXPECT_NEAR(stick.Vertical(), std::sqrt(0.5f), 1e-4f);
    // Both keys are still down and the touch is on the exact centre, so any reading but zero would
    // come from the keys.
    script->TouchDown(1, Screen({-250, -150}));
    Frame();
    EXPECT_EQ(stick.Direction(), glm::vec2(0.0f));  // the finger wins
}

TEST_F(ControlsTest, RadialMenusAreFoundByNameAndCallBackByKeyOrIndex) {
    Image& wheelImage = MakeImage(canvas.Owner(), "InventoryWheel", {0, 0}, {400, 400});
    RadialMenu& wheel = wheelImage.Owner().AddComponent<RadialMenu>();
    int disabled = 0;
    wheel.onDisabled.AddListener([&] { ++disabled; });
    std::vector<std::string> keys;
    std::vector<int> indices;
    // The second button has index 1 but key "2", so the calls recorded below show that keys are
    // passed on as given and not made from positions.
    for (const char* key : {"0", "2"}) {
        auto info = std::make_shared<RadialButtonInfo>();
        info->key = key;
        wheel.AddButton(info, [&](const std::string& k) { keys.push_back(k); });
        // The menu shares the info object with the caller instead of keeping the text it had when
        // added, so a later change reaches the label.
        info->text = std::string("slot ") + key;  // set after adding: still shown
    }
    auto extra = std::make_shared<RadialButtonInfo>();
    // Returns the new button's index, which is also what its callback gets. This one has no key.
    EXPECT_EQ(wheel.RegisterButton(extra, [&](int i) { indices.push_back(i); }), 2);
    ASSERT_EQ(wheel.Buttons().size(), 3u);
    // Three buttons stand 120 degrees apart, going clockwise from the top: 90, then -30 (330),
    // then -150 (210). Adding a button moves those already there, so the angles are read after the
    // last one.
    EXPECT_FLOAT_EQ(wheel.Buttons()[0].angle, 90.0f);
    EXPECT_FLOAT_EQ(wheel.Buttons()[1].angle, 330.0f);
    EXPECT_FLOAT_EQ(wheel.Buttons()[2].angle, 210.0f);
    Frame();
    EXPECT_EQ(wheel.Buttons()[1].label->GetText(), "slot 2");

    const float r = wheel.radius;
    Tap(Screen({0, r}));
    // Angles turn into positions by cosine and sine at the menu's radius, with y pointing up.
    Tap(Screen({r * std::cos(glm::radians(330.0f)), r * std::sin(glm::radians(330.0f))}));
    Tap(Screen({r * std::cos(glm::radians(210.0f)), r * std::sin(glm::radians(210.0f))}));
    EXPECT_EQ(keys, (std::vector<std::string>{"0", "2"}));
    EXPECT_EQ(indices, std::vector<int>{2});

    // Closing the menu through the UI lookup fires onDisabled, just as the tap on its middle does
    // further down.
    EXPECT_TRUE(ui->DisableRadialMenu("InventoryWheel"));
    EXPECT_EQ(disabled, 1);
    EXPECT_FALSE(wheel.IsEnabled());
    EXPECT_TRUE(ui->EnableRadialMenu("InventoryWheel"));  // found while inactive
    EXPECT_TRUE(wheel.IsEnabled());
    Frame();
    Tap(Screen({0, 0}));  // on the wheel, off its buttons: it closes
    EXPECT_EQ(disabled, 2);
    EXPECT_FALSE(ui->EnableRadialMenu("NoSuchWheel"));

    wheel.Clear();
    EXPECT_TRUE(wheel.Buttons().empty());
}

TEST_F(ControlsTest, TheFireButtonReportsPressAndReleaseWhileEnabled) {
    Image& image = MakeImage(canvas.Owner(), "Fire", {300, -200}, {100, 100});
    auto& fire = image.Owner().AddComponent<FireButton>();
    std::vector<std::string> events;
    fire.onPress.AddListener([&] { events.emplace_back("press"); });
    fire.onRelease.AddListener([&] { events.emplace_back("release"); });
    Frame();
    // Press on the first frame, release three frames later: after two frames the button is still
    // held, and the next three take in the release.
    script->TouchDown(1, Screen({300, -200}));
    script->TouchUp(1, Screen({300, -200}), 3);
    Frame(2);
    EXPECT_TRUE(fire.IsHeld());
    Frame(3);
    fire.SetEnabledControl(false);
    // The control is off, so this tap must add nothing to the two events already recorded.
    Tap(Screen({300, -200}));
    EXPECT_EQ(events, (std::vector<std::string>{"press", "release"}));
}

TEST_F(ControlsTest, WheelButtonsWearTheTemplatesPlateAndTheFireButtonDimsWhileDisabled) {
    Image& wheelImage = MakeImage(canvas.Owner(), "LoadoutWheel", {0, 0}, {400, 400});
    RadialMenu& wheel = wheelImage.Owner().AddComponent<RadialMenu>();
    Image& plate = MakeImage(wheelImage.Owner(), "Plate", {0, 0}, {0, 0}, {0.2f, 0.4f, 0.9f, 0.8f});
    plate.SetSprite(Sprite{});
    // The plate is a pattern to copy from and is not drawn itself; being switched off must not
    // stop the buttons from taking its look.
    plate.SetEnabled(false);
    wheel.buttonPlate = &plate;
    wheel.iconInset = 10.0f;
    auto info = std::make_shared<RadialButtonInfo>();
    info->icon = Sprite{};
    // A button may be registered without a callback.
    wheel.RegisterButton(info, nullptr);
    const RadialMenu::ButtonEntry& button = wheel.Buttons().at(0);
    const Image* look = button.object->GetComponent<Image>();
    EXPECT_EQ(look->Color(), plate.Color());
    EXPECT_TRUE(look->GetSprite().has_value());
    // With a plate, the button's own image shows the plate, and the icon moves to a child object
    // named "Icon".
    EXPECT_NE(button.icon.Get(), look) << "the icon lies on the plate";
    EXPECT_EQ(button.icon->Owner().Name(), "Icon");
    EXPECT_FALSE(button.icon->raycastTarget) << "a tap on the icon is the button's";
    // The icon stretches with its button, so an inset of 10 on both sides makes its size 20
    // smaller each way.
    EXPECT_EQ(RectTransform::Of(button.icon->Owner())->SizeDelta(), glm::vec2(-20.0f));

    Image& image = MakeImage(canvas.Owner(), "Fire", {300, -200}, {100, 100}, {1.0f, 0.5f, 0.2f, 0.9f});
    auto& fire = image.Owner().AddComponent<FireButton>();
    fire.SetEnabledControl(false);
    EXPECT_FLOAT_EQ(image.Color().a, 0.9f * fire.disabledAlpha);
    // Dimming multiplies the alpha, so a second call that started from the dimmed colour would
    // darken it again. Starting from the original 0.9 also lets enabling restore it exactly.
    fire.SetEnabledControl(false);
    EXPECT_FLOAT_EQ(image.Color().a, 0.9f * fire.disabledAlpha) << "not dimmed twice";
    fire.SetEnabledControl(true);
    EXPECT_FLOAT_EQ(image.Color().a, 0.9f);
}

TEST_F(ControlsTest, ABarShowsCurrentOverMaximum) {
    Image& fill = MakeImage(canvas.Owner(), "Fill", {0, 0}, {100, 10});
    fill.type = ImageType::Filled;
    auto& bar = fill.Owner().AddComponent<ValueBar>();
    bar.fill = &fill;
    bar.SetValues(3, 4);
    EXPECT_FLOAT_EQ(fill.FillAmount(), 0.75f);
    // The share is held between 0 and 1: 5 of 4 shows a full bar and -1 of 4 an empty one.
    bar.SetValues(5, 4);
    EXPECT_FLOAT_EQ(fill.FillAmount(), 1.0f);
    bar.SetValues(-1, 4);
    EXPECT_FLOAT_EQ(fill.FillAmount(), 0.0f);
    // A maximum of zero has no share to show and gives an empty bar.
    bar.SetValues(1, 0);
    EXPECT_FLOAT_EQ(fill.FillAmount(), 0.0f);
}

TEST_F(ControlsTest, DropDownsOpenAListAndTakeTheChosenOption) {
    Image& box = MakeImage(canvas.Owner(), "Zones", {0, 100}, {200, 40});
    auto& dropdown = box.Owner().AddComponent<Dropdown>();
    RectTransform& captionRect = MakeRect(box.Owner(), "Label", {0, 0}, {200, 40});
    Text& caption = captionRect.Owner().AddComponent<Text>();
    // Set before the options are added, so that adding them can fill in the caption with the first
    // one, "Desert".
    dropdown.captionText = &caption;
    dropdown.AddOptions(std::vector<std::string>{"Desert", "Forest", "Moon"});
    std::vector<int> chosen;
    // Added after the options, so the list records just what the taps choose.
    dropdown.onValueChanged.AddListener([&](int v) { chosen.push_back(v); });
    EXPECT_EQ(caption.GetText(), "Desert");
    Frame();
    Tap(Screen({0, 100}));
    ASSERT_TRUE(dropdown.IsExpanded());
    // Items hang below the box, 40 high each: the third one's middle is 100 below its top.
    Tap(Screen({0, 80 - 100}));
    // The box's lower edge is at 80, so the items span 80 to 40, 40 to 0 and 0 to -40. The tap at
    // -20 hits the third, index 2, and is reported once.
    EXPECT_EQ(chosen, std::vector<int>{2});
    EXPECT_EQ(caption.GetText(), "Moon");
    EXPECT_FALSE(dropdown.IsExpanded());
}

TEST_F(ControlsTest, InputFieldsTakeTypedKeysWhileSelected) {
    Image& box = MakeImage(canvas.Owner(), "LevelName", {0, 0}, {200, 40});
    auto& field = box.Owner().AddComponent<InputField>();
    field.contentType = ContentType::IntegerNumber;
    std::string ended;
    field.onEndEdit.AddListener([&](const std::string& t) { ended = t; });
    Frame();
    // A field takes keys after it has been selected, here by a tap.
    Tap(Screen({0, 0}));
    ASSERT_TRUE(field.IsFocused());
    // The presses are set at frames 0, 2, 4 and 6, so the eight frames below take in the last one.
    // Return ends the edit and hands the text to onEndEdit.
    script->PressKey(KeyCode::Alpha4);
    script->PressKey(KeyCode::A, 1, 2);  // not a digit: refused
    script->PressKey(KeyCode::Alpha2, 1, 4);
    script->PressKey(KeyCode::Return, 1, 6);
    Frame(8);
    EXPECT_EQ(field.GetText(), "42");
    EXPECT_EQ(ended, "42");
    // Text set from code passes the same filter as typed keys: the leading minus stays, the point
    // and the letter go.
    field.SetText("-3.5x");
    EXPECT_EQ(field.GetText(), "-35");
}

class TypedTextTest : public ControlsTest {
protected:
    // Makes a field of the given type and taps it, so that it has focus on return. The check is an
    // EXPECT because gtest's ASSERT macros return without a value and do not compile in a function
    // that returns one.
    InputField& FocusedField(ContentType type = ContentType::Standard) {
        Image& box = MakeImage(canvas.Owner(), "Name", {0, 0}, {200, 40});
        auto& field = box.Owner().AddComponent<InputField>();
        field.contentType = type;
        Frame();
        Tap(Screen({0, 0}));
        EXPECT_TRUE(field.IsFocused());
        return field;
    }
};

TEST_F(TypedTextTest, TypedTextEndsInTheFieldAsItsContentTypeAllows) {
    // Both number types refuse the minus here because it comes after digits. The integer type also
    // drops the point, so "12.5" closes up to "125".
    const std::pair<ContentType, const char*> cases[] = {
        {ContentType::Standard, "12.5-x"},
        {ContentType::DecimalNumber, "12.5"},
        {ContentType::IntegerNumber, "125"},
    };
    for (const auto& [type, expected] : cases) {
        InputField& field = FocusedField(type);
        std::vector<std::string> changes;
        field.onValueChanged.AddListener([&](const std::string& t) { changes.push_back(t); });
        script->TypeText("12.5");
        // Comes one frame later, so the filter has to judge it against the text already in the
        // field.
        script->TypeText("-x", 1);
        Frame(2);
        EXPECT_EQ(field.GetText(), expected);
        // The last change reported must match what the field holds, with refused characters left
        // out.
        EXPECT_EQ(changes.back(), expected);
        // The next field is made at the same place, so this one must be out of the way to let it
        // receive the tap.
        field.Owner().SetActive(false);
    }
}

TEST_F(TypedTextTest, BackspaceRemovesAWholeCharacterAndTheLimitCountsCharacters) {
    InputField& field = FocusedField();
    script->TypeText("a\xC3\xA9");  // "aé"
    // The é is two bytes in UTF-8. Removing a single byte would leave a broken character behind
    // the "a".
    script->PressKey(KeyCode::Backspace, 1, 1);
    Frame(3);
    EXPECT_EQ(field.GetText(), "a");
    script->TypeText("\xE2\x82\xAC\xF0\x9F\x9A\x80");  // "€🚀"
    // Takes away the rocket's four bytes and leaves the three of the euro sign.
    script->PressKey(KeyCode::Backspace, 1, 1);
    Frame(3);
    EXPECT_EQ(field.GetText(), "a\xE2\x82\xAC");

    // The field holds two characters in four bytes. A limit counted in bytes would already be
    // passed, while one counted in characters leaves room for one é.
    field.characterLimit = 3;
    script->TypeText("\xC3\xA9\xC3\xA9x");  // "ééx": only one more fits
    script->TypeText("\x80\x01", 1);        // a stray continuation byte and a control: dropped
    Frame(2);
    EXPECT_EQ(field.GetText(), "a\xE2\x82\xAC\xC3\xA9");
}

TEST_F(TypedTextTest, FocusTurnsTextEntryOnAndTheEndOfTheEditOff) {
    EXPECT_FALSE(input->IsTextInputActive());
    InputField& field = FocusedField();
    // Focus alone asks the platform for text entry, before anything is typed.
    EXPECT_TRUE(script->TextInputRequested());
    // A platform that sends both the key and its text types the character once.
    script->PressKey(KeyCode::Alpha7);
    script->TypeText("7");
    // Return comes two frames after the character; it takes the focus away and with it the request
    // for text entry.
    script->PressKey(KeyCode::Return, 1, 2);
    Frame(4);
    EXPECT_EQ(field.GetText(), "7");
    EXPECT_FALSE(field.IsFocused());
    EXPECT_FALSE(script->TextInputRequested());
}

TEST_F(ControlsTest, AnchorAndAlphaTweensMoveInterfaceValues) {
    Image& panelImage = MakeImage(canvas.Owner(), "Panel", {0, 0}, {0, 0});
    RectTransform& panel = *RectTransform::Of(panelImage.Owner());
    // With anchors from -1 to 0 the panel lies one full parent width to the left. Moving both by a
    // relative 1 brings them to 0 and 1, where it covers the canvas.
    panel.SetAnchorMin({-1, 0});
    panel.SetAnchorMax({0, 1});
    auto& group = panelImage.Owner().AddComponent<CanvasGroup>();
    group.alpha = 0;
    Tween seq = tweens->CreateSequence();
    seq.Append(TweenAnchorMin(*tweens, panel, {1, 0}, 0.5f).SetRelative());
    seq.Join(TweenAnchorMax(*tweens, panel, {1, 0}, 0.5f).SetRelative());
    // The ease is set on the sequence, so it bends the time of both joined tweens alike and the
    // two anchors stay in step. The small overshoot must still settle on the exact end values.
    seq.SetEase(Ease::OutBack, 0.1f);
    TweenAlpha(*tweens, group, 1.0f, 1.0f);
    // Enough frames to take both the 0.5 s slide and the 1 s fade past their ends.
    Frame(70);
    EXPECT_NEAR(panel.AnchorMin().x, 0.0f, 1e-4f);
    EXPECT_NEAR(panel.AnchorMax().x, 1.0f, 1e-4f);
    EXPECT_NEAR(group.alpha, 1.0f, 1e-4f);
    // Sizes come from the layout, so it is brought up to date before reading. The panel has no
    // size of its own, so its width is the anchor span of 1 times the canvas width of 800.
    ui->ForceUpdateCanvases();
    EXPECT_NEAR(panel.Size().x, 800.0f, 1e-3f);
}

TEST_F(ControlsTest, InterfaceComponentsAreBuiltFromData) {
    ComponentRegistry registry;
    RegisterUiToolkitComponents(registry);
    const auto* text = registry.Find("Text");
    ASSERT_NE(text, nullptr);
    auto component = text->create(nullptr);
    // Fields are reached by name and take JSON values, with enums written as their names.
    text->FindField("alignment")->set(*component, "MiddleCenter");
    text->FindField("fontSize")->set(*component, 30.0f);
    EXPECT_EQ(static_cast<Text&>(*component).Alignment(), TextAnchor::MiddleCenter);
    EXPECT_EQ(text->FindField("fontSize")->get(*component), 30.0f);
    const auto* group = registry.Find("VerticalLayoutGroup");
    ASSERT_NE(group, nullptr);
    auto g = group->create(nullptr);
    // The third number is the top padding.
    group->FindField("padding")->set(*g, nlohmann::json::array({1, 2, 3, 4}));
    EXPECT_EQ(static_cast<VerticalLayoutGroup&>(*g).padding.top, 3);
    // Must exist before the bad value is set in order to catch the message. An unknown name is
    // logged and does not throw.
    LogCapture log;
    group->FindField("childAlignment")->set(*g, "Sideways");
    EXPECT_TRUE(log.Contains("UI: unknown child alignment Sideways"));
    for (const char* name : {"RectTransform",
                             "Canvas",
                             "CanvasScaler",
                             "Image",
                             "Button",
                             "ScrollRect",
                             "Slider",
                             "Dropdown",
                             "InputField",
                             "Mask",
                             "CanvasGroup",
                             "EventTrigger",
                             "GridLayoutGroup",
                             "LayoutElement",
                             "ContentSizeFitter",
                             "AspectRatioFitter",
                             "OnScreenJoystick",
                             "RadialMenu",
                             "FireButton",
                             "ValueBar",
                             "Shadow"})
        EXPECT_NE(registry.Find(name), nullptr) << name;
}

// The whole control, references included, comes from data, as interface templates do.
TEST_F(ControlsTest, ASliderBuiltFromDataMovesItsFillWhenDragged) {
    // Uses the world's own registry, because both the parsing below and the world's instantiation
    // work from it.
    RegisterUiToolkitComponents(world.Registry());
    // The references are paths from the slider's object to its children, which are listed after
    // it, so they can be bound once the whole tree exists. Fill and handle ignore raycasts,
    // leaving the drag to the image on the root.
    const auto json = nlohmann::json::parse(R"({
      "name": "Volume",
      "components": [
        {"type": "RectTransform", "fields": {"sizeDelta": [200, 20]}},
        {"type": "Image"},
        {"type": "Slider", "fields": {
          "fillRect": {"ref": "Fill Area/Fill", "component": "RectTransform"},
          "handleRect": {"ref": "Handle Slide Area/Handle", "component": "RectTransform"},
          "targetGraphic": {"ref": "Handle Slide Area/Handle", "component": "Image"}}}
      ],
      "children": [
        {"name": "Fill Area",
         "components": [{"type": "RectTransform",
                         "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}}],
         "children": [{"name": "Fill", "components": [
           {"type": "RectTransform", "fields": {"sizeDelta": [0, 0]}},
           {"type": "Image", "fields": {"raycastTarget": false}}]}]},
        {"name": "Handle Slide Area",
         "components": [{"type": "RectTransform",
                         "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}}],
         "children": [{"name": "Handle", "components": [
           {"type": "RectTransform", "fields": {"sizeDelta": [20, 0]}},
           {"type": "Image", "fields": {"raycastTarget": false}}]}]}
      ]})");
    ObjectDesc desc;
    DescError error;
    ASSERT_TRUE(ParseObjectDesc(json, world.Registry(), "Prefabs/UI/Volume.json", desc, error))
        << error.message;
    // Starts after parsing, so it watches the instantiation alone; a single logged line fails the
    // test.
    LogCapture log;
    InstantiateOptions options;
    options.parent = &canvas.Owner();
    GameObject& volume = world.Instantiate(desc, options);
    EXPECT_TRUE(log.Lines().empty());
    auto* slider = volume.GetComponent<Slider>();
    ASSERT_NE(slider, nullptr);
    RectTransform* fill = RectTransform::Of(*volume.Find("Fill Area/Fill"));
    RectTransform* handle = RectTransform::Of(*volume.Find("Handle Slide Area/Handle"));
    ASSERT_EQ(slider->fillRect.Get(), fill);
    EXPECT_EQ(slider->TargetGraphic(), volume.Find("Handle Slide Area/Handle")->GetComponent<Image>());
    Frame();
    EXPECT_FLOAT_EQ(fill->AnchorMax().x, 0.0f);

    // The slider is 200 wide around 0 and so runs from -100 to 100. Ending at 50 covers 150 of
    // 200, which is 0.75. The fill follows with its right anchor and the handle with its left.
    script->Drag(1, Screen({-100, 0}), Screen({50, 0}), 3);
    Frame(6);
    EXPECT_FLOAT_EQ(slider->Value(), 0.75f);
    EXPECT_FLOAT_EQ(fill->AnchorMax().x, 0.75f);
    EXPECT_FLOAT_EQ(handle->AnchorMin().x, 0.75f);

    // A copy of the live control drives its own fill, not the original's.
    GameObject& copy = world.Instantiate(volume, options);
    // References inside the copied tree must point to the copy's own children; otherwise dragging
    // the copy would move the first slider's fill.
    EXPECT_EQ(copy.GetComponent<Slider>()->fillRect.Get(), RectTransform::Of(*copy.Find("Fill Area/Fill")));
}

}  // namespace
}  // namespace engine::testing
