#pragma once
// The player inventory repository over a real temporary data folder, with the real item
// factory and configurations carrying the catalogue's values, a clock the test moves and the
// events the repository raises.

#include "core/config/PrefabConfigurationProviderFacade.h"
#include "core/events/EventManager.h"
#include "core/events/payloads/PlayerInventoryDataPayload.h"
#include "engine/io/BackgroundWriter.h"
#include "engine/io/SaveStorage.h"
#include "engine/time/Clock.h"
#include "inventory/items/InventoryItemFactory.h"
#include "inventory/items/InventoryItemFactoryFacade.h"
#include "progress/PlayerInventoryDataRecord.h"
#include "progress/PlayerInventoryRepository.h"
#include "progress/PlayerInventoryRepositoryProxy.h"
#include "tests/engine/io/TempFolder.h"
#include "tests/inventory/ItemConfigurations.h"

#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

namespace tarnwell::testing_progress {

struct RaisedEvent {
    core::EventType type;
    std::shared_ptr<const core::PlayerInventoryDataPayload> payload;
};

class RepositoryRig {
public:
    RepositoryRig() {
        clock_->SetMaximumDeltaTime(100);
        for (auto type :
             {core::EventType::MoneyUpdated, core::EventType::GemsUpdated, core::EventType::LoadoutUpdated}) {
            bus_->StartListening(
                type, core::EventListener::FromClosure([this, type](const core::EventPayloadPtr& p) {
                    events.push_back(
                        {type, std::dynamic_pointer_cast<const core::PlayerInventoryDataPayload>(p)});
                }));
        }
        Open();
    }

    /// A new scene: a new repository, proxy and factory over the same folder; the old ones end.
    void Open() {
        factory_.reset();
        proxy_.reset();
        repository_.reset();
        auto facade = std::make_shared<inventory::InventoryItemFactoryFacade>(
            [this] { return std::static_pointer_cast<core::IInventoryItemFactory>(factory_); });
        repository_ = std::make_shared<progress::PlayerInventoryRepository>(bus_, configuration_, facade,
                                                                            storage_, writer_, *clock_);
        proxy_ = std::make_shared<progress::PlayerInventoryRepositoryProxy>(repository_);
        factory_ = std::make_shared<inventory::InventoryItemFactory>(nullptr, lookup_, proxy_, lookup_, bus_);
    }
    /// Ends the scene's repository.
    void Close() {
        factory_.reset();
        proxy_.reset();
        repository_.reset();
    }

    progress::PlayerInventoryRepository& Repository() { return *repository_; }
    core::IPlayerInventoryRepositoryProxy& Proxy() { return *proxy_; }
    std::shared_ptr<core::IInventoryItem> Make(std::string_view name) {
        return factory_->Create(name, nullptr, {});
    }

    /// Moves game time on and runs the late tick.
    void LateTickAt(double time) {
        clock_->BeginFrame(static_cast<float>(time - clock_->Time()));
        repository_->LateTick();
    }

    /// What is on disk is looked at after every background write handed over so far.
    [[nodiscard]] bool FileExists() const {
        (void)writer_->Flush();
        return storage_->Exists(progress::PlayerSaveFile());
    }
    [[nodiscard]] std::vector<std::uint8_t> FileBytes() const {
        (void)writer_->Flush();
        auto bytes = storage_->ReadBytes(progress::PlayerSaveFile());
        return bytes ? bytes.Value() : std::vector<std::uint8_t>{};
    }
    [[nodiscard]] core::PlayerInventoryData ReadFile() const {
        (void)writer_->Flush();
        auto read = storage_->Read(progress::PlayerSaveFile(), progress::PlayerInventoryDataRecord());
        return read ? read.Value() : core::PlayerInventoryData{};
    }
    engine::SaveStorage& Storage() { return *storage_; }
    /// Waits until the background writes handed over are done, leaving their failures in place.
    void AwaitBackgroundWrites() const {
        while (writer_->Pending() != 0) std::this_thread::yield();
    }
    /// Background writes from now on go to `folder` instead (a file there makes them fail).
    void WriteInBackgroundTo(const std::filesystem::path& folder) {
        writer_ = std::make_shared<engine::BackgroundWriter>(engine::DataFolder(folder));
        Open();
    }

    std::vector<RaisedEvent> events;

private:
    testing_io::TempFolder temp_;
    std::shared_ptr<engine::Clock> clock_ = std::make_shared<engine::Clock>();
    std::shared_ptr<engine::SaveStorage> storage_ =
        std::make_shared<engine::SaveStorage>(engine::DataFolder(temp_.Path()));
    std::shared_ptr<engine::BackgroundWriter> writer_ =
        std::make_shared<engine::BackgroundWriter>(engine::DataFolder(temp_.Path()));
    std::shared_ptr<core::EventManager> bus_ = std::make_shared<core::EventManager>(*clock_);
    std::shared_ptr<core::PrefabConfigurationProvider> lookup_ = testing_items::Lookup();
    std::shared_ptr<core::PrefabConfigurationProviderFacade> configuration_ =
        std::make_shared<core::PrefabConfigurationProviderFacade>([this] { return lookup_; });
    std::shared_ptr<progress::PlayerInventoryRepository> repository_;
    std::shared_ptr<progress::PlayerInventoryRepositoryProxy> proxy_;
    std::shared_ptr<inventory::InventoryItemFactory> factory_;
};

}  // namespace tarnwell::testing_progress
