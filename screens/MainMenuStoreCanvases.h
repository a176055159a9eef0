#pragma once
// The contents of the main menu's "Loadout" and "Store" canvases: under a title with one "Back"
// button, the menu's own (empty) model panels beside a grid of equip or purchase buttons. The
// loadout is rebuilt on every "Back", so it shows what was bought meanwhile; the store is built
// once, so its buttons keep the messages their purchases gave them.

#include "core/commands/ICommand.h"
#include "core/contracts/progress/IStoreManager.h"
#include "engine/render/Camera.h"
#include "engine/scene/Handle.h"
#include "engine/time/Task.h"
#include "engine/ui/Canvas.h"
#include "screens/ItemButtonLists.h"

#include <functional>
#include <memory>
#include <string>

namespace tarnwell::screens {

class MainMenuStoreCanvases {
public:
    MainMenuStoreCanvases(ItemButtonServices services, std::shared_ptr<core::IStoreManager> storeManager)
        : services_(services), lists_(std::move(services)), storeManager_(std::move(storeManager)) {}

    /// Empties the loadout canvas (at the end of the frame) and builds it again at once from the
    /// save, acting on `player`; the canvas is left hidden, drawn by `camera`.
    void CreateLoadoutUI(engine::Canvas& loadoutCanvas, engine::GameObject* loadoutPlayerPanel,
                         engine::Handle<engine::GameObject> player, std::shared_ptr<core::ICommand> back,
                         engine::Camera* camera);
    /// Builds the store canvas over several frames (a frame for the save, one per article) and
    /// leaves it hidden; `loadingText` hears each step.
    engine::Task CreateStoreCanvas(engine::Canvas& storeCanvas, engine::GameObject* storePlayerPanel,
                                   std::shared_ptr<core::ICommand> back,
                                   std::function<void(std::string)> loadingText);

    [[nodiscard]] engine::GameObject* LoadoutContentGroupPanel() const {
        return loadoutContentGroupPanel_.Get();
    }
    [[nodiscard]] engine::GameObject* StoreContentGroupPanel() const { return storeContentGroupPanel_.Get(); }
    [[nodiscard]] const core::Commands& EquipCommands() const { return equipCommands_; }
    [[nodiscard]] const core::Commands& PurchaseCommands() const { return purchaseCommands_; }

private:
    [[nodiscard]] engine::GameObject& CreateMoneyPanel() const;

    ItemButtonServices services_;
    ItemButtonLists lists_;
    std::shared_ptr<core::IStoreManager> storeManager_;
    engine::Handle<engine::GameObject> loadoutContentGroupPanel_;
    engine::Handle<engine::GameObject> storeContentGroupPanel_;
    core::Commands equipCommands_;
    core::Commands purchaseCommands_;
};

}  // namespace tarnwell::screens
