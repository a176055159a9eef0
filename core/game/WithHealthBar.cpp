/*
 * Calls the bound HeadsUpComposers, if there is one, to give a character its interface parts. The
 * three functions that return a character share Apply, which picks the composer by a pointer to
 * member; AddInGameUI makes the same two checks itself, as its composer takes no render mode.
 */
#include "core/game/WithHealthBar.h"

namespace tarnwell::core {
namespace {

engine::GameObject& Apply(HeadsUpComposers::Composer HeadsUpComposers::*slot, engine::GameObject& character,
                          engine::Container& container, engine::RenderMode renderMode) {
    const auto composers = container.TryResolve<HeadsUpComposers>();
    // Two things may be absent, the whole set or just this slot; either way the character comes
    // back unchanged, so calls can be chained without a check.
    if (composers == nullptr || !((*composers).*slot))
        return character;
    return ((*composers).*slot)(character, container, renderMode);
}

}  // namespace

engine::GameObject& WithHealthBar(engine::GameObject& character, engine::Container& container,
                                  engine::RenderMode renderMode) {
    return Apply(&HeadsUpComposers::WithHealthBar, character, container, renderMode);
}

engine::GameObject& WithActorDialog(engine::GameObject& character, engine::Container& container,
                                    engine::RenderMode renderMode) {
    return Apply(&HeadsUpComposers::WithActorDialog, character, container, renderMode);
}

engine::GameObject& WithInventoryUI(engine::GameObject& character, engine::Container& container,
                                    engine::RenderMode renderMode) {
    return Apply(&HeadsUpComposers::WithInventoryUI, character, container, renderMode);
}

void AddInGameUI(engine::GameObject& object, engine::Container& container) {
    const auto composers = container.TryResolve<HeadsUpComposers>();
    if (composers != nullptr && composers->AddInGameUI)
        composers->AddInGameUI(object, container);
}

}  // namespace tarnwell::core
