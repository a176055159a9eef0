// One composed panel drawn through a real GL ES context on SDL's off-screen surface: a title,
// a scrolling list of buttons, a slider and a joystick, built in code, laid out, drawn, read
// back (and written to the temporary folder as a PNG to look at), and clicked by script.

#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutFitters.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/OnScreenControls.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace engine {
namespace {

// The pixel positions in the tests depend on this size. It is half of the 960 x 640 reference used
// by the panel, so one pixel there is two canvas units.
constexpr int kWidth = 480;
constexpr int kHeight = 320;

// Gives each test its own world with rendering, scripted input, the interface system and one
// camera, while the graphics device is shared by the whole suite.
class PanelRenderTest : public ::testing::Test {
protected:
    // Runs once before the first test. The window stays hidden, and without vsync a step need not
    // wait for a display.
    static void SetUpTestSuite() {
        GraphicsSettings settings;
        settings.width = kWidth;
        settings.height = kHeight;
        settings.visible = false;
        settings.vsync = false;
        device_ = GraphicsDevice::Create(settings);
    }
    // Test fixtures, and the worlds in them, are already destroyed when this runs, so the render
    // system never outlives the device it points to.
    static void TearDownTestSuite() { device_.reset(); }

    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so a machine without a
        // context fails here instead of using a null device.
        ASSERT_NE(device_, nullptr) << "no off-screen GL ES context";
        ASSERT_EQ(device_->DrawableSize(), glm::ivec2(kWidth, kHeight));
        // The render system gets a plain pointer; ownership stays with the suite's device_.
        render = &world.AddModule(std::make_unique<RenderSystem>(device_.get()));
        auto source = std::make_unique<ScriptedInput>();
        // The pointer must be taken before the move, which leaves source empty. Input then owns
        // the object and the tests go on scripting it through this pointer.
        script = source.get();
        world.AddModule(std::make_unique<Input>(std::move(source)));
        ui = &world.AddModule(std::make_unique<UiSystem>(world));
        world.CreateEmptyScene("Main");
        GameObject& cameraObject = world.CreateGameObject("Camera");
        Camera& camera = cameraObject.AddComponent<Camera>();
        // A solid clear gives pixels that no element covers a known colour, which the panel test
        // compares exactly.
        camera.SetClearFlags(CameraClearFlags::SolidColor);
        camera.SetBackgroundColor({0.05f, 0.05f, 0.1f, 1});
    }

    static RectTransform& Element(GameObject& parent, const std::string& name) {
        return parent.CreateChild(name).AddComponent<RectTransform>();
    }
    // Both insets are given as positive distances inwards. The upper offset counts outwards from
    // the top-right anchor, so its inset is negated.
    static void Stretch(RectTransform& r, glm::vec2 insetMin = {0, 0}, glm::vec2 insetMax = {0, 0}) {
        r.SetAnchorMin({0, 0});
        r.SetAnchorMax({1, 1});
        r.SetOffsetMin(insetMin);
        r.SetOffsetMax(-insetMax);
    }
    // The text gets its own child object, stretched over the parent. It is no raycast target, so
    // pointers reach the graphic behind it, such as a row's button.
    static Text& Label(GameObject& parent, const std::string& text, float size, TextAnchor alignment) {
        RectTransform& r = Element(parent, "Text");
        Stretch(r);
        Text& t = r.Owner().AddComponent<Text>();
        t.SetText(text);
        t.SetFontSize(size);
        t.SetAlignment(alignment);
        t.raycastTarget = false;
        return t;
    }

    // Clearing the active texture makes the screen the source of the read. Call it after a step,
    // as it copies what was last drawn. Row 0 is the bottom of the image, so heights given from
    // the top are written as kHeight - y.
    Texture Capture() {
        Texture shot(kWidth, kHeight);
        render->SetActiveTexture(nullptr);
        render->ReadPixels(shot, {0, 0, kWidth, kHeight});
        return shot;
    }

    // Static because the suite-level functions have no fixture instance to work on.
    static std::unique_ptr<GraphicsDevice> device_;
    World world;
    // These point at modules owned by the world and are valid for one test.
    RenderSystem* render = nullptr;
    ScriptedInput* script = nullptr;
    UiSystem* ui = nullptr;
};

std::unique_ptr<GraphicsDevice> PanelRenderTest::device_;

