#include "runtime/TextField.h"

#include <functional>

#include "runtime/FontCache.h"

namespace rt {

namespace {

TextField*& attachedField() {
    static TextField* field = nullptr;
    return field;
}

std::function<void(bool)>& keyboardSwitch() {
    static std::function<void(bool)> onSwitch;
    return onSwitch;
}

constexpr std::string_view kCaret = "|";

bool namesFontFile(std::string_view font) {
    return font.find(".ttf") != std::string_view::npos ||
           font.find(".otf") != std::string_view::npos ||
           font.find(".ttc") != std::string_view::npos;
}

}  // namespace

TextField* TextField::create(std::string_view placeholder, std::string_view font, float fontSize) {
    auto* field = new TextField;
    field->placeholder_ = std::string(placeholder);
    if (!namesFontFile(font) || !field->setTTFFont(font, fontSize)) {
        field->setSystemFontName(namesFontFile(font) ? std::string_view{} : font);
        field->setSystemFontSize(fontSize);
    }
    field->makeCaret();
    field->show();
    return field;
}

void TextField::makeCaret() {
    caret_ = usesTrueType() ? Label::createWithTTF(kCaret, fontFile(), fontSize())
                            : Label::createWithSystemFont(kCaret, systemFontName(), fontSize());
    caret_->setAnchorPoint({0, 0.5f});
    caret_->setVisible(false);
    addChild(caret_.get());
}

// After the typed text, or at the start of the placeholder.
void TextField::placeCaret() {
    if (!caret_) return;
    caret_->setTextColor(typedColor_);
    caret_->setPosition(text_.empty() ? 0 : contentSize().width, contentSize().height / 2);
    caret_->setVisible(isAttachedWithIME());
}

TextField::~TextField() {
    if (attachedField() == this) attachedField() = nullptr;
}

void TextField::setText(std::string_view text) {
    text_ = std::string(text);
    show();
}

void TextField::setPlaceholder(std::string_view placeholder) {
    placeholder_ = std::string(placeholder);
    show();
}

void TextField::setPlaceholderColor(Color4B color) {
    placeholderColor_ = color;
    show();
}

void TextField::setTextColor(Color4B color) {
    typedColor_ = color;
    show();
}

void TextField::setFontSize(float size) {
    if (usesTrueType()) {
        setTTFFont(fontFile(), size);
        caret_->setTTFFont(fontFile(), size);
    } else {
        setSystemFontSize(size);
        caret_->setSystemFontSize(size);
    }
    placeCaret();
}

void TextField::show() {
    const bool empty = text_.empty();
    Label::setTextColor(empty ? placeholderColor_ : typedColor_);
    setString(empty ? placeholder_ : text_);
    placeCaret();
}

bool TextField::attachWithIME() {
    if (attachedField() == this) return true;
    if (delegate_ && delegate_->onTextFieldAttachWithIME(this)) return false;
    if (TextField* other = attachedField()) other->detachWithIME();
    attachedField() = this;
    placeCaret();
    if (keyboardSwitch()) keyboardSwitch()(true);
    return true;
}

bool TextField::detachWithIME() {
    if (attachedField() != this) return false;
    if (delegate_ && delegate_->onTextFieldDetachWithIME(this)) return false;
    attachedField() = nullptr;
    placeCaret();
    if (keyboardSwitch()) keyboardSwitch()(false);
    return true;
}

void TextField::insertText(std::string_view text) {
    if (text.empty()) return;
    // A return ends the input as on a phone keyboard.
    const size_t lineEnd = text.find_first_of("\r\n");
    const std::string_view typed = text.substr(0, lineEnd);
    if (!typed.empty() && !(delegate_ && delegate_->onTextFieldInsertText(this, typed))) {
        std::u32string characters = decodeUtf8(text_);
        characters += decodeUtf8(typed);
        if (maxLength_ > 0 && characters.size() > maxLength_) characters.resize(maxLength_);
        text_ = encodeUtf8(characters);
        show();
    }
    if (lineEnd != std::string_view::npos) detachWithIME();
}

void TextField::deleteBackward() {
    if (text_.empty()) return;
    std::u32string characters = decodeUtf8(text_);
    const std::string deleted =
        encodeUtf8(std::u32string_view(characters).substr(characters.size() - 1));
    if (delegate_ && delegate_->onTextFieldDeleteBackward(this, deleted)) return;
    characters.pop_back();
    text_ = encodeUtf8(characters);
    show();
}

TextField* TextField::attached() {
    return attachedField();
}

void TextField::setKeyboardSwitch(std::function<void(bool open)> onSwitch) {
    keyboardSwitch() = std::move(onSwitch);
}

void TextField::onExit() {
    // A field that leaves the stage no longer takes typing.
    if (attachedField() == this) {
        attachedField() = nullptr;
        placeCaret();
        if (keyboardSwitch()) keyboardSwitch()(false);
    }
    Label::onExit();
}

}  // namespace rt
