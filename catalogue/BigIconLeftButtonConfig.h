#pragma once
// The overrides of "BigIconLeftButton.UIElement": its money, gems and points texts show the
// latest save record and statistics heard on the bus. It lives for the whole run.

#include "core/config/PrefabConfigurationBase.h"
#include "core/events/IEventManager.h"
#include "core/saves/PlayerInventoryData.h"
#include "core/saves/PlayerStatistics.h"

#include <memory>
#include <string>

namespace tarnwell::catalogue {

class BigIconLeftButtonConfig final : public core::PrefabConfigurationBase {
public:
    explicit BigIconLeftButtonConfig(std::shared_ptr<core::IEventManager> eventManager);
    ~BigIconLeftButtonConfig() override;
    BigIconLeftButtonConfig(const BigIconLeftButtonConfig&) = delete;
    BigIconLeftButtonConfig& operator=(const BigIconLeftButtonConfig&) = delete;

    /// Keeps the save record of a money or gems update; other payloads change nothing.
    void OnMoneyUpdated(const core::EventPayloadPtr& payload);
    /// Keeps the statistics of a statistics update; other payloads change nothing.
    void OnStatsUpdated(const core::EventPayloadPtr& payload);

    /// "$" and the money; "$" alone before the first save record.
    [[nodiscard]] std::string MoneyText() const;
    /// The gems; empty before the first save record.
    [[nodiscard]] std::string GemsText() const;
    /// The points; empty before the first statistics.
    [[nodiscard]] std::string PointsText() const;

private:
    std::shared_ptr<core::IEventManager> eventManager_;
    std::shared_ptr<const core::PlayerInventoryData> inventoryData_;
    std::shared_ptr<const core::PlayerStatistics> stats_;
};

/// A float as the default decimal text: "1250", "12.5".
[[nodiscard]] std::string FloatText(float value);

}  // namespace tarnwell::catalogue