// Follows one panel from construction through layout and pixels to clicks. The later checks reuse
// positions that follow from the sizes set at the start, so changing a padding, spacing or height
// means working out the pixel positions again.
TEST_F(PanelRenderTest, APanelIsBuiltLaidOutDrawnAndClicked) {
    GameObject& canvasObject = world.CreateGameObject("Canvas");
    canvasObject.AddComponent<RectTransform>();
    canvasObject.AddComponent<Canvas>();
    auto& scaler = canvasObject.AddComponent<CanvasScaler>();
    scaler.uiScaleMode = ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = {960, 640};  // half the reference: everything at scale 0.5

    // The panel: a title row over the list, a slider under it, the joystick to its right.
    RectTransform& panel = Element(canvasObject, "Panel");
    // On the 960 x 640 canvas this covers x 40 to 560 and y 40 to 600, a panel of 520 x 560.
    Stretch(panel, {40, 40}, {400, 40});
    panel.Owner().AddComponent<Image>().SetColor({0.2f, 0.25f, 0.35f, 1});
    auto& column = panel.Owner().AddComponent<VerticalLayoutGroup>();
    column.padding = {20, 20, 20, 20};
    column.spacing = 16;
    // Without forced expansion the title and slider keep 70 and 40, and the flexible view takes
    // the rest: 560 - 40 padding - 32 spacing - 110 = 378.
    column.childForceExpandHeight = false;

    RectTransform& title = Element(panel.Owner(), "Title");
    title.Owner().AddComponent<LayoutElement>().preferredHeight = 70;
    Label(title.Owner(), "<b>Loadout</b> <color=#FFD000>Store</color>", 56, TextAnchor::MiddleCenter);

    RectTransform& view = Element(panel.Owner(), "View");
    auto& viewElement = view.Owner().AddComponent<LayoutElement>();
    viewElement.flexibleHeight = 1;
    view.Owner().AddComponent<Image>().SetColor({0.1f, 0.1f, 0.15f, 1});
    // The list will be 614 high in a view of 378, so the rows beyond the view have to be cut off.
    view.Owner().AddComponent<Mask>();
    auto& scroll = view.Owner().AddComponent<ScrollRect>();
    scroll.scrollSensitivity = 50;
    RectTransform& list = Element(view.Owner(), "List");
    // The list spans the view's width and hangs from its top edge. Its height is left at 0 here
    // because the fitter sets it from the rows.
    list.SetAnchorMin({0, 1});
    list.SetAnchorMax({1, 1});
    list.SetPivot({0.5f, 1});
    list.SetSizeDelta({0, 0});
    auto& rows = list.Owner().AddComponent<VerticalLayoutGroup>();
    rows.padding = {12, 12, 12, 12};
    rows.spacing = 10;
    rows.childForceExpandHeight = false;
    list.Owner().AddComponent<ContentSizeFitter>().verticalFit = FitMode::PreferredSize;
    scroll.content = &list;
    // The listeners below hold this local by reference, so it must exist for as long as clicks can
    // arrive.
    std::vector<std::string> clicked;
    const char* names[] = {"Pistol", "Rifle", "Shotgun", "Grenade", "Mine", "Laser"};
    for (const char* name : names) {
        RectTransform& row = Element(list.Owner(), name);
        row.Owner().AddComponent<LayoutElement>().preferredHeight = 90;
        row.Owner().AddComponent<Image>().SetColor({0.85f, 0.35f, 0.15f, 1});
        auto& button = row.Owner().AddComponent<Button>();
        // The name is copied into the listener as a string, while the list of clicks is shared by
        // reference.
        button.onClick.AddListener([&clicked, n = std::string(name)] { clicked.push_back(n); });
        Label(row.Owner(), name, 44, TextAnchor::MiddleLeft).SetMargin({20, 0, 0, 0});
    }

    RectTransform& sliderRect = Element(panel.Owner(), "Slider");
    sliderRect.Owner().AddComponent<LayoutElement>().preferredHeight = 40;
    sliderRect.Owner().AddComponent<Image>().SetColor({0.3f, 0.3f, 0.3f, 1});
    auto& slider = sliderRect.Owner().AddComponent<Slider>();
    RectTransform& fill = Element(sliderRect.Owner(), "Fill");
    Stretch(fill);
    fill.Owner().AddComponent<Image>().SetColor({0.2f, 0.8f, 0.3f, 1});
    // The fill lies over the track and must not take the pointer from it.
    fill.Owner().GetComponent<Image>()->raycastTarget = false;
    slider.fillRect = &fill;
    // Sets the starting value without raising the change event; the fill's width is checked
    // against it below.
    slider.SetValueWithoutNotify(0.25f);

    RectTransform& stickArea = Element(canvasObject, "Movement");
    // Anchored to the bottom-right corner, the centre lies at (760, 200) in canvas units, which is
    // pixel (380, 100). The drag at the end starts there.
    stickArea.SetAnchorMin({1, 0});
    stickArea.SetAnchorMax({1, 0});
    stickArea.SetAnchoredPosition({-200, 200});
    stickArea.SetSizeDelta({280, 280});
    stickArea.Owner().AddComponent<Image>().SetColor({1, 1, 1, 0.25f});
    auto& stick = stickArea.Owner().AddComponent<OnScreenJoystick>();
    RectTransform& knob = Element(stickArea.Owner(), "Handle");
    knob.SetSizeDelta({110, 110});
    Image& knobImage = knob.Owner().AddComponent<Image>();
    knobImage.SetColor({0.9f, 0.9f, 1, 0.9f});
    // The knob sits over the middle of the area, so it has to let the touch through to the
    // joystick's own image.
    knobImage.raycastTarget = false;
    stick.handle = &knob;

    // One step has to do both layout and drawing, as the sizes and the pixels are read right after
    // it.
    world.Step(1.0f / 60.0f);
    EXPECT_NEAR(panel.Size().x, 960 - 440, 1e-3f);
    // Padding of 24, six rows of 90 and five gaps of 10 make 614.
    EXPECT_NEAR(list.Size().y, 24 + 6 * 90 + 5 * 10, 1e-3f);
    EXPECT_GT(ui->LastBatchCount(), 0);

    Texture shot = Capture();
    const auto png = shot.EncodeToPNG();
    const auto path = std::filesystem::temp_directory_path() / "tarnwell_ui_panel.png";
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // Screen pixels: the panel spans x 20..280 at scale 0.5.
    const glm::u8vec4 background = shot.GetPixel(10, 10);
    // 0.05 * 255 = 12.75 rounds to 13 and 0.1 * 255 = 25.5 to 26. This is the camera's clear
    // colour, outside the panel, so it shows that the interface left it alone.
    EXPECT_EQ(background, glm::u8vec4(13, 13, 26, 255));
    // Five pixels inside the panel's left edge, within the 10 pixel padding, so no child covers
    // this point. Red is 0.2 * 255 = 51 and blue 0.35 * 255 = 89.25.
    const glm::u8vec4 panelPixel = shot.GetPixel(25, 30);
    EXPECT_NEAR(panelPixel.r, 51, 2);
    EXPECT_NEAR(panelPixel.b, 89, 2);
    // The first row (x 36..264, y 78..123 from the top), right of its label: button orange.
    const glm::u8vec4 row = shot.GetPixel(250, kHeight - 100);
    EXPECT_NEAR(row.r, 217, 2);
    EXPECT_NEAR(row.g, 89, 2);
    // The title draws light glyph pixels on the panel.
    int bright = 0;
    // Both title colours have strong red while the panel's is about 51, so a red value over 200
    // marks a glyph pixel. The count is kept loose because exact glyph shapes depend on the font
    // and its smoothing.
    for (int y = kHeight - 50; y < kHeight - 20; ++y)
        for (int x = 40; x < 260; ++x) bright += shot.GetPixel(x, y).r > 200 ? 1 : 0;
    EXPECT_GT(bright, 50);
    // The slider's fill covers a quarter of its track.
    const int sliderY = 20 + 10 + 20 / 2;
    // The track runs from x 30 to 270 and a quarter of it ends at 90, so 40 is on the fill and 200
    // on the bare track. Their greens are about 204 and 77.
    EXPECT_GT(shot.GetPixel(40, sliderY).g, 150);
    EXPECT_LT(shot.GetPixel(200, sliderY).g, 100);

    // Click the second row, then drag the joystick right.
    const glm::vec2 secondRow(100, kHeight - (10 + 10 + 35 + 8 + 6 + 45 + 5 + 22));
    // The heights in secondRow add up to 141 pixels from the top, which falls inside the second
    // row.
    script->TouchDown(1, secondRow);
    script->TouchUp(1, secondRow, 1);
    const glm::vec2 stickCentre(kWidth - 100, 100);
    // A second finger id keeps this drag apart from the click. Moving 35 pixels is 70 canvas
    // units, half of the area's 140 unit half-width, hence the 0.5 expected below.
    script->Drag(2, stickCentre, stickCentre + glm::vec2(35, 0), 2, 3);
    for (int i = 0; i < 6; ++i) world.Step(1.0f / 60.0f);
    EXPECT_EQ(clicked, std::vector<std::string>{"Rifle"});
    EXPECT_NEAR(stick.Horizontal(), 0.5f, 1e-3f);
    // After the six steps the finger still holds the stick; the next one sees it lifted, and the
    // value must return to 0.
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(stick.Horizontal(), 0.0f);
}

