#pragma once
// An asynchronous load of templates: by key (one) or by label (all that carry it). It completes
// on a later frame, never inside the call that asked for it; each template found is handed to
// the per-item callback as it is delivered. Releasing gives the loaded templates back.

#include "engine/scene/ObjectDesc.h"
#include "engine/scene/ObjectPlan.h"
#include "engine/time/Task.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// A template file read into memory: its key (address), labels and object tree, and the tree
/// planned for building (instantiate from `plan`).
struct TemplateAsset {
    std::string key;
    std::string path;  // "Prefabs/GameConstructs/GameEventSystem.GameConstruct"
    std::vector<std::string> labels;
    ObjectDesc root;
    ObjectPlan plan;
};

class AssetLoad {
public:
    enum class Status { Pending, Succeeded, Failed };

    [[nodiscard]] Status GetStatus() const { return status_; }
    [[nodiscard]] bool IsDone() const { return status_ != Status::Pending; }
    [[nodiscard]] bool Succeeded() const { return status_ == Status::Succeeded; }
    /// Why it failed: names the key or label, and each file that could not be read.
    [[nodiscard]] const std::string& Error() const { return error_; }
    /// What was delivered, in delivery order (empty once released).
    [[nodiscard]] const std::vector<std::shared_ptr<const TemplateAsset>>& Results() const {
        return results_;
    }
    /// The first result, or null.
    [[nodiscard]] std::shared_ptr<const TemplateAsset> Result() const {
        return results_.empty() ? nullptr : results_.front();
    }
    /// Gives the templates back; a pending load delivers nothing more.
    void Release();
    [[nodiscard]] bool Released() const { return released_; }

    /// Runs after the last item, with this load (succeeded or failed).
    std::function<void(const AssetLoad&)> completed;

    /// A wait for tasks: `co_await load->Wait();`
    [[nodiscard]] WaitRequest Wait() const;

private:
    friend class AssetStore;
    std::string request_;
    bool byLabel_ = false;
    std::function<void(const TemplateAsset&)> perItem_;
    Status status_ = Status::Pending;
    std::string error_;
    std::vector<std::shared_ptr<const TemplateAsset>> results_;
    bool released_ = false;
};

}  // namespace engine
