// The editor's gestures and camera in the real "MapBuilder2" scene, from scripted mouse and touch
// input: what the input controller raises on the bus, how the camera pans and zooms, and which
// presses reach the grid as cell taps.

#include "core/contracts/ui/IUiRepository.h"
#include "core/events/IEventManager.h"
#include "core/events/payloads/InputPayload.h"
#include "core/prefabs/IGamePrefabRepository.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "mapbuilder/MapBuilderCamera.h"
#include "mapbuilder/MapInputController.h"
#include "tests/mapbuilder/MapEditor.h"

#include <gtest/gtest.h>

#include <map>

namespace tarnwell::mapbuilder {
namespace {

using core::EventType;
using core::GridObjectCategory;
using tarnwell_testing::MapEditor;

// Plays scripted mouse and touch gestures into the opened editor scene and checks them by three
// outcomes: the events raised on the bus, the camera's field of view and position, and the objects
// in the grid's cells. SetUp has to open the scene before it resolves anything from the scene's
// scope, and its listeners then tally events into shared counters. A test hands events to the
// script, steps the world so they are consumed, and only then reads the counters. ScreenOf
// projects through the live camera, so a point it gave is out of date once the camera pans or
// zooms.
class MapInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here ends SetUp and gtest skips the test body, so the tests can use the
        // tool and the grid without null checks.
        ASSERT_TRUE(editor.Open());
        bus = editor.test.world.AppScope().Resolve<core::IEventManager>();
        for (EventType kind :
             {EventType::Click, EventType::Drag, EventType::TapAndHold, EventType::TwoFingerTap,
              EventType::DoubleTapDrag, EventType::DoubleTapAndHold, EventType::Scroll})
            bus->StartListening(
                kind, core::EventListener::FromClosure([this, kind](const core::EventPayloadPtr& p) {
                    // A kind that was never raised has no entry; reading `raised[kind]` in a test
                    // then creates one at 0, so expecting 0 works without filling the map first.
                    ++raised[kind];
                    // The condition after the semicolon tests the kind alone, so points are kept
                    // for Click only and `clicks` grows in step with `raised[EventType::Click]`.
                    if (const auto* input = dynamic_cast<const core::InputPayload*>(p.get());
                        kind == EventType::Click)
                        clicks.push_back(input->point1);
                }));
        camera = Scope().Resolve<core::IUiRepository>()->GetUiCamera();
        ASSERT_NE(camera, nullptr);
        editor.test.Steps(2);
    }
    [[nodiscard]] engine::Container& Scope() const { return *editor.test.world.ActiveScene()->Scope(); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) editor.test.world.Step(1.0f / 60.0f);
    }
    /// Where the cell shows on the screen.
    [[nodiscard]] glm::vec2 ScreenOf(int row, int column) const {
        // The cell must lie inside the grid, because the position is dereferenced unchecked. The
        // depth in z is dropped.
        const glm::vec3 at = camera->WorldToScreenPoint(
            *editor.Grid()->CellGetPosition(editor.Grid()->CellGetIndex(row, column, false)));
        return {at.x, at.y};
    }
    // Forgets the events heard so far, but not the camera's state, the chosen template or the
    // objects already placed.
    void Reset() {
        raised.clear();
        clicks.clear();
    }

    MapEditor editor;
    std::shared_ptr<core::IEventManager> bus;
    std::map<EventType, int> raised;
    std::vector<glm::vec3> clicks;
    // Belongs to the scene, so it is good only while that scene stays loaded.
    engine::Camera* camera = nullptr;
};

