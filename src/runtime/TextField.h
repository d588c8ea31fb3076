#pragma once

#include <string>
#include <string_view>

#include "runtime/Label.h"

namespace rt {

class TextField;

// Told of a text field's keyboard and edits; each `bool` answer of true
// refuses what is about to happen.
class TextFieldDelegate {
public:
    virtual ~TextFieldDelegate() = default;
    virtual bool onTextFieldAttachWithIME(TextField*) { return false; }
    virtual bool onTextFieldDetachWithIME(TextField*) { return false; }
    virtual bool onTextFieldInsertText(TextField*, std::string_view /*text*/) { return false; }
    virtual bool onTextFieldDeleteBackward(TextField*, std::string_view /*deleted*/) {
        return false;
    }
};

// A one-line text input: a label that shows the typed text, or the
// placeholder in its own colour while empty, and a caret after the typed
// text while it has the keyboard. At most one field is attached to the
// keyboard at a time; the backends send typed text and deletions to that
// field.
class TextField : public Label {
public:
    // `font` is a TrueType file when it names one, else a system font name.
    static TextField* create(std::string_view placeholder, std::string_view font, float fontSize);
    ~TextField() override;

    // The typed text (not the placeholder).
    const std::string& text() const { return text_; }
    void setText(std::string_view text);
    const std::string& placeholder() const { return placeholder_; }
    void setPlaceholder(std::string_view placeholder);
    void setPlaceholderColor(Color4B color);
    // The colour of typed text (the placeholder keeps its own).
    void setTextColor(Color4B color) override;
    void setFontSize(float size);
    // Longest text in characters (0: no limit).
    void setMaxLength(size_t characters) { maxLength_ = characters; }

    void setDelegate(TextFieldDelegate* delegate) { delegate_ = delegate; }
    TextFieldDelegate* delegate() const { return delegate_; }

    // Opens the keyboard on this field (detaching any other); false when the
    // delegate refuses.
    bool attachWithIME();
    bool detachWithIME();
    bool isAttachedWithIME() const { return attached() == this; }

    void insertText(std::string_view text);
    // Deletes the last character.
    void deleteBackward();

    // The field the keyboard types into, or null.
    static TextField* attached();
    // Called when keyboard text starts or stops being wanted (the desktop
    // backend turns SDL text input on and off).
    static void setKeyboardSwitch(std::function<void(bool open)> onSwitch);

    void onExit() override;

    // The caret: a child label, visible while the field has the keyboard.
    const Label* caret() const { return caret_.get(); }

protected:
    TextField() = default;

private:
    void show();
    void makeCaret();
    void placeCaret();

    std::string text_;
    std::string placeholder_;
    Color4B placeholderColor_{128, 128, 128, 255};
    Color4B typedColor_{255, 255, 255, 255};
    size_t maxLength_ = 0;
    TextFieldDelegate* delegate_ = nullptr;
    RefPtr<Label> caret_;
};

}  // namespace rt
