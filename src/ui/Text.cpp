#include "ui/Text.h"

#include "ui/Language.h"
#include "ui/Macros.h"
#include "ui/NodePath.h"

Text* Text::create() {
    auto* text = new Text;
    text->init();
    return text;
}

void Text::setString(const std::string& text) {
    if (source_.empty() && !text.empty()) source_ = text;
    showText(Language::shared().string(text));
}

void Text::showText(const std::string& text) {
    rt::Label::setString(text);
    if (autoStrech_) applyStrech();
}

void Text::onChangeLocalisation() {
    if (!bmFont_.empty()) rt::Label::setBMFontFilePath(bmFont_);
    showText(Language::shared().string(xmlLoader::macros::parse(source_)));
}

void Text::setTTFFontName(const std::string& file) {
    ttfFont_ = file;
    rt::Label::setTTFFont(file, static_cast<float>(fontSize_));
    showText(string());
}

void Text::setSystemFontName(const std::string& name) {
    systemFont_ = name;
    rt::Label::setSystemFontName(name);
    rt::Label::setSystemFontSize(static_cast<float>(fontSize_));
}

void Text::setBMFontFilePath(const std::string& file, rt::Vec2 offset) {
    bmFont_ = file;
    rt::Label::setBMFontFilePath(file, offset);
}

void Text::setFontSize(unsigned size) {
    fontSize_ = size;
    if (!ttfFont_.empty()) {
        rt::Label::setTTFFont(ttfFont_, static_cast<float>(size));
        showText(string());
    } else if (!systemFont_.empty() && bmFont_.empty()) {
        rt::Label::setSystemFontSize(static_cast<float>(size));
    }
}

void Text::setWidth(float width) {
    width_ = width;
    const float scale = scaleX() != 0 ? scaleX() : 1;
    setMaxLineWidth(width / scale);
}

void Text::setScale(float scaleX, float scaleY) {
    rt::Label::setScale(scaleX, scaleY);
    autoStrech_ = false;
    if (width_ != 0) setWidth(width_);
}

void Text::applyStrech() {
    const rt::Size content = contentSize();
    if (content.width == 0 || content.height == 0) return;
    if (strech_.boundingSize.width == 0 || strech_.boundingSize.height == 0) return;
    const rt::Vec2 s = strechScales(content, {scaleX(), scaleY()}, strech_);
    rt::Label::setScale(s.x, s.y);
}
