/*
 * Drops a load's results and callback on release, and builds the wait on its completion; the wait
 * captures `this`, so the load must outlive it.
 */
#include "engine/assets/AssetLoad.h"

namespace engine {

void AssetLoad::Release() {
    released_ = true;
    results_.clear();
    perItem_ = nullptr;
}

WaitRequest AssetLoad::Wait() const {
    return WaitUntil([this] { return IsDone(); });
}

}  // namespace engine
