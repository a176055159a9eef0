#pragma once
// The analytics service on the desktop: there is none, so events are recorded nowhere. It keeps
// the service's calls and their timing, and says once in the log that nothing is recorded.
//
// A WorldModule: the dependency check answers at the start of a later frame, on the frame
// thread. Tests steer the check's answer and may watch the events that a real service would
// have sent (only those logged while collection is on).

#include "engine/scene/WorldModule.h"
#include "engine/services/CompletionQueue.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class DependencyStatus { Available, Unavailable };

struct AnalyticsParameter {
    std::string name;
    std::string value;

    friend bool operator==(const AnalyticsParameter&, const AnalyticsParameter&) = default;
};

struct AnalyticsEvent {
    std::string name;
    std::vector<AnalyticsParameter> parameters;
};

class Analytics final : public WorldModule {
public:
    /// Checks, and where it can fixes, what the service needs; `completed` receives the outcome.
    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> completed);
    void SetAnalyticsCollectionEnabled(bool enabled);
    [[nodiscard]] bool CollectionEnabled() const { return collectionEnabled_; }
    /// Dropped while collection is off; recorded nowhere on the desktop.
    void LogEvent(std::string name, std::vector<AnalyticsParameter> parameters);

    /// The dependency check's answer; on the desktop Unavailable.
    void SetDependencyStatus(DependencyStatus status) { status_ = status; }
    /// Sees every event a real service would have sent.
    void SetObserver(std::function<void(const AnalyticsEvent&)> observer) { observer_ = std::move(observer); }

    void BeginFrame(World& world) override;
    /// Answers every pending check now (tests without a frame loop).
    void DeliverPending() { completions_.Deliver(); }

private:
    void SayNothingIsRecorded();

    CompletionQueue completions_;
    DependencyStatus status_ = DependencyStatus::Unavailable;
    std::function<void(const AnalyticsEvent&)> observer_;
    bool collectionEnabled_ = false;
    bool said_ = false;
};

}  // namespace engine
