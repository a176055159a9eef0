/*
 * Makes the interface components known to the ComponentRegistry under text names, so that their
 * values can be read and written by property name. RegisterUiToolkitComponents is the only entry
 * point; the helpers above it turn enums, padding and alignment into forms the registry can carry.
 * A value takes one of three paths: straight to a member (Field), through a getter and setter pair
 * (Property), or as a link to another object (Reference). Enum values travel as names, looked up
 * in tables whose order must follow the enum's numeric values. A name that NameOf's counterpart
 * FromName or SetAlignment does not know is logged and leaves the component as it was.
 */
#include "engine/ui/UiToolkitComponents.h"

#include "engine/log/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutFitters.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/OnScreenControls.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMesh.h"

#include <array>
#include <string>

namespace engine {
namespace {
// Beyond this a glyph would not fit any atlas the device can make.
constexpr double kMaxFontSize = 1000;
}  // namespace

namespace {

// Reads an enum as text by using its numeric value as an index into the table. With kFitModes,
// value 2 gives "PreferredSize".
template <class E, size_t N>
std::string NameOf(E value, const std::array<const char*, N>& names) {
    // A negative enum value wraps to a huge size_t here, so the single upper bound check below
    // covers both ends.
    const auto i = static_cast<size_t>(value);
    // A value outside the table reads as the first name. With kFitModes, value 7 gives
    // "Unconstrained", so reading it and writing it back through FromName stores 0, not 7.
    return i < N ? names[i] : names[0];
}

// Unknown names are content errors: logged, and the field keeps its value.
template <class E, size_t N>
void FromName(E& field, const std::string& name, const std::array<const char*, N>& names, const char* what) {
    // Compares in table order and stops at the first match, so a name listed twice would give the
    // lower value. The match is exact, including case: "minsize" does not match "MinSize".
    for (size_t i = 0; i < N; ++i) {
        if (name == names[i]) {
            // The position in the table becomes the enum value: "Elastic" in kMovementTypes is at
            // 1, so the field gets the enumerator with value 1.
            field = static_cast<E>(i);
            return;
        }
    }
    // Reached only when no name matched, before anything was written. The caller's label goes in
    // the middle, as in "UI: unknown fit mode Foo".
    Log::Error("UI: unknown {0} {1}", what, name);
}

// In this table and those below, position is meaning: entry i must name the enumerator with value
// i. Reordering an enum or inserting into its middle without the same change here makes content
// select the wrong mode with no error logged. The strings are also what content has to spell, so
// renaming one makes existing content that uses the old name fail the lookup.
constexpr std::array<const char*, 3> kFitModes = {"Unconstrained", "MinSize", "PreferredSize"};
constexpr std::array<const char*, 5> kAspectModes = {"None", "WidthControlsHeight", "HeightControlsWidth",
                                                     "FitInParent", "EnvelopeParent"};
constexpr std::array<const char*, 2> kScaleModes = {"ConstantPixelSize", "ScaleWithScreenSize"};
constexpr std::array<const char*, 3> kMovementTypes = {"Unrestricted", "Elastic", "Clamped"};
constexpr std::array<const char*, 2> kVisibility = {"Permanent", "AutoHide"};
constexpr std::array<const char*, 3> kContentTypes = {"Standard", "IntegerNumber", "DecimalNumber"};

// Packs the four sides in the order left, right, top, bottom: x = 4, y = 8, z = 2, w = 6 means
// left 4, right 8, top 2 and bottom 6. This is not the clockwise order some layout systems use.
glm::ivec4 PaddingOf(const LayoutGroup& g) {
    return {g.padding.left, g.padding.right, g.padding.top, g.padding.bottom};
}
// Fills the padding by position, so the vector must hold the sides in the order PaddingOf gives
// them. Change both together, or a value read and written back lands on other sides.
void SetPadding(LayoutGroup& g, const glm::ivec4& p) {
    g.padding = {p.x, p.y, p.z, p.w};
}
// The anchor names come from TextAnchorName, not from a table in this file. The result is copied
// into a std::string, the same type the setter takes.
std::string AlignmentOf(const LayoutGroup& g) {
    return std::string(TextAnchorName(g.childAlignment));
}
// Counterpart of AlignmentOf. The lookup result is tested before Value() is taken, so an unknown
// name is logged and the group keeps its present alignment.
void SetAlignment(LayoutGroup& g, const std::string& name) {
    if (const auto alignment = TextAnchorFromName(name))
        g.childAlignment = alignment.Value();
    else
        Log::Error("UI: unknown child alignment {0}", name);
}

// Registers the properties that the horizontal and vertical groups have in common, so both accept
// the same content. G must convert to LayoutGroup for the padding and alignment helpers, and must
// have the spacing, childControl and childForceExpand members used below.
template <class G>
void RegisterLine(ComponentRegistry& registry, const char* name) {
    // The lambdas take G itself, so they work whether a member is declared in G or in a base
    // class. A pointer such as &G::spacing would have the base class's member pointer type if the
    // member were inherited.
    registry.Register<G>(name)
        .Property(
            "padding", [](const G& g) { return PaddingOf(g); },
            [](G& g, const glm::ivec4& p) { SetPadding(g, p); })
        .Property(
            "childAlignment", [](const G& g) { return AlignmentOf(g); },
            [](G& g, const std::string& n) { SetAlignment(g, n); })
        .Property(
            "spacing", [](const G& c) -> float { return c.spacing; },
            [](G& c, const float& v) { c.spacing = v; })
        .Property(
            "childControlWidth", [](const G& c) -> bool { return c.childControlWidth; },
            [](G& c, const bool& v) { c.childControlWidth = v; })
        .Property(
            "childControlHeight", [](const G& c) -> bool { return c.childControlHeight; },
            [](G& c, const bool& v) { c.childControlHeight = v; })
        .Property(
            "childForceExpandWidth", [](const G& c) -> bool { return c.childForceExpandWidth; },
            [](G& c, const bool& v) { c.childForceExpandWidth = v; })
        .Property(
            "childForceExpandHeight", [](const G& c) -> bool { return c.childForceExpandHeight; },
            [](G& c, const bool& v) { c.childForceExpandHeight = v; });
}

}  // namespace

// Call this on a registry before content that names these components is read from it. The quoted
// strings are the names content uses and are independent of the C++ names: a member can be renamed
// freely, but changing its string changes the content format.
void RegisterUiToolkitComponents(ComponentRegistry& registry) {
    registry.Register<RectTransform>("RectTransform")
        .Property("anchorMin", &RectTransform::AnchorMin, &RectTransform::SetAnchorMin)
        .Property("anchorMax", &RectTransform::AnchorMax, &RectTransform::SetAnchorMax)
        .Property("pivot", &RectTransform::Pivot, &RectTransform::SetPivot)
        .Property("anchoredPosition", &RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition)
        .Property("sizeDelta", &RectTransform::SizeDelta, &RectTransform::SetSizeDelta);
    registry.Register<Canvas>("Canvas")
        .Property("renderMode", &Canvas::RenderModeName, &Canvas::SetRenderModeName)
        .Property("sortingOrder", &Canvas::SortingOrder, &Canvas::SetSortingOrder)
        .Property("planeDistance", &Canvas::PlaneDistance, &Canvas::SetPlaneDistance);
    // The scale mode is carried as text through kScaleModes, while the numbers beside it are bound
    // directly to their members.
    registry.Register<CanvasScaler>("CanvasScaler")
        .Property(
            "uiScaleMode", [](const CanvasScaler& s) { return NameOf(s.uiScaleMode, kScaleModes); },
            [](CanvasScaler& s, const std::string& n) {
                FromName(s.uiScaleMode, n, kScaleModes, "scale mode");
            })
        .Field("referenceResolution", &CanvasScaler::referenceResolution)
        .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
        .Field("scaleFactor", &CanvasScaler::scaleFactor);
    registry.Register<CanvasGroup>("CanvasGroup")
        .Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
    registry.Register<Mask>("Mask").Field("showMaskGraphic", &Mask::showMaskGraphic);
    registry.Register<Shadow>("Shadow")
        .Field("effectColor", &Shadow::effectColor)
        .Field("effectDistance", &Shadow::effectDistance);
    // The image type is converted to and from text by the class itself, through TypeName and
    // SetTypeName, so its names are not among the tables above.
    registry.Register<Image>("Image")
        .Property("color", &Image::Color, &Image::SetColor)
        .Property(
            "raycastTarget", [](const Image& c) -> bool { return c.raycastTarget; },
            [](Image& c, const bool& v) { c.raycastTarget = v; })
        .Field("preserveAspect", &Image::preserveAspect)
        .Property("type", &Image::TypeName, &Image::SetTypeName)
        .Property("fillAmount", &Image::FillAmount, &Image::SetFillAmount);
    registry.Register<TextMesh>("TextMesh")
        .Property("text", &TextMesh::GetText, &TextMesh::SetText)
        .Property("font", &TextMesh::FontName, &TextMesh::SetFontName)
        .Property("characterSize", &TextMesh::CharacterSize, &TextMesh::SetCharacterSize)
        .Property("bold", &TextMesh::Bold, &TextMesh::SetBold)
        .Property("color", &TextMesh::Color, &TextMesh::SetColor);
    // Each Range call follows the property it limits, here the three font sizes, each from 0 to
    // kMaxFontSize. Keep the pairs together when adding or moving entries, or the limit ends up on
    // a different property.
    registry.Register<Text>("Text")
        .Property("text", &Text::GetText, &Text::SetText)
        .Property("font", &Text::FontName, &Text::SetFontName)
        .Property("fontSize", &Text::FontSize, &Text::SetFontSize)
        .Range(0, kMaxFontSize)
        .Property("enableAutoSizing", &Text::AutoSizing, &Text::SetAutoSizing)
        .Property("fontSizeMin", &Text::FontSizeMin, &Text::SetFontSizeMin)
        .Range(0, kMaxFontSize)
        .Property("fontSizeMax", &Text::FontSizeMax, &Text::SetFontSizeMax)
        .Range(0, kMaxFontSize)
        .Property("fontStyle", &Text::Style, &Text::SetStyle)
        .Property("fontWeight", &Text::Weight, &Text::SetWeight)
        .Property("alignment", &Text::AlignmentName, &Text::SetAlignmentName)
        .Property("margin", &Text::Margin, &Text::SetMargin)
        .Property("lineSpacing", &Text::LineSpacing, &Text::SetLineSpacing)
        .Property("richText", &Text::RichText, &Text::SetRichText)
        .Property("enableWordWrapping", &Text::WordWrapping, &Text::SetWordWrapping)
        .Property("color", &Text::Color, &Text::SetColor)
        .Property(
            "raycastTarget", [](const Text& c) -> bool { return c.raycastTarget; },
            [](Text& c, const bool& v) { c.raycastTarget = v; });
    RegisterLine<HorizontalLayoutGroup>(registry, "HorizontalLayoutGroup");
    RegisterLine<VerticalLayoutGroup>(registry, "VerticalLayoutGroup");
    // Registered apart from RegisterLine because it has a cell size and none of the childControl
    // or childForceExpand switches. Padding and alignment still go through the shared helpers, so
    // they are written in content as for the line groups.
    registry.Register<GridLayoutGroup>("GridLayoutGroup")
        .Property(
            "padding", [](const GridLayoutGroup& g) { return PaddingOf(g); },
            [](GridLayoutGroup& g, const glm::ivec4& p) { SetPadding(g, p); })
        .Property(
            "childAlignment", [](const GridLayoutGroup& g) { return AlignmentOf(g); },
            [](GridLayoutGroup& g, const std::string& n) { SetAlignment(g, n); })
        .Field("cellSize", &GridLayoutGroup::cellSize)
        .Field("spacing", &GridLayoutGroup::spacing);
    registry.Register<LayoutElement>("LayoutElement")
        .Field("ignoreLayout", &LayoutElement::ignoreLayout)
        .Field("minWidth", &LayoutElement::minWidth)
        .Field("minHeight", &LayoutElement::minHeight)
        .Field("preferredWidth", &LayoutElement::preferredWidth)
        .Field("preferredHeight", &LayoutElement::preferredHeight)
        .Field("flexibleWidth", &LayoutElement::flexibleWidth)
        .Field("flexibleHeight", &LayoutElement::flexibleHeight);
    // Both axes use kFitModes and the same log label, so an unknown name in either reads "unknown
    // fit mode" without saying which axis it was meant for.
    registry.Register<ContentSizeFitter>("ContentSizeFitter")
        .Property(
            "horizontalFit", [](const ContentSizeFitter& f) { return NameOf(f.horizontalFit, kFitModes); },
            [](ContentSizeFitter& f, const std::string& n) {
                FromName(f.horizontalFit, n, kFitModes, "fit mode");
            })
        .Property(
            "verticalFit", [](const ContentSizeFitter& f) { return NameOf(f.verticalFit, kFitModes); },
            [](ContentSizeFitter& f, const std::string& n) {
                FromName(f.verticalFit, n, kFitModes, "fit mode");
            });
    registry.Register<AspectRatioFitter>("AspectRatioFitter")
        .Property(
            "aspectMode", [](const AspectRatioFitter& f) { return NameOf(f.aspectMode, kAspectModes); },
            [](AspectRatioFitter& f, const std::string& n) {
                FromName(f.aspectMode, n, kAspectModes, "aspect mode");
            })
        .Field("aspectRatio", &AspectRatioFitter::aspectRatio);
    registry.Register<Button>("Button")
        .Property("interactable", &Button::Interactable, &Button::SetInteractable)
        .Reference("targetGraphic", &Button::TargetGraphic, &Button::SetTargetGraphic);
    // Registered by name alone: content can refer to the type, but there are no properties to set
    // through this registration.
    registry.Register<EventTrigger>("EventTrigger");
    // The limits and wholeNumbers are bound as plain members, while value goes through
    // SetValueWithoutNotify. Code that must react to a value written through the registry has to
    // hook in there.
    registry.Register<Slider>("Slider")
        .Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Property("value", &Slider::Value, &Slider::SetValueWithoutNotify)
        .Reference("targetGraphic", &Slider::TargetGraphic, &Slider::SetTargetGraphic)
        .Reference("fillRect", &Slider::fillRect)
        .Reference("handleRect", &Slider::handleRect);
    registry.Register<Scrollbar>("Scrollbar")
        .Property("value", &Scrollbar::Value, &Scrollbar::SetValueWithoutNotify)
        .Property("size", &Scrollbar::Size, &Scrollbar::SetSize)
        .Reference("targetGraphic", &Scrollbar::TargetGraphic, &Scrollbar::SetTargetGraphic)
        .Reference("handleRect", &Scrollbar::handleRect);
    // Two enums are carried as text here, each with its own table; the getter and setter of a
    // property must name the same table, or a value would not survive being read and written back.
    registry.Register<ScrollRect>("ScrollRect")
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Property(
            "movementType", [](const ScrollRect& s) { return NameOf(s.movementType, kMovementTypes); },
            [](ScrollRect& s, const std::string& n) {
                FromName(s.movementType, n, kMovementTypes, "movement type");
            })
        .Field("elasticity", &ScrollRect::elasticity)
        .Field("inertia", &ScrollRect::inertia)
        .Field("decelerationRate", &ScrollRect::decelerationRate)
        .Field("scrollSensitivity", &ScrollRect::scrollSensitivity)
        .Property(
            "verticalScrollbarVisibility",
            [](const ScrollRect& s) { return NameOf(s.verticalScrollbarVisibility, kVisibility); },
            [](ScrollRect& s, const std::string& n) {
                FromName(s.verticalScrollbarVisibility, n, kVisibility, "scroll bar visibility");
            })
        .Reference("content", &ScrollRect::content)
        .Reference("viewport", &ScrollRect::viewport)
        .Reference("verticalScrollbar", &ScrollRect::verticalScrollbar);
    registry.Register<Dropdown>("Dropdown")
        .Field("itemHeight", &Dropdown::itemHeight)
        .Reference("targetGraphic", &Dropdown::TargetGraphic, &Dropdown::SetTargetGraphic)
        .Reference("captionText", &Dropdown::captionText);
    registry.Register<InputField>("InputField")
        .Field("characterLimit", &InputField::characterLimit)
        .Property(
            "contentType", [](const InputField& f) { return NameOf(f.contentType, kContentTypes); },
            [](InputField& f, const std::string& n) {
                FromName(f.contentType, n, kContentTypes, "content type");
            })
        .Property("text", &InputField::GetText, &InputField::SetTextWithoutNotify)
        .Reference("targetGraphic", &InputField::TargetGraphic, &InputField::SetTargetGraphic)
        .Reference("textComponent", &InputField::textComponent)
        .Reference("placeholder", &InputField::placeholder);
    // The registered string names the component type, while joystickName is a value of each
    // instance, so several joysticks can carry different names.
    registry.Register<OnScreenJoystick>("OnScreenJoystick")
        .Field("joystickName", &OnScreenJoystick::joystickName)
        .Field("handleRange", &OnScreenJoystick::handleRange)
        .Field("deadZone", &OnScreenJoystick::deadZone)
        .Field("keyboardAxes", &OnScreenJoystick::keyboardAxes)
        .Reference("handle", &OnScreenJoystick::handle);
    registry.Register<RadialMenu>("RadialMenu")
        .Field("menuName", &RadialMenu::menuName)
        .Field("radius", &RadialMenu::radius)
        .Field("buttonSize", &RadialMenu::buttonSize)
        .Field("iconInset", &RadialMenu::iconInset)
        .Field("labelFont", &RadialMenu::labelFont)
        .Field("labelSize", &RadialMenu::labelSize)
        .Reference("buttonPlate", &RadialMenu::buttonPlate);
    registry.Register<FireButton>("FireButton").Field("disabledAlpha", &FireButton::disabledAlpha);
    registry.Register<ValueBar>("ValueBar").Reference("fill", &ValueBar::fill);
}

}  // namespace engine
