// The dialog host of a scene, made from its construct in scenes opened through the game's own
// installers: its content list, what it shows for which payload, and how it closes.

#include "core/events/EventManager.h"
#include "core/events/payloads/DialogPayload.h"
#include "tests/game/DialogScenario.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace tarnwell::game::testing {
namespace {

using core::EventType;

class ModalDialogTest : public DialogScenario {};

TEST_F(ModalDialogTest, TheHostProbesTheScenesContentTemplatesInBindingOrder) {
    Open("Zone");
    ui::ModalDialogController* host = MakeHost();
    ASSERT_NE(host, nullptr);
    const std::vector<std::string> expected{"MessageContentStrategy.UIContentStrategy",
                                            "LoadingDialogContentStrategy.UIContentStrategy"};
    EXPECT_EQ(host->Content(), expected);
    ASSERT_NE(host->ModalDialog.Get(), nullptr);
    EXPECT_FALSE(host->ModalDialog->ActiveSelf());
    EXPECT_EQ(host->Instance(), nullptr);
}

TEST_F(ModalDialogTest, AMissingContentTemplateEndsTheProbeAndNothingShows) {
    Remove("Prefabs/UI/MessageContentStrategy.UIContentStrategy.prefab.json");
    Open("Zone");
    ui::ModalDialogController* host = MakeHost();
    ASSERT_NE(host, nullptr);
    Bus().TriggerEvent(EventType::ShowDialog, std::make_shared<core::DialogPayload>());
    Steps(2);
    EXPECT_EQ(host->Instance(), nullptr);
    EXPECT_FALSE(host->ModalDialog->ActiveSelf());
    EXPECT_EQ(host->CurrentDialogId(), engine::Guid());
}

TEST_F(ModalDialogTest, ADestroyedHostLeavesNoListenerOnTheBus) {
    Open("Zone");
    auto& bus = dynamic_cast<core::EventManager&>(Bus());
    const EventType events[] = {EventType::ShowDialog, EventType::CloseDialog, EventType::ShowOverlayDialog};
    std::vector<std::size_t> before;
    for (EventType e : events) before.push_back(bus.ListenerCount(e));
    ui::ModalDialogController* host = MakeHost();
    ASSERT_NE(host, nullptr);
    for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(bus.ListenerCount(events[i]), before[i] + 1);
    world->Destroy(host->Owner());
    Steps(1);
    for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(bus.ListenerCount(events[i]), before[i]);
}

}  // namespace
}  // namespace tarnwell::game::testing
