#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/FontCache.h"
#include "runtime/TextField.h"

namespace rt {
namespace {

class RecordingDelegate : public TextFieldDelegate {
public:
    bool onTextFieldAttachWithIME(TextField*) override {
        events.push_back("attach");
        return refuseAttach;
    }
    bool onTextFieldDetachWithIME(TextField*) override {
        events.push_back("detach");
        return false;
    }
    bool onTextFieldInsertText(TextField*, std::string_view text) override {
        events.push_back("insert " + std::string(text));
        return refuseInsert;
    }
    bool onTextFieldDeleteBackward(TextField*, std::string_view deleted) override {
        events.push_back("delete " + std::string(deleted));
        return false;
    }
    std::vector<std::string> events;
    bool refuseAttach = false;
    bool refuseInsert = false;
};

class TextFieldTest : public ::testing::Test {
protected:
    void SetUp() override {
        field = TextField::create("输入礼包码", "", 30);
        field->setDelegate(&delegate);
        TextField::setKeyboardSwitch([this](bool open) { keyboard.push_back(open); });
    }
    void TearDown() override {
        if (TextField::attached()) TextField::attached()->detachWithIME();
        TextField::setKeyboardSwitch({});
    }
    RecordingDelegate delegate;
    RefPtr<TextField> field;
    std::vector<bool> keyboard;
};

TEST_F(TextFieldTest, ShowsThePlaceholderUntilTextIsTyped) {
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(field->string(), "输入礼包码");
    field->setPlaceholderColor({1, 2, 3, 255});
    EXPECT_EQ(field->textColor(), (Color4B{1, 2, 3, 255}));
    ASSERT_TRUE(field->attachWithIME());
    field->insertText("AB12");
    EXPECT_EQ(field->text(), "AB12");
    EXPECT_EQ(field->string(), "AB12");
    field->setTextColor({9, 9, 9, 255});
    EXPECT_EQ(field->textColor(), (Color4B{9, 9, 9, 255}));
    field->setPlaceholderColor({4, 5, 6, 255});
    EXPECT_EQ(field->textColor(), (Color4B{9, 9, 9, 255})) << "typed text keeps its colour";
    for (int i = 0; i < 5; ++i) field->deleteBackward();
    EXPECT_EQ(field->string(), "输入礼包码");
    EXPECT_EQ(field->textColor(), (Color4B{4, 5, 6, 255}));
    field->setTextColor({7, 7, 7, 255});
    EXPECT_EQ(field->textColor(), (Color4B{4, 5, 6, 255})) << "the placeholder keeps its colour";
}

TEST_F(TextFieldTest, ShowsACaretAfterTheTypedTextWhileItHasTheKeyboard) {
    ASSERT_NE(field->caret(), nullptr);
    EXPECT_FALSE(field->caret()->isVisible());
    ASSERT_TRUE(field->attachWithIME());
    EXPECT_TRUE(field->caret()->isVisible());
    EXPECT_EQ(field->caret()->string(), "|");
    EXPECT_EQ(field->caret()->position().x, 0) << "at the start of the placeholder";
    field->insertText("SPRING");
    EXPECT_EQ(field->string(), "SPRING") << "the caret is no part of the text";
    EXPECT_EQ(field->caret()->position().x, field->contentSize().width);
    if (!fontCache().systemFallback().empty()) {
        EXPECT_GT(field->caret()->position().x, 0);
    }
    field->setText("");
    EXPECT_EQ(field->caret()->position().x, 0);
    ASSERT_TRUE(field->detachWithIME());
    EXPECT_FALSE(field->caret()->isVisible());
}

TEST_F(TextFieldTest, EditsWholeCharactersAndTellsTheDelegate) {
    field->attachWithIME();
    field->insertText("礼包");
    field->insertText("x");
    field->deleteBackward();
    field->deleteBackward();
    EXPECT_EQ(field->text(), "礼");
    EXPECT_EQ(delegate.events, (std::vector<std::string>{"attach", "insert 礼包", "insert x",
                                                         "delete x", "delete 包"}));
    delegate.refuseInsert = true;
    field->insertText("y");
    EXPECT_EQ(field->text(), "礼");
    field->setMaxLength(3);
    delegate.refuseInsert = false;
    field->insertText("一二三四");
    EXPECT_EQ(field->text(), "礼一二");
}

TEST_F(TextFieldTest, OneFieldHasTheKeyboardAtATime) {
    RefPtr<TextField> other(TextField::create("", "", 20));
    ASSERT_TRUE(field->attachWithIME());
    EXPECT_TRUE(field->isAttachedWithIME());
    ASSERT_TRUE(other->attachWithIME());
    EXPECT_FALSE(field->isAttachedWithIME());
    EXPECT_EQ(TextField::attached(), other.get());
    EXPECT_EQ(delegate.events, (std::vector<std::string>{"attach", "detach"}));
    other->insertText("abc\nignored");
    EXPECT_EQ(other->text(), "abc");
    EXPECT_EQ(TextField::attached(), nullptr) << "a return closes the keyboard";
    EXPECT_EQ(keyboard, (std::vector<bool>{true, false, true, false}));
}

TEST_F(TextFieldTest, RefusedAttachLeavesTheKeyboardClosedAndDestroyedFieldsLetGo) {
    delegate.refuseAttach = true;
    EXPECT_FALSE(field->attachWithIME());
    EXPECT_EQ(TextField::attached(), nullptr);
    EXPECT_TRUE(keyboard.empty());
    {
        RefPtr<TextField> temporary(TextField::create("", "", 20));
        temporary->attachWithIME();
        EXPECT_EQ(TextField::attached(), temporary.get());
    }
    EXPECT_EQ(TextField::attached(), nullptr);
}

TEST_F(TextFieldTest, FontSizeChangesTheLayout) {
    if (fontCache().systemFallback().empty()) GTEST_SKIP() << "no font installed";
    field->setFontSize(30);
    const float big = field->contentSize().height;
    field->setFontSize(24);
    EXPECT_LT(field->contentSize().height, big);
    EXPECT_EQ(field->fontSize(), 24);
}

}  // namespace
}  // namespace rt