// Draws three layers of plain red, green and blue, so a single pixel tells which one ended up on
// top.
TEST_F(PanelRenderTest, ACameraDrawnWithTheInterfaceStandsOverTheBackdropAndUnderTheButtons) {
    // Makes a canvas with its own sorting order, so that a camera's order can fall between two of
    // them.
    auto overlay = [&](const char* name, int order) -> GameObject& {
        GameObject& object = world.CreateGameObject(name);
        object.AddComponent<RectTransform>();
        object.AddComponent<Canvas>().SetSortingOrder(order);
        return object;
    };
    // A red backdrop over the whole screen, a blue button in the middle of it.
    RectTransform& backdrop = Element(overlay("Background", -1), "Backdrop");
    Stretch(backdrop);
    backdrop.Owner().AddComponent<Image>().SetColor({1, 0, 0, 1});
    RectTransform& button = Element(overlay("Front", 1), "Button");
    // The button covers x 210 to 270 around the middle of the screen, leaving parts of the larger
    // box visible beside it.
    button.SetSizeDelta({60, 60});
    button.Owner().AddComponent<Image>().SetColor({0, 0, 1, 1});

    // A green box, seen face on by a camera drawn at order 0: over the backdrop, under the button.
    GameObject& lens = world.CreateGameObject("ModelCamera");
    lens.GetTransform().SetPosition({0, 0, -10});
    Camera& camera = lens.AddComponent<Camera>();
    camera.SetOrthographic(true);
    // Half the screen height in world units makes one unit one pixel, so the box scaled to 200
    // covers x 140 to 340.
    camera.SetOrthographicSize(kHeight * 0.5f);
    // Clearing depth alone keeps the backdrop's colour already on the screen; a colour clear would
    // wipe it out.
    camera.SetClearFlags(CameraClearFlags::Depth);
    camera.SetDrawnWithInterface(true);
    GameObject& model = world.CreateGameObject("Model");
    model.GetTransform().SetLocalScale({200, 200, 1});
    auto& box = model.AddComponent<MeshRenderer>();
    box.SetPrimitive(PrimitiveType::Box);
    box.GetMaterial().SetShader("Unlit");
    box.GetMaterial().SetColor({0, 1, 0, 1});

    world.Step(1.0f / 60.0f);
    const Texture shot = Capture();
    // The bounds are tested in the order red, green, blue; a pixel with no channel over 200 gives
    // a dash, which matches none of the expectations.
    const auto dominant = [](glm::u8vec4 p) {
        return p.r > 200 ? 'r' : p.g > 200 ? 'g' : p.b > 200 ? 'b' : '-';
    };
    EXPECT_EQ(dominant(shot.GetPixel(10, 10)), 'r') << "the backdrop";
    // x is 240 - 70 = 170, inside the box but left of the button.
    EXPECT_EQ(dominant(shot.GetPixel(kWidth / 2 - 70, kHeight / 2)), 'g') << "the model over the backdrop";
    EXPECT_EQ(dominant(shot.GetPixel(kWidth / 2, kHeight / 2)), 'b') << "the button over the model";

    // 5 is above the front canvas's 1, so the model must now cover the button. The change shows
    // only after another step and a fresh capture.
    camera.SetInterfaceSortingOrder(5);
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(dominant(Capture().GetPixel(kWidth / 2, kHeight / 2)), 'g')
        << "over every overlay below its order";
}

