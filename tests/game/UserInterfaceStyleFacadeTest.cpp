// The style facade of a scene over the game's own settings: its five payload builders as one
// table, and the feedback texts of store and inventory outcomes.

#include "core/commands/DelegateCommand.h"
#include "core/contracts/ui/IUserInterfaceStyleFacade.h"
#include "tests/game/DialogScenario.h"

#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>

namespace tarnwell::game::testing {
namespace {

using core::UIAnimationType;
using core::UIButtonType;

class UserInterfaceStyleFacadeTest : public DialogScenario {};

// Each builder is checked on all fields of its record, not only on those it is known for, so a
// style value that slips from one builder into another is noticed.
TEST_F(UserInterfaceStyleFacadeTest, EveryBuilderMakesItsRecordInTheGamesStyle) {
    Open("Zone");
    core::IUserInterfaceStyleFacade& style = Style();
    // One command shared by the builder call and the check, so the override can be compared by
    // pointer: the payload must carry this very command and not a copy.
    const auto go = std::make_shared<core::DelegateCommand<std::any>>(
        "Go", [](std::any) {}, nullptr, "", nullptr, "", std::any(), true, false);
    engine::GameObject& extra = world->CreateGameObject("Extra");

    // The builder is kept as a function and runs inside the loop, so a failure carries the name of
    // its row. The type_info reference stays valid because such objects last for the whole
    // program.
    struct Row {
        const char* name;
        std::function<std::shared_ptr<core::MessageContentPayloadBase>()> make;
        const std::type_info& record;
        std::string message, title;
        bool autoClose;
        float size;
        bool transparent;
        UIAnimationType animation;
        bool overrides;
        bool context;
        bool generic;
        UIButtonType buttons;
    };
    // The rows differ in few places: only the default message has size 35, only the alert closes
    // by itself and is transparent, only the generic dialog has overrides, context and content,
    // and only victory uses the icon button.
    const Row rows[] = {
        {"default message", [&] { return style.GetDefaultContentMessagePayload("Saved.", "Store"); },
         typeid(core::DialogPayload), "Saved.", "Store", false, 35, false, UIAnimationType::Elastic, false,
         false, false, UIButtonType::MainButton},
        {"in-game alert", [&] { return style.GetInGameAlertPayload("Wave 2"); }, typeid(core::DialogPayload),
         "Wave 2", "", true, 65, true, UIAnimationType::FadeIn, false, false, false,
         UIButtonType::MainButton},
        {"generic dialog",
         [&] {
             return style.GetGenericDialogPayload("Pick one", "Choice", {go}, &extra,
                                                  std::any(std::string("ctx")));
         },
         typeid(core::DialogPayload), "Pick one", "Choice", false, 65, false, UIAnimationType::FadeIn, true,
         true, true, UIButtonType::MainButton},
        {"victory", [&] { return style.GetVictoryDialogPayload(); }, typeid(core::LevelCompletePayload), "",
         "", false, 65, false, UIAnimationType::Elastic, false, false, false, UIButtonType::IconButton},
        {"defeat", [&] { return style.GetDefeatDialogPayload(); }, typeid(core::LevelFailedPayload), "", "",
         false, 65, false, UIAnimationType::FadeIn, false, false, false, UIButtonType::MainButton},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto payload = row.make();
        // Checked first because the typeid of a dereferenced null pointer throws.
        ASSERT_NE(payload, nullptr);
        // Gives the type of the object itself and not of the base pointer, so a record derived
        // from the expected one would fail too.
        EXPECT_EQ(typeid(*payload), row.record);
        EXPECT_EQ(payload->Message, row.message);
        EXPECT_EQ(payload->Title, row.title);
        EXPECT_EQ(payload->AutoClose, row.autoClose);
        // The time is 3.5 in each row, also where AutoClose is false.
        EXPECT_FLOAT_EQ(payload->AutoCloseTime, 3.5f);
        EXPECT_FLOAT_EQ(payload->ContentSize(), row.size);
        EXPECT_EQ(payload->TransparentBackground(), row.transparent);
        EXPECT_EQ(payload->Animation, row.animation);
        EXPECT_EQ(payload->ButtonOverrides.has_value(), row.overrides);
        if (row.overrides) {
            // The size must be right before the first element is read.
            ASSERT_EQ(payload->ButtonOverrides->size(), 1u);
            EXPECT_EQ((*payload->ButtonOverrides)[0], go);
        }
        // Only the presence of a context is compared; the string "ctx" itself is not read back.
        EXPECT_EQ(payload->MessageContext.has_value(), row.context);
        EXPECT_EQ(payload->GenericContent.Get(), row.generic ? &extra : nullptr);
        EXPECT_EQ(payload->ButtonType, row.buttons);
        // The shared style: title in the secondary colour and font, body in the primary ones.
        EXPECT_EQ(payload->TitleColor, std::optional<glm::vec4>(style.SecondaryColor()));
        EXPECT_EQ(payload->ContentColor, std::optional<glm::vec4>(style.PrimaryColor()));
        // The fonts run the other way from the colours: the title takes PrimaryFont with
        // SecondaryColor, and the body SecondaryFont with PrimaryColor.
        EXPECT_EQ(payload->TitleFont, style.PrimaryFont());
        EXPECT_EQ(payload->ContentFont, style.SecondaryFont());
        EXPECT_EQ(payload->BackgroundColor, glm::vec4(0.0f));
    }
    // The loop compares payloads with whatever the facade returns. These lines pin the actual
    // colours, so a change in the game's settings shows here.
    EXPECT_EQ(style.SecondaryColor(), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(style.PrimaryColor(), glm::vec4(1, 1, 1, 1));
    EXPECT_EQ(style.AccentColor(), glm::vec4(0, 1, 0, 1));
}

TEST_F(UserInterfaceStyleFacadeTest, AnOutcomeWithoutAFeedbackEntryGetsANeutralTextInsteadOfAFailure) {
    Open("Zone");
    const core::IUserInterfaceStyleFacade& style = Style();
    // An outcome that has an entry comes first. It shows that the feedback settings were loaded,
    // so the neutral texts below are not just the result of an empty table.
    const core::InteractionFeedback funds =
        style.GetInteractionFeedback(core::InteractionResult::InsuficientFunds);
    EXPECT_EQ(funds.Title(), "Insufficient ZQ Money!");
    EXPECT_EQ(funds.Message(), "Play and earn money chests to purchase items.");
    // Success has no entry either and gets the same notice, so a caller should not show this
    // feedback for an outcome that went well.
    for (const auto result : {core::InteractionResult::OperationFailed, core::InteractionResult::Success}) {
        const core::InteractionFeedback neutral = style.GetInteractionFeedback(result);
        EXPECT_EQ(neutral.Title(), "Notice");
        EXPECT_EQ(neutral.Message(), "That could not be done right now.");
    }
}

}  // namespace
}  // namespace tarnwell::game::testing
