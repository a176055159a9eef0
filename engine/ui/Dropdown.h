#pragma once
// A drop-down list: a caption showing the chosen option; a click opens the list of options
// over the canvas, and choosing one sets the value (its index) and closes the list.

#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {

class Input;

class Dropdown final : public Selectable, public IPointerClickHandler {
public:
    struct OptionData {
        std::string text;
        std::optional<Sprite> image;
    };

    Handle<Text> captionText;
    float itemHeight = 40.0f;
    UiEvent<int> onValueChanged;

    [[nodiscard]] const std::vector<OptionData>& Options() const { return options_; }
    void ClearOptions();
    void AddOptions(const std::vector<std::string>& texts);
    void AddOptions(std::vector<OptionData> options);
    /// Index of the chosen option (0 when there are none).
    [[nodiscard]] int Value() const { return value_; }
    /// Clamped to the options; notifies when it changes.
    void SetValue(int value);
    void SetValueWithoutNotify(int value);
    /// Shows the chosen option's text in the caption.
    void RefreshShownValue();

    [[nodiscard]] bool IsExpanded() const { return static_cast<bool>(list_); }
    void Show();
    void Hide();
    /// The open list's option buttons, in order (empty while closed).
    [[nodiscard]] std::vector<Button*> ItemButtons() const;

    void OnPointerClick(PointerEventData& e) override;
    void OnDisable() override { Hide(); }

private:
    int Clamp(int value) const;
    std::vector<OptionData> options_;
    int value_ = 0;
    Handle<GameObject> list_;
};

enum class ContentType { Standard, IntegerNumber, DecimalNumber };

/// A one-line text entry. Pressing it selects it and turns on the platform's text entry (the
/// on-screen keyboard on phones); while selected it takes the typed text (UTF-8, any
/// character; a source that only reports keys gives letters, digits and spaces), Backspace
/// deletes the last character and Return ends the edit, as does selecting something else.
class InputField final : public Selectable, public IPointerClickHandler {
public:
    Handle<Text> textComponent;
    Handle<Graphic> placeholder;
    /// In characters; 0: no limit.
    int characterLimit = 0;
    ContentType contentType = ContentType::Standard;
    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;

    [[nodiscard]] const std::string& GetText() const { return text_; }
    /// Sets the text (filtered by the content type and limit) and notifies.
    void SetText(const std::string& text);
    void SetTextWithoutNotify(const std::string& text);
    /// Adds the UTF-8 characters that the content type allows, up to the limit; malformed
    /// bytes are dropped.
    void AppendText(std::string_view typed);
    [[nodiscard]] bool IsFocused() const { return focused_; }

    void OnPointerClick(PointerEventData& e) override;
    void Update() override;

private:
    [[nodiscard]] bool Accepts(std::string_view character) const;
    void TypeKeys(const Input& input);
    void DeleteLastCharacter();
    void Show();
    void EndEdit();
    std::string text_;
    int characters_ = 0;
    bool focused_ = false;
};

}  // namespace engine