TEST_F(MapInputTest, AMouseTapIsOneClickThatPlacesOnTheCellAndNeitherAPanelPressNorADragPlaces) {
    editor.Tool()->SetSelectedButtonData(core::BuildToolButtonData{nullptr, "WoodenCrate.gameObject"});
    const glm::vec2 cell = ScreenOf(20, 14);
    editor.script->MouseMove(cell);
    editor.script->MouseButton(0, true);
    editor.script->MouseButton(0, false, 2);
    Frames(4);
    EXPECT_EQ(raised[EventType::Click], 1) << "one Click per tap";
    ASSERT_EQ(clicks.size(), 1u);
    // An exact comparison: the tap's point must reach the listener unrounded, with only its z left
    // out.
    EXPECT_EQ(glm::vec2(clicks[0]), cell);
    EXPECT_NE(editor.Tool()->GetObject(GridObjectCategory::GameObject, 20, 14), nullptr);

    // A press on a panel tab: no Click, nothing placed under it.
    Reset();
    glm::vec2 onPanel{0.0f};
    // Walks down the column x = 40 in steps of 10 pixels until a point lies over the interface.
    // The condition tests the point set by the previous turn, so the loop may also end by running
    // out of screen, which the assertion after it catches.
    for (float y = editor.ui->ScreenSize().y - 5.0f; y > 0.0f && !editor.ui->IsPointerOverUi(onPanel);
         y -= 10.0f)
        onPanel = {40.0f, y};
    ASSERT_TRUE(editor.ui->IsPointerOverUi(onPanel));
    // Counted over the whole grid, since a stray crate could land in any cell. The crate from the
    // tap above is included, and the count is taken before both the panel press and the drag, so
    // one comparison at the end covers the two.
    int placedBefore = 0;
    for (int r = 0; r < editor.Grid()->rowCount(); ++r)
        for (int c = 0; c < editor.Grid()->columnCount(); ++c)
            placedBefore += editor.Tool()->GetObject(GridObjectCategory::GameObject, r, c) != nullptr;
    editor.script->MouseMove(onPanel);
    editor.script->MouseButton(0, true);
    editor.script->MouseButton(0, false, 1);
    Frames(3);
    EXPECT_EQ(raised[EventType::Click], 0);

    // A drag that starts on one cell and ends on another.
    editor.script->MouseMove(ScreenOf(10, 10));
    editor.script->MouseButton(0, true);
    editor.script->MouseMove(ScreenOf(10, 12), 1);
    editor.script->MouseButton(0, false, 2);
    Frames(4);
    // There is no Reset since the panel press, so this zero holds for both gestures together.
    EXPECT_EQ(raised[EventType::Click], 0);
    EXPECT_GT(raised[EventType::Drag], 0);
    int placedAfter = 0;
    for (int r = 0; r < editor.Grid()->rowCount(); ++r)
        for (int c = 0; c < editor.Grid()->columnCount(); ++c)
            placedAfter += editor.Tool()->GetObject(GridObjectCategory::GameObject, r, c) != nullptr;
    EXPECT_EQ(placedAfter, placedBefore);
}

TEST_F(MapInputTest, TwoFingersHeldStillRaiseTheirGesturesEveryFrameAndLeaveTheZoom) {
    editor.input->SetTouchScreen(true);
    editor.script->TouchDown(1, {500.0f, 300.0f});
    editor.script->TouchDown(2, {700.0f, 300.0f});
    // The frame that takes in the touches is stepped apart and its events are thrown away, so the
    // next five frames must give exactly five of each gesture.
    Frames(1);
    Reset();
    Frames(5);
    // Two resting fingers raise both kinds in the same frame; neither one replaces the other.
    EXPECT_EQ(raised[EventType::TwoFingerTap], 5);
    EXPECT_EQ(raised[EventType::DoubleTapAndHold], 5);
    EXPECT_EQ(raised[EventType::Click], 0);
    EXPECT_FLOAT_EQ(camera->FieldOfView(), 60.0f);
}

TEST_F(MapInputTest, APinchZoomsWithinItsBoundsAndATwoFingerDragPans) {
    editor.input->SetTouchScreen(true);
    // One finger holds, the other spreads 50 pixels a frame: 5 degrees narrower a frame, to 10 at most.
    editor.script->TouchDown(1, {400.0f, 300.0f});
    editor.script->TouchDown(2, {500.0f, 300.0f});
    Frames(2);
    // Three frames at 5 degrees each take the starting 60 down to 45.
    for (int i = 1; i <= 3; ++i) {
        editor.script->TouchMove(2, {500.0f + 50.0f * static_cast<float>(i), 300.0f});
        Frames(1);
    }
    EXPECT_NEAR(camera->FieldOfView(), 45.0f, 1e-3f);
    // Seventeen more frames would ask for another 85 degrees, from 45 down to -40, so the view
    // stops at its lower bound of 10.
    for (int i = 4; i <= 20; ++i) {
        editor.script->TouchMove(2, {500.0f + 50.0f * static_cast<float>(i), 300.0f});
        Frames(1);
    }
    EXPECT_FLOAT_EQ(camera->FieldOfView(), 10.0f);
    // Twenty-one frames back would widen 10 to 115, so the view stops at its upper bound of 85.
    // The finger ends at x = 450, which leaves the spread of 50 that the next gesture starts from.
    for (int i = 19; i >= -1; --i) {
        editor.script->TouchMove(2, {500.0f + 50.0f * static_cast<float>(i), 300.0f});
        Frames(1);
    }
    EXPECT_FLOAT_EQ(camera->FieldOfView(), 85.0f);
    editor.script->TouchUp(1, {400.0f, 300.0f});
    editor.script->TouchUp(2, {450.0f, 300.0f});
    Frames(2);

    // Both fingers dragged right: the camera moves the other way, and the zoom stays. (A new
    // pinch measures against the last one's spread, here the same 50 pixels.)
    const glm::vec3 before = camera->Owner().GetTransform().Position();
    editor.script->TouchDown(1, {400.0f, 300.0f});
    editor.script->TouchDown(2, {450.0f, 300.0f});
    Frames(1);
    for (int i = 1; i <= 4; ++i) {
        // Both fingers move before the frame is stepped, so each frame sees a spread of 50. A step
        // between the two moves would show a changed spread, and the zoom would move.
        editor.script->TouchMove(1, {400.0f + 40.0f * static_cast<float>(i), 300.0f});
        editor.script->TouchMove(2, {450.0f + 40.0f * static_cast<float>(i), 300.0f});
        Frames(1);
    }
    EXPECT_LT(camera->Owner().GetTransform().Position().x, before.x);
    EXPECT_FLOAT_EQ(camera->Owner().GetTransform().Position().y, before.y);
    EXPECT_FLOAT_EQ(camera->FieldOfView(), 85.0f);
}