TEST_F(PanelRenderTest, ACanvasInTheWorldShowsFromBehindToo) {
    // The setup's camera at the origin looks along +Z; the canvas faces it, then turns away.
    GameObject& canvasObject = world.CreateGameObject("WorldCanvas");
    canvasObject.GetTransform().SetPosition({0, 0, 5});
    // Scales 300 canvas units down to 3 world units. At a distance of 5, centred on the camera's
    // axis, the plate then covers the middle pixel.
    canvasObject.GetTransform().SetLocalScale({0.01f, 0.01f, 0.01f});
    RectTransform& root = canvasObject.AddComponent<RectTransform>();
    root.SetSizeDelta({300, 300});
    canvasObject.AddComponent<Canvas>().SetRenderMode(RenderMode::WorldSpace);
    // The only camera in this world is the one made in SetUp.
    canvasObject.GetComponent<Canvas>()->SetWorldCamera(world.FindObjectOfType<Camera>());
    RectTransform& plate = Element(canvasObject, "Plate");
    Stretch(plate);
    plate.Owner().AddComponent<Image>().SetColor({1, 0, 0, 1});
    // At 180 degrees the camera sees the back of the plate, which would vanish if back faces were
    // culled.
    for (const float turn : {0.0f, 180.0f}) {
        SCOPED_TRACE(turn);
        canvasObject.GetTransform().SetRotation(Transform::FromEuler({0, turn, 0}));
        world.Step(1.0f / 60.0f);
        EXPECT_GT(Capture().GetPixel(kWidth / 2, kHeight / 2).r, 200);
    }
}

}  // namespace
}  // namespace engine
