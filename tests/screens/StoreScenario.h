#pragma once
// The store and loadout as the player meets them: the whole game headless over a temporary data
// folder holding a save written beforehand, with the events a purchase or an equip raises noted
// in order and the feedback dialogs they ask for.

#include "core/contracts/inventory/IInventoryItem.h"
#include "core/events/payloads/DialogPayload.h"
#include "core/events/payloads/UiElementEventPayload.h"
#include "core/saves/IPurchasable.h"
#include "core/saves/PlayerInventoryData.h"
#include "engine/io/SaveStorage.h"
#include "engine/ui/Text.h"
#include "progress/PlayerInventoryDataRecord.h"
#include "tests/screens/MenuScenario.h"
#include "ui/dialogs/MessageDialogContentStrategy.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarnwell::screens::testing {

using core::OrdnanceInventoryItemMetaData;
using core::SavedItemRecords;
using core::WeaponInventoryItemMetaData;

class StoreScenario : public MenuScenario {
protected:
    /// OperationFailed and ShowOverlayDialog, as raised.
    std::vector<core::EventType> raised;
    std::vector<std::shared_ptr<const core::MessageContentPayloadBase>> dialogs;
    std::vector<std::string> effects;  // the element named by each UiElementEffectAdded

    /// A player with `money` who owns and carries the pistol.
    static core::PlayerInventoryData PistolOnly(float money) {
        core::PlayerInventoryData save;
        save.PlayerCharacterPrefabName = "PlayerCyberPunk.PlayerUnitActor";
        save.Inventory =
            core::InventoryEntries{{"Pistol.weapon", SavedItemRecords{WeaponInventoryItemMetaData{"", -1}}}};
        save.ActiveLoadout = core::TextSet{};
        save.ActiveLoadout->Add("Pistol.weapon");
        save.Money = money;
        save.AvailableLoadoutSlotCount = 2;
        return save;
    }

    void WriteSave(const core::PlayerInventoryData& save) {
        std::filesystem::create_directories(DataPath());
        ASSERT_TRUE(engine::SaveStorage(engine::DataFolder(DataPath()))
                        .Write(progress::PlayerSaveFile(), progress::PlayerInventoryDataRecord(), save));
    }
    [[nodiscard]] core::PlayerInventoryData ReadSave() const {
        auto read = engine::SaveStorage(engine::DataFolder(DataPath()))
                        .Read(progress::PlayerSaveFile(), progress::PlayerInventoryDataRecord());
        EXPECT_TRUE(read) << "the save file reads";
        return read ? read.Value() : core::PlayerInventoryData{};
    }

    /// Boots with the mouse, notes the events, opens `scene` and runs it until `verb` shows. The
    /// thumbnails are there only when the intro has rendered them: `throughIntro` starts at the
    /// sign-in and navigates from the main menu.
    void Open(const std::string& scene, const std::string& verb, bool throughIntro = false) {
        BootWithInput();
        Listen();
        if (throughIntro) {
            world->LoadScene("SignIn");
            ASSERT_TRUE(UntilShown("MainMenu", "Play", 4000));
            auto to = std::make_shared<core::NavigationEventParameter>();
            to->Scene = scene;
            world->AppScope().Resolve<core::IEventManager>()->TriggerEvent(core::EventType::Navigate, to);
        } else {
            OpenWithContext(scene);
        }
        ASSERT_TRUE(UntilShown(scene, verb, 4000)) << scene;
    }
    void Listen() {
        auto bus = world->AppScope().Resolve<core::IEventManager>();
        for (auto type : {core::EventType::OperationFailed, core::EventType::ShowOverlayDialog,
                          core::EventType::UiElementEffectAdded}) {
            bus->StartListening(
                type, core::EventListener::FromClosure([this, type](const core::EventPayloadPtr& p) {
                    if (type != core::EventType::UiElementEffectAdded)
                        raised.push_back(type);
                    if (auto d = std::dynamic_pointer_cast<const core::MessageContentPayloadBase>(p))
                        dialogs.push_back(d);
                    if (auto e = std::dynamic_pointer_cast<const core::UiElementEventPayload>(p);
                        e != nullptr && type == core::EventType::UiElementEffectAdded)
                        effects.push_back(e->UiElementName);
                }));
        }
    }
    void ClearEvents() {
        raised.clear();
        dialogs.clear();
        effects.clear();
    }

    template <class T>
    [[nodiscard]] std::shared_ptr<T> SceneService() const {
        return world->ActiveScene()->Scope()->Resolve<T>();
    }

    /// The active buttons of the active scene showing `verb`, in tree order.
    [[nodiscard]] std::vector<ui::UiElementBase*> Buttons(const std::string& verb) const {
        std::vector<ui::UiElementBase*> out;
        for (ui::UiElementBase* element : world->FindObjectsOfType<ui::UiElementBase>()) {
            if (element->Verb() == verb && element->Owner().ActiveInHierarchy() &&
                &element->Owner().GetScene() == world->ActiveScene())
                out.push_back(element);
        }
        return out;
    }
    /// The button whose command has `context` as its context.
    template <class Command>
    [[nodiscard]] ui::UiElementBase* ButtonFor(const std::string& verb, const std::string& name) const {
        for (ui::UiElementBase* button : Buttons(verb)) {
            auto command = std::dynamic_pointer_cast<Command>(button->Command());
            if (command != nullptr && command->Context() != nullptr &&
                ContextName(*command->Context()) == name)
                return button;
        }
        return nullptr;
    }
    static std::string ContextName(const core::IPurchasable& article) { return article.PrefabName(); }
    static std::string ContextName(const core::IInventoryItem& item) { return item.PrefabName(); }

    /// Taps the open message dialog's own close button; false when no dialog is open.
    bool CloseDialog() {
        for (auto* dialog : world->FindObjectsOfType<ui::MessageDialogContentStrategy>()) {
            engine::GameObject* ok = dialog->OkButton.Get();
            if (ok != nullptr && ok->ActiveInHierarchy()) {
                ClickOn(*ok);
                Frames(10);
                return true;
            }
        }
        return false;
    }

    /// The texts shown below `object`, in tree order.
    [[nodiscard]] static std::vector<std::string> TextsBelow(const engine::GameObject& object) {
        std::vector<std::string> out;
        for (engine::Text* text : object.GetComponentsInChildren<engine::Text>(true))
            out.push_back(text->GetText());
        return out;
    }
    /// True when an active text of the active scene reads `text`.
    [[nodiscard]] bool Shows(const std::string& text) const {
        for (engine::Text* shown : world->FindObjectsOfType<engine::Text>()) {
            if (shown->GetText() == text && shown->Owner().ActiveInHierarchy())
                return true;
        }
        return false;
    }
};

}  // namespace tarnwell::screens::testing
