#pragma once

#include <string>

#include "runtime/MenuItem.h"
#include "ui/NodeExt.h"
#include "ui/Text.h"

// The game's button: an image item with a centred label on each image that
// fits itself to 0.8 of the image, a click sound, a press-scale effect (or
// the layout's "selected"/"unselected" events instead), and an "activated"
// event after the callback.
class mlMenuItem : public rt::MenuItemImage, public NodeExt {
public:
    static constexpr int kPressEffectTag = 291;

    static mlMenuItem* create();
    static mlMenuItem* create(const std::string& normal, const std::string& selected,
                              const std::string& disabled, const std::string& font,
                              const std::string& text, const ButtonCallback& callback);
    static mlMenuItem* create(const std::string& normal, const std::string& selected,
                              const std::string& font, const std::string& text,
                              const ButtonCallback& callback);
    static mlMenuItem* create(const std::string& normal, const std::string& selected,
                              const ButtonCallback& callback);
    static mlMenuItem* create(const std::string& image, const ButtonCallback& callback);

    rt::Node* as_node_pointer() override { return this; }

    rt::Rect rect() const override;
    virtual void setCallback(const ButtonCallback& callback);
    virtual void locateImages();
    virtual void on_click(rt::Ref* sender);
    virtual const std::string& getImageNormal() const { return imageNormal_; }
    virtual const std::string& getImageSelected() const { return imageSelected_; }
    virtual const std::string& getImageDisabled() const { return imageDisabled_; }
    virtual Text* getLabelNormal() const { return labelNormal_.get(); }
    virtual void setLabelNormal(Text* label) { labelNormal_ = label; }
    virtual Text* getLabelSelected() const { return labelSelected_.get(); }
    virtual void setLabelSelected(Text* label) { labelSelected_ = label; }
    virtual Text* getLabelDisabled() const { return labelDisabled_.get(); }
    virtual void setLabelDisabled(Text* label) { labelDisabled_ = label; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

    void setImageNormal(const std::string& name);
    void setImageSelected(const std::string& name);
    void setImageDisabled(const std::string& name);
    void setText(const std::string& text);
    // The widest the label may be before it shrinks, in points of the picture
    // (0: most of its width), so a name stays clear of what the picture shows
    // at its ends. A label never grows past its font size.
    void setTextWidth(float width);
    void setFont(const std::string& file);
    void setTtfFontName(const std::string& file);
    void setSystemFontName(const std::string& name);
    void setSystemFontSize(int size);
    void setSound(const std::string& file) { sound_ = file; }
    void setScaleEffect(bool on) { scaleEffect_ = on; }
    // The layout's description of the callback ("cb_play", "close" ...), kept
    // so that scripted runs can press a button by what it does.
    void setCallbackDescription(const std::string& description) { description_ = description; }
    const std::string& callbackDescription() const { return description_; }
    const std::string& text() const { return text_; }

private:
    mlMenuItem() = default;
    bool initWithNormalImage(const std::string& normal, const std::string& selected,
                             const std::string& disabled, const std::string& font,
                             const std::string& text, const ButtonCallback& callback);

    enum class Slot { normal, selected, disabled };
    void setImage(Slot slot, const std::string& name);
    rt::Node* image(Slot slot) const;
    void buildLabels();
    void buildLabel(rt::Node* image, IntrusivePtr<Text>& label);
    void pressEffect(float scale, float duration);

    std::string imageNormal_;
    std::string imageSelected_;
    std::string imageDisabled_;
    std::string bmFont_;
    std::string ttfFont_;
    std::string systemFont_;
    std::string text_;
    std::string sound_ = "##sound_button##";
    int fontSize_ = -1;
    float textWidth_ = 0;
    bool scaleEffect_ = true;
    ButtonCallback callback_;
    std::string description_;
    IntrusivePtr<Text> labelNormal_;
    IntrusivePtr<Text> labelSelected_;
    IntrusivePtr<Text> labelDisabled_;
};
