#pragma once
#include <string>

#include "platform/engine/Ref.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"
#include "platform/ui/UiOverlay.h"

namespace bv {

class Graphic;
class Text;

// A one-line text box. Tapping it focuses it; typed text goes in while it has focus, and
// Return, Escape or a tap elsewhere ends the edit (onEndEdit with the text). Number fields
// only take what can make a number. The text shows through its Text child; the placeholder
// shows while it is empty.
class InputField : public Selectable, public PointerClickHandler, public UiOverlay {
 public:
  enum class ContentType { Standard, IntegerNumber, DecimalNumber };

  ContentType contentType = ContentType::Standard;
  int characterLimit = 0;  // 0: no limit
  Ref<Text> textComponent;
  Ref<Graphic> placeholder;
  Color caretColor{0.1f, 0.1f, 0.1f, 1};
  UiEvent<const std::string&> onValueChanged;
  UiEvent<const std::string&> onEndEdit;

  const std::string& text() const { return text_; }
  // Sets the text (cut to the limit) and notifies onValueChanged if it changed.
  void SetText(const std::string& t);
  void SetTextWithoutNotify(const std::string& t);
  bool isFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();

  // Whether a character may go in after the current text.
  bool Accepts(char32_t c) const;

  void OnPointerClick(PointerEventData& e) override;
  void OnSelect() override;
  void OnDeselect() override;
  void DrawOverlay(UiPainter& painter, const RectTransform& rt) override;

  void Awake() override;
  void Update() override;
  void OnDisable() override;
  void Fields(FieldVisitor& v) override;

 private:
  void Type(const std::string& utf8);
  void EndEdit();
  void Sync();

  std::string text_;
  bool focused_ = false;
};

}  // namespace bv
