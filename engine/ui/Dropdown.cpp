/*
 * Runs two selectable controls. A dropdown builds its list as scene objects under the root canvas
 * when it opens and destroys them when it closes; a picked item goes through SetValue, which
 * stores the index, updates the caption and then tells the listeners. An input field takes focus
 * on a click and reads the Input module in Update until Return or a change of selection ends the
 * edit. Text enters the field through AppendText, which filters it and keeps the character count
 * in step.
 */
#include "engine/ui/Dropdown.h"

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>

namespace engine {

// With three options, 7 becomes 2 and -1 becomes 0. An empty list also gives 0, which is then no
// valid index, so code that reads options_ has to test for empty first.
int Dropdown::Clamp(int value) const {
    return options_.empty() ? 0 : std::clamp(value, 0, static_cast<int>(options_.size()) - 1);
}

void Dropdown::ClearOptions() {
    options_.clear();
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const std::string& t : texts) options_.push_back({t, std::nullopt});
    // The index may have stood at 0 over an empty list, so the first option added has to reach the
    // caption here.
    RefreshShownValue();
}

void Dropdown::AddOptions(std::vector<OptionData> options) {
    for (OptionData& o : options) options_.push_back(std::move(o));
    RefreshShownValue();
}

void Dropdown::SetValue(int value) {
    const int v = Clamp(value);
    if (v == value_)
        return;
    // Stored before the event is raised, so a listener that reads Value() sees the new index.
    value_ = v;
    RefreshShownValue();
    onValueChanged.Invoke(value_);
}

void Dropdown::SetValueWithoutNotify(int value) {
    value_ = Clamp(value);
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    if (Text* caption = captionText.Get())
        caption->SetText(options_.empty() ? std::string() : options_[static_cast<size_t>(value_)].text);
}

void Dropdown::OnPointerClick(PointerEventData&) {
    if (!IsInteractable())
        return;
    IsExpanded() ? Hide() : Show();
}

// Show creates one child with a Button per option, so a button's position here equals its option
// index.
std::vector<Button*> Dropdown::ItemButtons() const {
    std::vector<Button*> out;
    if (GameObject* list = list_.Get()) {
        for (size_t i = 0; i < list->ChildCount(); ++i) {
            if (Button* b = list->Child(i).GetComponent<Button>())
                out.push_back(b);
        }
    }
    return out;
}

void Dropdown::Show() {
    // The list hangs under the root canvas, last, so it draws over everything else of it.
    Canvas* root = nullptr;
    // IsRootCanvas holds only for a canvas with none above it, so nested canvases on the way up
    // are passed over.
    for (GameObject* o = &Owner(); o != nullptr; o = o->Parent()) {
        if (Canvas* c = o->GetComponent<Canvas>(); c != nullptr && c->IsRootCanvas())
            root = c;
    }
    const RectTransform* own = RectTransform::Of(Owner());
    if (root == nullptr || own == nullptr || options_.empty())
        return;
    glm::mat4 toCanvas(1.0f);
    // Multiplies the local matrices from this object up to, but not including, the root canvas.
    // The result takes a point of this control into the canvas's own space.
    for (GameObject* o = &Owner(); o != &root->Owner(); o = o->Parent())
        toCanvas = o->GetTransform().LocalMatrix() * toCanvas;
    const Rect& r = own->GetRect();
    const glm::vec2 below(toCanvas * glm::vec4(r.x, r.y, 0.0f, 1.0f));

    GameObject& list = root->Owner().CreateChild("Dropdown List");
    RectTransform& lr = list.AddComponent<RectTransform>();
    // The pivot is the list's top left corner and is placed at the control's (r.x, r.y) corner, so
    // the list extends downwards from there. Three options of height 40 make it 120 high.
    lr.SetPivot({0.0f, 1.0f});
    lr.SetAnchoredPosition(below);
    lr.SetSizeDelta({r.width, itemHeight * static_cast<float>(options_.size())});
    list.AddComponent<Image>().SetColor({0.15f, 0.15f, 0.15f, 1.0f});
    auto& group = list.AddComponent<VerticalLayoutGroup>();
    group.childForceExpandHeight = false;
    for (size_t i = 0; i < options_.size(); ++i) {
        GameObject& item = list.CreateChild("Item " + std::to_string(i) + ": " + options_[i].text);
        item.AddComponent<RectTransform>();
        item.AddComponent<LayoutElement>().preferredHeight = itemHeight;
        item.AddComponent<Image>().SetColor({0.25f, 0.25f, 0.25f, 1.0f});
        auto& button = item.AddComponent<Button>();
        const int index = static_cast<int>(i);
        // The list lives under the canvas and not under this control, so the listener holds a
        // handle and checks it instead of keeping a bare pointer. Picking the option already
        // chosen raises no event but still closes the list.
        Handle<Dropdown> self(this);
        button.onClick.AddListener([self, index] {
            if (Dropdown* d = self.Get()) {
                d->SetValue(index);
                d->Hide();
            }
        });
        GameObject& label = item.CreateChild("Item Label");
        RectTransform& tr = label.AddComponent<RectTransform>();
        tr.SetAnchorMin({0.0f, 0.0f});
        tr.SetAnchorMax({1.0f, 1.0f});
        tr.SetSizeDelta({-20.0f, 0.0f});
        Text& text = label.AddComponent<Text>();
        text.SetText(options_[i].text);
        text.SetAlignment(TextAnchor::MiddleLeft);
        text.SetFontSize(itemHeight * 0.5f);
        // The label covers the item, so it must not take the pointer hit meant for the button
        // beneath it.
        text.raycastTarget = false;
    }
    list_ = &list;
}

