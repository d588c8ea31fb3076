#pragma once

#include <string>

#include "runtime/Label.h"
#include "ui/NodeExt.h"
#include "ui/Strech.h"

// The framework's label: shows the translation of what it is given, keeps
// the untranslated source to translate again when the language changes,
// and keeps fitting its stretch rule as its text changes.
class Text : public rt::Label, public NodeExt {
public:
    static Text* create();
    rt::Node* as_node_pointer() override { return this; }

    // The first non-empty text becomes the source when none is set.
    void setString(const std::string& text);
    void setSourceString(const std::string& text) { source_ = text; }
    const std::string& sourceString() const { return source_; }
    void onChangeLocalisation();

    void setTTFFontName(const std::string& file);
    void setSystemFontName(const std::string& name);
    void setBMFontFilePath(const std::string& file, rt::Vec2 offset = {});
    void setFontSize(unsigned size);
    // The wrap width, in the parent's points (the label's scale is undone).
    void setWidth(float width);
    // An explicit scale: the label stops re-stretching itself.
    void setScale(float scaleX, float scaleY) override;
    using rt::Label::setScale;
    void setStrech(const Strech& rule) { strech_ = rule; }
    const Strech& strech() const { return strech_; }
    bool isAutoStrech() const { return autoStrech_; }
    // Scales the label by its rule (as strechNode does), keeping auto-stretch.
    void applyStrech();

    // Shows an already translated text and fits it to the rule.
    void showText(const std::string& text);

private:
    Text() = default;

    std::string source_;
    std::string ttfFont_;
    std::string systemFont_ = "Tahoma";
    std::string bmFont_;
    unsigned fontSize_ = 40;
    float width_ = 0;
    Strech strech_;
    bool autoStrech_ = true;
};
