// The progress items of the heads-up display made from the packaged templates: one item per
// name in the grid its group names, changed in place, taken off with Remove, and each change
// reported once; and the progress element's own rules for what counts as a change.

#include "core/events/payloads/InGameUIProgressUpdatePayload.h"
#include "core/events/payloads/UiElementEventPayload.h"
#include "core/prefabs/AttachInjected.h"
#include "engine/log/Log.h"
#include "engine/ui/LayoutGroup.h"
#include "tests/ui/hud/HudFixture.h"
#include "ui/hud/InGameUIStack.h"
#include "ui/hud/OpenUiElementCommand.h"
#include "ui/hud/ProgressUiElement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace tarnwell::ui {
namespace {

using core::EventType;
using core::InGameUIProgressUpdatePayload;

// Builds a progress payload. Unless told otherwise the item is kept rather than removed, belongs
// to the group "Wave" and has no icon.
std::shared_ptr<const InGameUIProgressUpdatePayload> Item(std::string name, float current, float max,
                                                          std::string text, bool remove = false,
                                                          std::string group = "Wave",
                                                          core::Picture icon = nullptr) {
    return std::make_shared<const InGameUIProgressUpdatePayload>(
        std::move(name), current, max, std::move(text), remove, std::move(icon), std::move(group), "");
}

// Holds one canvas made from the packaged template, with its item stack. Several tests drive the
// stack by raising InGameUIUpdate on the bus and judge it by the elements found under a grid and
// by the InGameUIChange payloads gathered in changes.
class InGameUIStackTest : public tarnwell_testing::HudFixture {
protected:
    // Members are initialised before this body runs, so changes is already listening when the
    // canvas is made. The frame at the end lets the new canvas go through one update before a test
    // raises its first event.
    InGameUIStackTest() {
        canvas = Make("PlayerCanvas.UICanvas");
        stack = canvas->GetComponent<InGameUIStack>();
        Frame();
    }
    // Searches below the named grid object, so an item placed elsewhere under the canvas is not
    // counted. The grid must exist in the template, since the lookup is dereferenced at once.
    [[nodiscard]] size_t ItemsIn(const char* grid) const {
        return canvas->FindInDescendants(grid)->GetComponentsInChildren<ProgressUiElement>(false).size();
    }
    // Null both when the stack has no item of that name and when the item is of another kind, as
    // the cast lets null through.
    ProgressUiElement* Named(const std::string& name) const {
        return dynamic_cast<ProgressUiElement*>(stack->FindItem(name));
    }

    engine::GameObject* canvas = nullptr;
    InGameUIStack* stack = nullptr;
    // Needs the bus, which the base fixture has built by now. The reference stays good when a test
    // calls Record again, because the lists sit in a deque and adding at its end does not move the
    // earlier ones.
    std::vector<core::EventPayloadPtr>& changes = Record(EventType::InGameUIChange);
};

TEST_F(InGameUIStackTest, TheTemplateHoldsTheTwoGridsAndTheWaveItemsGoIntoTheOneNamedWave) {
    ASSERT_NE(stack, nullptr);
    ASSERT_NE(stack->Grid.Get(), nullptr);
    ASSERT_NE(stack->CenterStack.Get(), nullptr);
    EXPECT_EQ(stack->Grid->Owner().Name(), "Wave");
    bus->TriggerEvent(EventType::InGameUIUpdate, Item("Kills", 1, 4, "Kills: 1/4"));
    // The group is the name of the grid's own object, taken from the stack. The count below looks
    // under "Center", so the two have to agree.
    bus->TriggerEvent(EventType::InGameUIUpdate,
                      Item("Boss", 1, 1, "Boss", false, stack->CenterStack->Owner().Name()));
    EXPECT_EQ(ItemsIn("Wave"), 1u);
    EXPECT_EQ(ItemsIn("Center"), 1u);
    ASSERT_NE(Named("Kills"), nullptr);
    EXPECT_EQ(Named("Kills")->Text->GetText(), "Kills: 1/4");
    // 1 of 4 gives a fill of 0.25.
    EXPECT_FLOAT_EQ(Named("Kills")->ProgressFill->FillAmount(), 0.25f);
}

// The count of reports goes 1 for the new item, still 1 for the same payload again, 2 for the step
// to 2 of 3, and 3 for the removal.
TEST_F(InGameUIStackTest, AnItemLivesFromItsFirstUpdateToItsRemovalAndEachChangeIsReportedOnce) {
    const auto first = Item("WaveStartTimer", 3, 3, "3");
    bus->TriggerEvent(EventType::InGameUIUpdate, first);
    ProgressUiElement* item = Named("WaveStartTimer");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes.back(), first);  // the payload received, passed on

