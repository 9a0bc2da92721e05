/*
 * Drives a text field as a player would: a tap or a direct call gives it focus, injected text goes
 * in through Input, and a frame runs so the field can react. The fixture puts the field on a panel
 * that catches taps, hands it a label that mirrors its text, and gathers what onEndEdit reports in
 * a list. The tests then read the text, the focus and that list.
 */
#include <string>
#include <vector>

#include "UiTestScene.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace bv::test {
namespace {

class InputFieldTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    RectTransform* box = Panel("field", canvas, {0, 0}, {400, 80});
    label = With<Text>(Box("label", box->gameObject(), {}, {380, 70}));
    field = With<InputField>(box);
    field->textComponent = label;
    field->onEndEdit.AddListener([this](const std::string& s) { ended.push_back(s); });
    Frame();
  }
  void Type(const std::string& s) {
    Input::InjectText(s);
    Frame();
  }
  InputField* field = nullptr;
  Text* label = nullptr;
  std::vector<std::string> ended;
};

TEST_F(InputFieldTest, TypingGoesInOnlyWhileFocused) {
  Type("12");
  EXPECT_EQ(field->text(), "");
  Tap(At({0, 0}));
  EXPECT_TRUE(field->isFocused());
  Type("12");
  // The backspace takes back the 3, so 12 goes to 123, 12 and then 124.
  Type("3\b4");
  EXPECT_EQ(field->text(), "124");
  EXPECT_EQ(label->text, "124");
  Type("\n");
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ended, std::vector<std::string>{"124"});
  Type("9");
  EXPECT_EQ(field->text(), "124");
}

TEST_F(InputFieldTest, TappingElsewhereEndsTheEdit) {
  Tap(At({0, 0}));
  Type("7");
  Tap(At({0, 400}));
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(EventSystem::currentSelectedGameObject(), nullptr);
  EXPECT_EQ(ended, std::vector<std::string>{"7"});
}

TEST_F(InputFieldTest, NumberFieldsTakeOnlyNumbers) {
  struct Case {
    InputField::ContentType type;
    const char* typed;
    const char* kept;
  } cases[] = {
      {InputField::ContentType::IntegerNumber, "-1a2.5-", "-125"},
      {InputField::ContentType::DecimalNumber, "1.2.3x", "1.23"},
      {InputField::ContentType::Standard, "Tank \xc3\xa9!", "Tank \xc3\xa9!"},
  };
  // A minus counts only in front and a second point is dropped: -1a2.5- leaves -125, and 1.2.3x
  // leaves 1.23.
  for (const Case& c : cases) {
    field->contentType = c.type;
    field->SetText("");
    field->ActivateInputField();
    Type(c.typed);
    EXPECT_EQ(field->text(), c.kept) << c.typed;
    field->DeactivateInputField();
  }
}

TEST_F(InputFieldTest, LimitAndPlaceholder) {
  RectTransform* hint = Box("hint", field->gameObject(), {}, {380, 70});
  auto* placeholder = With<Text>(hint);
  field->placeholder = placeholder;
  field->characterLimit = 3;
  field->SetText("");
  EXPECT_TRUE(placeholder->enabled());
  field->ActivateInputField();
  // The literal is split because b, c and d are hex digits and would run on into the \xa9 escape.
  Type(
      "\xc3\xa9"
      "bcd");
  EXPECT_EQ(field->text(),
            "\xc3\xa9"
            "bc")
      << "three characters, not three bytes";
  EXPECT_FALSE(placeholder->enabled());
  // Three backspaces clear four bytes, since the first letter takes two.
  Type("\b\b\b");
  EXPECT_EQ(field->text(), "");
  EXPECT_TRUE(placeholder->enabled());
}

}  // namespace
}  // namespace bv::test
