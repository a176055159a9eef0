// The per-verb looks of three button templates.

#include "catalogue/InterfaceOverrides.h"

#include "catalogue/BigIconLeftButtonConfig.h"
#include "catalogue/CatalogueTable.h"
#include "catalogue/Configuration.h"

#include "core/contracts/inventory/IInventoryItem.h"
#include "core/contracts/ui/IUiElement.h"
#include "core/events/IEventManager.h"
#include "core/saves/IPurchasable.h"
#include "core/settings/UIElementOverrideSettings.h"

#include <array>

namespace tarnwell::catalogue {

// Each search starts again from the front, so a part formed by the joined ends is removed too:
// ".mo.moneyney" becomes ".money" and then "". A part is erased anywhere in the name, not just at
// its end, and only in the four listed spellings. "250.money" becomes "250".
std::string CleanUp(std::string name) {
    for (const std::string_view part : {".money", ".gems", ".Gems", ".Money"}) {
        for (auto at = name.find(part); at != std::string::npos; at = name.find(part))
            name.erase(at, part.size());
    }
    return name;
}

namespace {

constexpr glm::vec4 kWhite{1, 1, 1, 1};
constexpr glm::vec4 kBlack{0, 0, 0, 1};
constexpr glm::vec4 kRed{1, 0, 0, 1};
constexpr glm::vec4 kGreen{0, 1, 0, 1};

ConfigurationPtr MakeMainButton() {
    core::UIElementOverrideSettings overrides;
    overrides.DropShadow = true;
    // Overrides are set per verb and per aspect: Play has a text color and a sound, Loadout a
    // sound and a particle effect. An aspect without an entry for a verb is simply not overridden
    // here.
    overrides.DisplayTextColorOverrides = {{"Play", kGreen}};
    overrides.DisplayTextSoundOverrides = {{"Play", "AccentInteractionClip.AudioClip"},
                                           {"Loadout", "collectammo.AudioClip"}};
    overrides.ParticleEffectOverrides = {{"Loadout", "RayParticle.UIElement"}};
    auto c = MakeConfiguration("MainButton.UIElement");
    c->Add(Config::UIElementOverrideConfig, std::move(overrides));
    return c;
}

core::StyleSetting Style(float backgroundOpacity, glm::vec4 name, glm::vec4 description, glm::vec4 message) {
    core::StyleSetting style;
    style.BackgroundOpacity = backgroundOpacity;
    style.NameColor = name;
    style.DescriptionColor = description;
    style.MessageColor = message;
    return style;
}

/// The name of the command's context (an article, an item) as the button's label; the element's
/// own name when the command carries another kind of context or none.
template <class Context>
std::string ContextName(const core::IUiElement& element) {
    // Two steps can come up empty, the command and then its context, so each is tested before it
    // is used.
    const auto command = element.GetCommand<std::shared_ptr<Context>>();
    const std::shared_ptr<Context> context = command != nullptr ? command->Context() : nullptr;
    return context != nullptr ? context->Name() : element.GetName();
}

ConfigurationPtr MakeScaleableRichIconButton() {
    core::UIElementOverrideSettings overrides;
    overrides.DropShadow = false;
    // The entries are functions of the element, not fixed texts, so the label can follow the
    // command the element carries. ChestItemReward has an entry that returns an empty string,
    // which is not the same as having no entry.
    overrides.DisplayTextOverides = {
        {"BuyItem", &ContextName<core::IPurchasable>},
        {"EquipItem", &ContextName<core::IInventoryItem>},
        {"ChestItemReward", [](const core::IUiElement&) { return std::string(); }}};
    overrides.DisplayTextSoundOverrides = {{"BuyItem", "ItemPurchasedClip.AudioClip"}};
    // EquipItem has a label function above but no style of its own. BuyItem and Default hold equal
    // styles, so a change to their common look has to be made in both.
    overrides.DisplayStyleOverrides = {
        {"BuyItem", Style(0.25f, kWhite, kRed, kGreen)},
        {"Default", Style(0.25f, kWhite, kRed, kGreen)},
        {"ChestItemReward", Style(0, kBlack, kWhite, kWhite)},
    };
    auto c = MakeConfiguration("ScaleableRichIconButton.UIElement");
    c->Add(Config::UIElementOverrideConfig, std::move(overrides));
    return c;
}

}  // namespace

void AddInterfaceOverrides(CatalogueTable& table) {
    table.emplace("MainButtonConfig", [](engine::Container&) { return MakeMainButton(); });
    table.emplace("ScaleableRichIconButtonConfig",
                  [](engine::Container&) { return MakeScaleableRichIconButton(); });
    // Of the three builders only this one uses the container: it resolves the event manager when
    // the configuration is built, so the manager has to be available by then.
    table.emplace("BigIconLeftButtonConfig", [](engine::Container& scope) {
        return std::make_shared<BigIconLeftButtonConfig>(scope.Resolve<core::IEventManager>());
    });
}

}  // namespace tarnwell::catalogue