    bus->TriggerEvent(EventType::InGameUIUpdate, first);  // nothing new
    EXPECT_EQ(changes.size(), 1u);
    bus->TriggerEvent(EventType::InGameUIUpdate, Item("WaveStartTimer", 2, 3, "2"));
    // The same pointer as before shows that the element was changed in place and not replaced by a
    // new one.
    EXPECT_EQ(Named("WaveStartTimer"), item);
    EXPECT_EQ(ItemsIn("Wave"), 1u);
    EXPECT_EQ(changes.size(), 2u);

    // A removal still carries values. The element takes the text "0" before it leaves the stack,
    // which is why item is read here before the next frame.
    bus->TriggerEvent(EventType::InGameUIUpdate, Item("WaveStartTimer", 0, 3, "0", true));
    EXPECT_EQ(changes.size(), 3u);
    EXPECT_EQ(item->Text->GetText(), "0");
    EXPECT_EQ(Named("WaveStartTimer"), nullptr);
    // A later update of the name, even in the same frame, makes a new item.
    bus->TriggerEvent(EventType::InGameUIUpdate, Item("WaveStartTimer", 3, 3, "3"));
    EXPECT_NE(Named("WaveStartTimer"), nullptr);
    Frame();
    // Counted after a frame, because the removed element could still be read after its event and
    // so may outlast it. What remains is the item made by the later update.
    EXPECT_EQ(ItemsIn("Wave"), 1u);
}

// An item whose group matches no grid is still made and reported, so changes reaches 1. The plain
// payload that follows has no progress values and names no existing item, so it adds neither an
// element nor a report.
TEST_F(InGameUIStackTest, AGroupThatNamesNoGridLeavesTheItemOutsideAndAnUnknownPlainUpdateMakesNone) {
    bus->TriggerEvent(EventType::InGameUIUpdate, Item("Stray", 1, 2, "Stray", false, "Elsewhere"));
    EXPECT_EQ(ItemsIn("Wave") + ItemsIn("Center"), 0u);
    EXPECT_EQ(changes.size(), 1u);
    bus->TriggerEvent(EventType::InGameUIUpdate,
                      std::make_shared<const core::InGameUIUpdatePayload>("Kills", false, "Wave"));
    EXPECT_EQ(ItemsIn("Wave"), 0u);
    EXPECT_EQ(changes.size(), 1u);
}

TEST_F(InGameUIStackTest, TheProgressElementReportsOnlyWhatChangesItsBarOrItsText) {
    engine::GameObject* made = Make("Progress.UIElement");
    auto* element = made->GetComponent<ProgressUiElement>();
    ASSERT_NE(element, nullptr);
    // The pointer is converted to the base payload type before it goes into the std::any. An
    // any_cast matches the exact stored type, so a pointer to the derived payload would be a
    // different content.
    const auto update = [&](const std::shared_ptr<const InGameUIProgressUpdatePayload>& p) {
        return element->UpdateUiElement(std::any(core::EventPayloadPtr(p)));
    };
    struct Step {
        float current, max;
        const char* text;
        bool changed;
        // The fill expected after the step, whether or not the step counted as a change. For 3 of
        // 4 it is 0.75, and the refused -1 of 4 leaves that 0.75 standing.
        float fill;
    };
    // One element through a run of updates, each against what the one before left.
    const std::vector<Step> steps = {
        {3, 4, "3/4", true, 0.75f},     {3, 4, "3/4", false, 0.75f},  // the same payload again
        {3, 4, "three", true, 0.75f},                                 // only the text
        {-1, 4, "three", false, 0.75f},                               // a negative fill with the same text
        {-1, 4, "none", true, 0.0f},  // ... and with a new text: the bar shows empty
        {0, 0, "none", false, 0.0f},  // 0 of 0 is no number: no change
        {5, 0, "none", true, 1.0f},   // a positive value of 0 fills the bar
    };
    // The order of the steps matters, since the element carries its state from one to the next.
    // The last row keeps the text "none" and still counts as a change, because the bar goes from 0
    // to 1.
    for (const auto& s : steps) {
        EXPECT_EQ(update(Item("Accuracy", s.current, s.max, s.text)), s.changed)
            << s.text << " " << s.current;
        EXPECT_FLOAT_EQ(element->ProgressFill->FillAmount(), s.fill) << s.text << " " << s.current;
        EXPECT_EQ(element->Text->GetText(), s.text);
    }
    // A content of another type and an empty one are both refused with false rather than an
    // exception.
    EXPECT_FALSE(element->UpdateUiElement(std::any(42)));
    EXPECT_FALSE(element->UpdateUiElement(std::any()));
}

