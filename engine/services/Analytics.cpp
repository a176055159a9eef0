/*
 * Answers dependency checks through a completion queue that BeginFrame empties, and hands logged
 * events to an optional observer while collection is on.
 */
#include "engine/services/Analytics.h"

#include "engine/log/Log.h"

namespace engine {

void Analytics::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> completed) {
    // status_ is read on delivery, so a status set after the request but before that frame still
    // decides the answer.
    completions_.Post([this, completed = std::move(completed)] {
        if (completed)
            completed(status_);
    });
}

void Analytics::SetAnalyticsCollectionEnabled(bool enabled) {
    collectionEnabled_ = enabled;
}

void Analytics::LogEvent(std::string name, std::vector<AnalyticsParameter> parameters) {
    SayNothingIsRecorded();
    if (!collectionEnabled_ || !observer_)
        return;
    observer_(AnalyticsEvent{std::move(name), std::move(parameters)});
}

void Analytics::BeginFrame(World&) {
    completions_.Deliver();
}

void Analytics::SayNothingIsRecorded() {
    if (said_)
        return;
    said_ = true;
    Log::Info("Analytics: no analytics service on this device; events are not recorded");
}

}  // namespace engine
