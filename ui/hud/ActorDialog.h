#pragma once
// The speech bubble of one character. It keeps nothing: on every call it looks its parts up by
// name among its object's descendants (inactive ones included): "ActorDialog.UICanvas" (the
// bubble) and "DialogContent" (with the text of the line below it). A display should hold one of
// each; with more, the first is used and the duplication is logged.

#include "core/contracts/ui/IActorDialog.h"
#include "engine/scene/Component.h"

#include <string>

namespace tarnwell::ui {

class ActorDialog final : public engine::Component, public core::IActorDialog {
public:
    static constexpr const char* kCanvasPart = "ActorDialog.UICanvas";
    static constexpr const char* kContentPart = "DialogContent";

    void SetActive(bool activeStatus) override;
    void UpdateDialog(const std::string& text) override;

private:
    [[nodiscard]] engine::GameObject* Part(const char* name) const;
};

}  // namespace tarnwell::ui
