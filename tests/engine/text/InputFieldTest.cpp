/*
 * Drives an InputField with simulated mouse, key and text input and checks its text, focus, caret
 * and end-edit events. The two string helpers, Append and DropLast, are checked alone; the other
 * tests share a fixture that builds a field with a text graphic. The fixture's helpers set device
 * state and then step a frame, so the field has reacted before a test looks at it. The input state
 * is static, so it is reset before and after each test.
 */
#include "engine/text/InputField.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/TextInput.h"
#include "engine/ui/UITestSupport.h"

namespace engine {
namespace {

// Each row adds typed text to the current text. A limit of 0 sets no cap, and any other limit
// counts the current text too: "12" plus "345" with limit 4 has room for two more characters and
// gives "1234". The last row types 7 bytes holding 3 characters, and limit 2 keeps the first 6
// bytes.
TEST(InputFieldTextTest, AppendFollowsTheContentTypeAndLimit) {
    using T = InputField::ContentType;
    struct Case {
        const char* current;
        const char* typed;
        T type;
        int limit;
        const char* expected;
    };
    const Case cases[] = {
        {"", "12a3", T::IntegerNumber, 0, "123"},
        {"", "-5", T::IntegerNumber, 0, "-5"},
        {"4", "-5", T::IntegerNumber, 0, "45"},  // a sign only first
        {"", "--5", T::IntegerNumber, 0, "-5"},  // one sign
        {"", "1.5", T::IntegerNumber, 0, "15"},
        {"", "a b", T::Standard, 0, "a b"},
        {"", "ab\ncd\t", T::Standard, 0, "abcd"},  // no control characters
        {"12", "345", T::Standard, 4, "1234"},
        {"", "\xE4\xBD\xA0\xE5\xA5\xBD!", T::Standard, 2,
         "\xE4\xBD\xA0\xE5\xA5\xBD"},  // counted in characters
    };
    for (const Case& c : cases)
        EXPECT_EQ(InputField::Append(c.current, c.typed, c.type, c.limit), c.expected)
            << c.current << " + " << c.typed;
}

TEST(InputFieldTextTest, DropLastRemovesOneWholeCharacter) {
    EXPECT_EQ(InputField::DropLast("abc"), "ab");
    EXPECT_EQ(InputField::DropLast(""), "");
    // The last character takes three bytes in UTF-8, and all three must go. Removing only one
    // would leave a broken sequence behind the "a".
    EXPECT_EQ(InputField::DropLast("a\xE4\xBD\xA0"), "a");
}

class InputFieldTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input::ResetForTests();
        // Built after the reset, so the new UI starts from clean input state.
        ui.emplace();
        auto* image = ui->MakeImage("Field", nullptr, {100, 100}, {400, 100});
        text =
            ui->MakeRect("Text", image->transform(), {0, 0}, {400, 100})->gameObject()->AddComponent<Text>();
        field = image->gameObject()->AddComponent<InputField>();
        field->SetTextComponent(text);
        // With this type set, letters typed by the tests below are dropped unless a test changes
        // the type.
        field->SetContentType(InputField::ContentType::IntegerNumber);
        field->onEndEdit().AddListener([this](const std::string& t) { ended.push_back(t); });
        ui->frames.Step();
    }
    void TearDown() override {
        // Destroys the UI while the ended vector still exists. The listener writes to that vector
        // through this, and members are destroyed in reverse order, so ended would go before ui.
        ui.reset();
        Input::ResetForTests();
    }
    // Press and release each get a frame of their own, so both states are there for a step to see.
    void Tap(Vector2 p) {
        Input::Device::SetMousePosition(p);
        Input::Device::SetMouseButton(0, true);
        ui->frames.Step();
        Input::Device::SetMouseButton(0, false);
        ui->frames.Step();
    }
    void Key(KeyCode k) {
        Input::Device::SetKey(k, true);
        ui->frames.Step();
        Input::Device::SetKey(k, false);
        ui->frames.Step();
    }
    void Type(const std::string& t) {
        TextInput::Device::AddText(t);
        ui->frames.Step();
    }

    std::optional<uitest::UIFixture> ui;
    // Both pointers refer to objects made through ui, so they are good only between SetUp and
    // TearDown.
    Text* text = nullptr;
    InputField* field = nullptr;
    std::vector<std::string> ended;
};

TEST_F(InputFieldTest, TypingNeedsFocusAndEndsWithReturn) {
    Type("7");
    EXPECT_EQ(field->text(), "") << "no focus, no typing";
    EXPECT_FALSE(TextInput::requested());

    Tap({300, 150});
    ASSERT_TRUE(field->isFocused());
    EXPECT_TRUE(TextInput::requested()) << "focus asks the device for text";
    Type("12x");
    Type("3");
    EXPECT_EQ(field->text(), "123");
    EXPECT_EQ(text->text(), "123") << "the text graphic shows the field";
    EXPECT_EQ(field->caretPosition(), 3);
    Key(KeyCode::Backspace);
    EXPECT_EQ(field->text(), "12");
    Key(KeyCode::Return);
    EXPECT_FALSE(field->isFocused());
    EXPECT_FALSE(TextInput::requested());
    // One entry also shows that the typing and the Backspace before it raised no end-edit event.
    EXPECT_EQ(ended, std::vector<std::string>{"12"});
    Type("9");
    EXPECT_EQ(field->text(), "12") << "typing after the edit ended changes nothing";
}

TEST_F(InputFieldTest, APasswordShowsOneStarPerCharacterAndKeepsWhatWasTyped) {
    field->SetContentType(InputField::ContentType::Password);
    Tap({300, 150});
    // Nine bytes but eight characters, since the é takes two bytes; the stars follow the
    // characters.
    Type("s3cr\xC3\xA9t x");
    EXPECT_EQ(field->text(), "s3cr\xC3\xA9t x") << "any text, digits or not";
    EXPECT_EQ(text->text(), "********") << "one star per character, never the text";
    Key(KeyCode::Backspace);
    EXPECT_EQ(text->text(), "*******");
    EXPECT_EQ(ended, std::vector<std::string>{}) << "still editing";
    // No frame is stepped after this call, so the graphic must change at once.
    field->SetContentType(InputField::ContentType::Standard);
    EXPECT_EQ(text->text(), "s3cr\xC3\xA9t ") << "the text shows again once the field is no password";
}

TEST_F(InputFieldTest, APressElsewhereEndsTheEdit) {
    Tap({300, 150});
    ASSERT_TRUE(field->isFocused());
    Tap({300, 900});
    EXPECT_FALSE(field->isFocused());
    // The edit is reported even though nothing was typed.
    EXPECT_EQ(ended.size(), 1u);
    Tap({300, 150});
    EXPECT_TRUE(field->isFocused()) << "a tap on the field itself keeps focus";
    Tap({310, 160});
    EXPECT_TRUE(field->isFocused());
}

TEST_F(InputFieldTest, OneFieldHasFocusAtATime) {
    auto* other =
        ui->MakeImage("Other", nullptr, {100, 400}, {400, 100})->gameObject()->AddComponent<InputField>();
    Tap({300, 150});
    // Takes focus directly, without a tap or a frame, and the first field must have lost it by the
    // time the call returns.
    other->ActivateInputField();
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(InputField::focusedField(), other);
    Type("5");
    EXPECT_EQ(other->text(), "5");
    EXPECT_EQ(field->text(), "");
}

}  // namespace
}  // namespace engine
