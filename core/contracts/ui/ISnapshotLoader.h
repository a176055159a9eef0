#pragma once
// Renders, at start-up, the thumbnails of every template of the kinds the menus show that are
// not cached yet, so that the screens find them ready.

#include "engine/time/Task.h"

namespace tarnwell::core {

class ISnapshotLoader {
public:
    virtual ~ISnapshotLoader() = default;

    /// A frame-stepped task the caller awaits to its end; it spreads the renderings over frames
    /// and leaves the template store's cache empty and "SnapshotScene" loaded. The loader must
    /// outlive it.
    virtual engine::Task LoadAll() = 0;
};

}  // namespace tarnwell::core
