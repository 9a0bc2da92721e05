/*
 * Edits a line of text at its end. While focused, Update passes the frame's input to Type, which
 * filters it through Accepts, changes text_ and notifies; text set from code is only cut to the
 * limit. text_ is the master copy, and Sync pushes it to the label and placeholder. Focus follows
 * the EventSystem selection: selecting or clicking activates the field, and deselecting,
 * disabling, Return or Escape leads to EndEdit.
 */
#include "platform/ui/InputField.h"

#include <cmath>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/render/RenderDevice.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiPainter.h"

namespace bv {

BV_COMPONENT(InputField);

namespace {
// Length in bytes of the UTF-8 sequence starting with this byte.
size_t SequenceLength(unsigned char c) {
  if (c < 0x80) return 1;
  if ((c >> 5) == 0x6) return 2;
  if ((c >> 4) == 0xE) return 3;
  if ((c >> 3) == 0x1E) return 4;
  return 1;
}

size_t CodePoints(const std::string& s) {
  size_t n = 0;
  // Continuation bytes (10xxxxxx) are not counted, so a two-byte letter counts as one character.
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

void PopCodePoint(std::string& s) {
  // Removes bytes from the back up to and including a lead byte, so no partial character is left
  // behind.
  while (!s.empty()) {
    unsigned char c = static_cast<unsigned char>(s.back());
    s.pop_back();
    if ((c & 0xC0) != 0x80) break;
  }
}
}  // namespace

void InputField::Fields(FieldVisitor& v) {
  Selectable::Fields(v);
  v("text", text_);
  v("contentType", contentType);
  v("characterLimit", characterLimit);
  v("textComponent", textComponent);
  v("placeholder", placeholder);
  v("caretColor", caretColor);
  v("onValueChanged", onValueChanged.calls);
  v("onEndEdit", onEndEdit.calls);
}

void InputField::Awake() { Sync(); }

void InputField::SetTextWithoutNotify(const std::string& t) {
  text_ = t;
  if (characterLimit > 0)
    while (CodePoints(text_) > static_cast<size_t>(characterLimit)) PopCodePoint(text_);
  Sync();
}

void InputField::SetText(const std::string& t) {
  std::string before = text_;
  SetTextWithoutNotify(t);
  // Compares after the cut, so text that is shortened back to the old value does not notify.
  if (text_ != before) onValueChanged.Invoke(text_);
}

void InputField::Sync() {
  if (Text* t = textComponent) t->text = text_;
  if (Graphic* p = placeholder) p->SetEnabled(text_.empty());
}

bool InputField::Accepts(char32_t c) const {
  if (c < 0x20 || c == 0x7F) return false;
  if (characterLimit > 0 && CodePoints(text_) >= static_cast<size_t>(characterLimit)) return false;
  switch (contentType) {
    case ContentType::Standard:
      return true;
    case ContentType::IntegerNumber:
      // Typing only appends, so a minus sign is valid only while the text is empty.
      return (c >= '0' && c <= '9') || (c == '-' && text_.empty());
    case ContentType::DecimalNumber:
      return (c >= '0' && c <= '9') || (c == '-' && text_.empty()) ||
             (c == '.' && text_.find('.') == std::string::npos);
  }
  return false;
}

void InputField::Type(const std::string& utf8) {
  std::string before = text_;
  for (size_t i = 0; i < utf8.size() && focused_;) {
    unsigned char c = static_cast<unsigned char>(utf8[i]);
    // A sequence cut short at the end of the input is limited to the bytes that remain.
    size_t n = std::min(SequenceLength(c), utf8.size() - i);
    if (c == '\b') {
      PopCodePoint(text_);
    } else if (c == '\n' || c == '\r') {
      // Return reports the change before ending the edit, so onValueChanged precedes onEndEdit.
      // Updating before prevents a second report after the loop. EndEdit clears the focus, which
      // stops the loop and drops the rest of the input unless a handler focuses the field again.
      Sync();
      if (text_ != before) onValueChanged.Invoke(text_);
      before = text_;
      EndEdit();
    } else if (Accepts(n == 1 ? c : 0x80)) {
      // A multi-byte character was tested as 0x80, which passes the control check but is no digit:
      // number fields refuse it and Standard takes its bytes whole.
      text_.append(utf8, i, n);
    }
    i += n;
  }
  if (text_ != before) {
    Sync();
    onValueChanged.Invoke(text_);
  }
}

void InputField::Update() {
  if (!focused_) return;
  if (!Input::inputString().empty()) Type(Input::inputString());
  // Checked again because Type may already have ended the edit.
  if (focused_ && Input::GetKeyDown(KeyCode::Escape)) EndEdit();
}

void InputField::ActivateInputField() {
  if (!IsInteractable()) return;
  // Skipped when already selected, so a call coming from OnSelect does not select again.
  if (EventSystem::currentSelectedGameObject() != gameObject())
    EventSystem::SetSelectedGameObject(gameObject());
  focused_ = true;
}

void InputField::DeactivateInputField() { EndEdit(); }

void InputField::EndEdit() {
  if (!focused_) return;
  // Cleared before the selection changes, so an OnDeselect reached from there returns at the guard
  // and onEndEdit fires once per edit.
  focused_ = false;
  if (EventSystem::currentSelectedGameObject() == gameObject())
    EventSystem::SetSelectedGameObject(nullptr);
  onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }

void InputField::OnSelect() { ActivateInputField(); }

void InputField::OnDeselect() { EndEdit(); }

void InputField::OnDisable() {
  Selectable::OnDisable();
  EndEdit();
}

void InputField::DrawOverlay(UiPainter& p, const RectTransform& rt) {
  if (!focused_) return;
  // A blinking caret, on a little more than half the time.
  if (std::fmod(Time::unscaledTime(), 1.0f) > 0.55f) return;
  Text* label = textComponent;
  const RectTransform* area = label ? label->GetComponent<RectTransform>() : &rt;
  if (!area) area = &rt;
  Rect box = p.ToDevice(area->ScreenRect());
  float size = (label ? label->fontSize : 36) * p.Length(1);
  float width = text_.empty() ? 0 : p.device().MeasureText(text_, size, label && label->bold).x;
  Vector2 a = label ? AnchorFraction(label->alignment) : Vector2(0, 0.5f);
  // The caret sits at the end of the aligned text: in a box 200 wide, centred text 80 wide starts
  // at 60 and puts it at 140.
  float x = box.x + (box.width - width) * a.x + width;
  float h = size * 1.1f;
  float y = box.y + (box.height - h) * (1 - a.y);
  p.device().FillRect({x + 1, y, std::max(1.0f, p.Length(3)), h}, p.Faded(caretColor));
}

}  // namespace bv