// Does nothing to the scene when no list is open, so OnDisable can call it at any time. Resetting
// the handle makes IsExpanded false, and the next click builds a fresh list from the current
// options.
void Dropdown::Hide() {
    if (GameObject* list = list_.Get()) {
        list->SetActive(false);
        GetWorld().Destroy(*list);
    }
    list_.Reset();
}

// ----- input field -----

namespace {

// UTF-8 continuation bytes have the form 10xxxxxx; every other byte value is not part of a
// character's tail.
bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// Bytes of the UTF-8 character starting `text`, or 0 when it is malformed or cut short.
size_t CharacterLength(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    // Leads 0x80 to 0xC1 are continuation bytes or could only begin an overlong form, and those
    // from 0xF5 up would lie past U+10FFFF, so both give 0. The bytes E2 82 AC give 3, and both
    // followers pass the check below.
    const size_t length = lead < 0x80   ? 1
                          : lead < 0xC2 ? 0
                          : lead < 0xE0 ? 2
                          : lead < 0xF0 ? 3
                          : lead < 0xF5 ? 4
                                        : 0;
    if (length == 0 || length > text.size())
        return 0;
    for (size_t i = 1; i < length; ++i) {
        if (!IsContinuation(static_cast<unsigned char>(text[i])))
            return 0;
    }
    return length;
}

// Counts the bytes that are not continuations, which equals the number of characters in
// well-formed text: 61 C3 A9 is three bytes but two characters.
int CountCharacters(std::string_view text) {
    return static_cast<int>(std::count_if(
        text.begin(), text.end(), [](char c) { return !IsContinuation(static_cast<unsigned char>(c)); }));
}

}  // namespace

// Takes one whole, non-empty character and judges it against the text accepted so far. In a
// decimal field, setting "-1.5.2" gives "-1.52": the minus passes because the text is still empty,
// and the second point is dropped.
bool InputField::Accepts(std::string_view character) const {
    const char c = character[0];
    if (character.size() > 1) {
        // Everything past ASCII is text, except the second block of control characters.
        const bool control =
            static_cast<unsigned char>(c) == 0xC2 && static_cast<unsigned char>(character[1]) < 0xA0;
        return contentType == ContentType::Standard && !control;
    }
    const bool digit = c >= '0' && c <= '9';
    switch (contentType) {
        case ContentType::Standard:
            return static_cast<unsigned char>(c) >= 0x20 && c != 0x7F;
        case ContentType::IntegerNumber:
            return digit || (c == '-' && text_.empty());
        case ContentType::DecimalNumber:
            return digit || (c == '-' && text_.empty()) || (c == '.' && text_.find('.') == std::string::npos);
    }
    return false;
}

void InputField::SetTextWithoutNotify(const std::string& text) {
    const std::string typed = text;  // `text` may be this field's own text
    text_.clear();
    characters_ = 0;
    AppendText(typed);
}

void InputField::SetText(const std::string& text) {
    // The comparison uses the filtered result, so a text whose changes are all rejected raises no
    // event.
    const std::string before = text_;
    SetTextWithoutNotify(text);
    if (text_ != before)
        onValueChanged.Invoke(text_);
}