// Follows one element through four updates: with an icon, the same again, without an icon, and
// with the icon back. The shake must end with the scale at exactly one, or repeated changes would
// leave the element at a different size.
TEST_F(InGameUIStackTest, AChangeShakesTheElementOnceAndAMissingIconHidesItsFrameForGood) {
    engine::GameObject* made = Make("Progress.UIElement");
    auto* element = made->GetComponent<ProgressUiElement>();
    auto icon = std::make_shared<engine::Sprite>();
    EXPECT_TRUE(element->UpdateUiElement(
        std::any(core::EventPayloadPtr(Item("Kills", 1, 4, "1", false, "Wave", icon)))));
    EXPECT_TRUE(element->IsShaking());
    EXPECT_TRUE(element->IconPanel->ActiveSelf());
    EXPECT_FALSE(element->UpdateUiElement(
        std::any(core::EventPayloadPtr(Item("Kills", 1, 4, "1", false, "Wave", icon)))));
    Frame(60);
    EXPECT_FALSE(element->IsShaking());
    EXPECT_EQ(made->GetTransform().LocalScale(), glm::vec3(1.0f));
    EXPECT_TRUE(element->UpdateUiElement(std::any(core::EventPayloadPtr(Item("Kills", 2, 4, "2")))));
    EXPECT_FALSE(element->IconPanel->ActiveSelf());
    // The step from 2 to 3 is a change in itself, so the update returns true although the icon it
    // brings back is not shown.
    EXPECT_TRUE(element->UpdateUiElement(
        std::any(core::EventPayloadPtr(Item("Kills", 3, 4, "3", false, "Wave", icon)))));
    EXPECT_FALSE(element->IconPanel->ActiveSelf());
    // Not a button: what only buttons do fails loudly.
    EXPECT_THROW(element->SetVerb("Fire"), std::logic_error);
    EXPECT_THROW(element->Initialise(), std::logic_error);
    EXPECT_THROW((void)element->Command(), std::logic_error);
    element->SetDescriptionText("Accuracy");
    EXPECT_EQ(element->Text->GetText(), "Accuracy");
}

TEST_F(InGameUIStackTest, AStyleColoursTheBarAndOneWithoutADescriptionColourIsLoggedAndIgnored) {
    engine::LogCapture log;
    auto* element = Make("Progress.UIElement")->GetComponent<ProgressUiElement>();
    const glm::vec4 before = element->ProgressFill->Color();
    element->SetStyleOverrides(core::StyleSetting{});
    EXPECT_EQ(element->ProgressFill->Color(), before);
    // The capture has run since before the element was made, so a single line also means that
    // making it logged nothing.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
    core::StyleSetting red;
    red.DescriptionColor = glm::vec4(1.0f, 0.0f, 0.0f, 1.0f);
    element->SetStyleOverrides(red);
    EXPECT_EQ(element->ProgressFill->Color(), *red.DescriptionColor);
}

// Execute raises the event whatever its argument and although IsEnabled is false, so a caller that
// cares about the enabled state has to ask for it first.
TEST_F(InGameUIStackTest, APanelCommandOpensItsPanelWhateverItIsExecutedWith) {
    auto& opened = Record(EventType::OpenUIElement);
    OpenUiElementCommand command("InventoryPanel", bus);
    EXPECT_EQ(command.Verb(), "InventoryPanel");
    EXPECT_FALSE(command.IsEnabled());
    command.Execute(std::string("ignored"));
    // Goes through the interface's own Execute, with an int and a null pointer where the call
    // above passed a string.
    static_cast<core::ICommand&>(command).Execute(42);
    static_cast<core::ICommand&>(command).Execute(nullptr);
    ASSERT_EQ(opened.size(), 3u);
    // The payload identifies the panel by name alone; its element and command stay null.
    for (const auto& payload : opened) {
        const auto* open = dynamic_cast<const core::UiElementEventPayload*>(payload.get());
        ASSERT_NE(open, nullptr);
        EXPECT_EQ(open->UiElementName, "InventoryPanel");
        EXPECT_EQ(open->UiElement, nullptr);
        EXPECT_EQ(open->Command, nullptr);
    }
}

}  // namespace
}  // namespace tarnwell::ui
