// The dormant wave display over its packaged canvases: it shows a wave objective's state in its
// texts and canvases, and leaves the canvases of a finished objective as they are.

#include "core/levels/WaveObjectiveStatus.h"
#include "core/prefabs/AttachInjected.h"
#include "tests/ui/hud/HudFixture.h"
#include "ui/hud/WaveObjectiveUI.h"
#include "ui/hud/WaveUI.h"

#include <gtest/gtest.h>

namespace tarnwell::ui {
namespace {

// What the wave objective hands out as its state.
class Holder final : public core::IWaveObjectiveStatus {
public:
    // Hands out the state as a pointer to const, while the tests change it through the concrete
    // type in status.
    [[nodiscard]] std::shared_ptr<const core::IWaveObjective> Status() const override { return status; }
    std::shared_ptr<core::WaveObjectiveStatus> status = std::make_shared<core::WaveObjectiveStatus>();
};

class WaveObjectiveUITest : public tarnwell_testing::HudFixture {
protected:
    // Prepares wave 2 of 5 with 4 kills and asks for both canvases to be active. Nothing is shown
    // yet: the display takes the state in when a test calls UpdateUiElement.
    WaveObjectiveUITest() {
        element = &core::AttachInjected<WaveObjectiveUI>(world.CreateGameObject("WaveElement"), scope);
        Frame();
        auto& s = *holder.status;
        s.SetWaveStartTimer("3");
        s.SetTimer("00:17");
        s.SetCurrentWaveNumber(2);
        s.SetTotalWaves(5);
        s.SetKills(4);
        s.SetWaveStartActive(true);
        s.SetWaveActive(true);
    }
    // Takes a pointer to member, so one helper reads any of WaveUI's texts. The parentheses are
    // needed, since a call binds tighter than ->*.
    std::string Wave(engine::Handle<engine::Text> WaveUI::*text) const {
        return (element->WaveCanvas()->GetComponent<WaveUI>()->*text)->GetText();
    }

    WaveObjectiveUI* element = nullptr;
    Holder holder;
};

TEST_F(WaveObjectiveUITest, TheStateShowsInTheTextsAndCanvasesOfTheDisplay) {
    ASSERT_NE(element->WaveCanvas(), nullptr);
    ASSERT_NE(element->WaveStartCanvas(), nullptr);
    EXPECT_FALSE(element->WaveCanvas()->ActiveSelf());
    EXPECT_FALSE(element->UpdateUiElement(std::any(42)));
    // The cast fixes the type stored in the std::any. Without it the content would be a Holder*,
    // which an any_cast to the interface pointer does not match.
    EXPECT_TRUE(element->UpdateUiElement(std::any(static_cast<const core::IWaveObjectiveStatus*>(&holder))));
    EXPECT_EQ(Wave(&WaveUI::waveNo), "WAVE: 2/5");
    EXPECT_EQ(Wave(&WaveUI::kills), "KILLS: 4");
    EXPECT_EQ(Wave(&WaveUI::timer), "00:17");
    EXPECT_EQ(element->WaveStartCanvas()->GetComponentInChildren<engine::Text>(true)->GetText(), "3");
    EXPECT_TRUE(element->WaveCanvas()->ActiveSelf());
    EXPECT_TRUE(element->WaveStartCanvas()->ActiveSelf());
}

// The state still asks for both canvases to be active, yet the wave canvas stays hidden as it was
// before the update. The kills text does change, to 9, so completion holds back the canvases and
// not the texts.
TEST_F(WaveObjectiveUITest, AFinishedObjectiveHasItsTextsWrittenAndItsCanvasesLeftAsTheyAre) {
    holder.status->SetIsComplete(true);
    holder.status->SetKills(9);
    EXPECT_TRUE(element->UpdateUiElement(std::any(static_cast<const core::IWaveObjectiveStatus*>(&holder))));
    EXPECT_EQ(Wave(&WaveUI::kills), "KILLS: 9");
    EXPECT_FALSE(element->WaveCanvas()->ActiveSelf());
    EXPECT_TRUE(element->WaveStartCanvas()->ActiveSelf());
}

}  // namespace
}  // namespace tarnwell::ui