TEST_F(MapInputTest, TheMouseWheelZoomsWithinItsBoundsAndBothButtonsDraggedPanWithoutPlacing) {
    // The turns run in order on one camera, each starting where the last one ended, at 5 degrees a
    // notch: 60 to 55, then 65, then down to the bound of 10 and up to the bound of 85. Reordering
    // them changes the expected values.
    struct Turn {
        float notches;
        int times;
        float fieldOfView;
    };
    for (const Turn& turn :
         {Turn{1.0f, 1, 55.0f}, Turn{-2.0f, 1, 65.0f}, Turn{1.0f, 20, 10.0f}, Turn{-1.0f, 30, 85.0f}}) {
        for (int i = 0; i < turn.times; ++i) {
            editor.script->Scroll({0.0f, turn.notches});
            Frames(1);
        }
        EXPECT_FLOAT_EQ(camera->FieldOfView(), turn.fieldOfView) << turn.notches << " x " << turn.times;
    }

    // With a crate chosen, a press mistaken for a tap would leave an object behind, which gives
    // the empty-grid check at the end its meaning.
    editor.Tool()->SetSelectedButtonData(core::BuildToolButtonData{nullptr, "WoodenCrate.gameObject"});
    const glm::vec3 before = camera->Owner().GetTransform().Position();
    // Taken after the wheel turns, because the zoom changes where a cell shows.
    const glm::vec2 from = ScreenOf(14, 14);
    editor.script->MouseMove(from);
    editor.script->MouseButton(0, true);
    editor.script->MouseButton(1, true, 1);
    editor.script->MouseMove(from + glm::vec2(120.0f, 0.0f), 2);
    editor.script->MouseButton(1, false, 5);
    editor.script->MouseButton(0, false, 5);
    // Seven frames outlast the largest number handed to the script above, 5, so both releases are
    // played before the checks.
    Frames(7);
    EXPECT_GT(raised[EventType::DoubleTapDrag], 0);
    EXPECT_LT(camera->Owner().GetTransform().Position().x, before.x) << "dragging right moves the view left";
    EXPECT_FLOAT_EQ(camera->Owner().GetTransform().Position().y, before.y);
    for (int r = 0; r < editor.Grid()->rowCount(); ++r)
        for (int c = 0; c < editor.Grid()->columnCount(); ++c)
            EXPECT_EQ(editor.Tool()->GetObject(GridObjectCategory::GameObject, r, c), nullptr)
                << r << ", " << c;
}

TEST_F(MapInputTest, ASecondInputControllerRemovesItself) {
    auto& world = editor.test.world;
    ASSERT_EQ(world.FindObjectsOfType<MapInputController>().size(), 1u);
    // Remembered before the second one exists, so the last check can tell that the first survived
    // and not merely that one did.
    MapInputController* first = MapInputController::Instance(world);
    Scope().Resolve<core::IGamePrefabRepository>()->GetPrefabInstance(MapToolBuild2::kInputController);
    // The newcomer is given frames to run and remove itself; the count is not expected to be right
    // immediately after the prefab is made.
    Frames(2);
    EXPECT_EQ(world.FindObjectsOfType<MapInputController>().size(), 1u);
    EXPECT_EQ(MapInputController::Instance(world), first);
}

}  // namespace
}  // namespace tarnwell::mapbuilder