// Raises no event itself; SetText and Update compare the text before and after. Rejected
// characters do not count towards the limit: with a limit of 3, an integer field given "1a234"
// keeps "123".
void InputField::AppendText(std::string_view typed) {
    while (!typed.empty()) {
        const size_t length = CharacterLength(typed);
        if (length == 0) {
            // Skips a single byte, so reading picks up again at the next valid character.
            typed.remove_prefix(1);
            continue;
        }
        if (characterLimit > 0 && characters_ >= characterLimit)
            break;
        const std::string_view character = typed.substr(0, length);
        if (Accepts(character)) {
            text_.append(character);
            ++characters_;
        }
        typed.remove_prefix(length);
    }
    Show();
}

// Removes the trailing continuation bytes and then the lead byte, so C3 A9 goes as one character.
void InputField::DeleteLastCharacter() {
    if (text_.empty())
        return;
    while (text_.size() > 1 && IsContinuation(static_cast<unsigned char>(text_.back()))) text_.pop_back();
    text_.pop_back();
    characters_ = CountCharacters(text_);
    Show();
}

void InputField::Show() {
    if (Text* t = textComponent.Get(); t != nullptr && t->GetText() != text_)
        t->SetText(text_);
    if (Graphic* p = placeholder.Get())
        p->Owner().SetActive(text_.empty());
}

void InputField::OnPointerClick(PointerEventData&) {
    if (!IsInteractable())
        return;
    // Focus and selection are set together, because Update ends the edit of a focused field that
    // is not the selected object.
    focused_ = true;
    if (UiSystem* ui = GetWorld().FindModule<UiSystem>())
        ui->SetSelected(&Owner());
    if (Input* input = GetWorld().FindModule<Input>())
        input->StartTextInput();
}

void InputField::EndEdit() {
    // Cleared before the check below. After Return this field is still the selected one, and it
    // must not count as a focused next field, or text input would stay on.
    focused_ = false;
    // Moving from one field straight to another keeps the keyboard up.
    const UiSystem* ui = GetWorld().FindModule<UiSystem>();
    const GameObject* next = ui != nullptr ? ui->Selected() : nullptr;
    const InputField* nextField = next != nullptr ? next->GetComponent<InputField>() : nullptr;
    Input* input = GetWorld().FindModule<Input>();
    if (input != nullptr && (nextField == nullptr || !nextField->IsFocused()))
        input->StopTextInput();
    onEndEdit.Invoke(text_);
}

// Relies on the letter and digit key codes being consecutive: B is one past A, so it gives 'b', or
// 'B' with shift. Shift does not affect the digits.
void InputField::TypeKeys(const Input& input) {
    const bool shift = input.GetKey(KeyCode::LeftShift) || input.GetKey(KeyCode::RightShift);
    for (int k = static_cast<int>(KeyCode::A); k <= static_cast<int>(KeyCode::Z); ++k) {
        if (input.GetKeyDown(static_cast<KeyCode>(k))) {
            const char c = static_cast<char>((shift ? 'A' : 'a') + (k - static_cast<int>(KeyCode::A)));
            AppendText(std::string_view(&c, 1));
        }
    }
    for (int k = static_cast<int>(KeyCode::Alpha0); k <= static_cast<int>(KeyCode::Alpha9); ++k) {
        if (input.GetKeyDown(static_cast<KeyCode>(k))) {
            const char c = static_cast<char>('0' + (k - static_cast<int>(KeyCode::Alpha0)));
            AppendText(std::string_view(&c, 1));
        }
    }
    if (input.GetKeyDown(KeyCode::Space))
        AppendText(" ");
}

void InputField::Update() {
    Selectable::Update();
    if (!focused_)
        return;
    UiSystem* ui = GetWorld().FindModule<UiSystem>();
    // A field that lost the selection ends its edit before reading input, so this frame's typing
    // does not land in it.
    if (ui != nullptr && ui->Selected() != &Owner()) {
        EndEdit();
        return;
    }
    Input* input = GetWorld().FindModule<Input>();
    if (input == nullptr)
        return;
    input->StartTextInput();  // another field's end may have turned it off this frame
    // Typing and Backspace in one frame are compared as a whole, so they raise at most one change
    // event.
    const std::string before = text_;
    // Text entry already applied layouts and shift; keys are read only from sources without it,
    // so a platform that sends both never types a character twice.
    if (input->DeliversTypedText()) {
        AppendText(input->TypedText());
    } else {
        TypeKeys(*input);
    }
    if (input->GetKeyDown(KeyCode::Backspace))
        DeleteLastCharacter();
    if (text_ != before)
        onValueChanged.Invoke(text_);
    // Handled last, so the frame's final text is in place and onValueChanged has run before
    // onEndEdit.
    if (input->GetKeyDown(KeyCode::Return))
        EndEdit();
}

}  // namespace engine
