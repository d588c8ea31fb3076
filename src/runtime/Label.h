#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runtime/FontCache.h"
#include "runtime/LineWrap.h"
#include "runtime/Node.h"

namespace rt {

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

// A text node: UTF-8 text in a system font, a TrueType file or a bitmap
// (.fnt) font, with optional shadow, outline and glow, wrapped at a line
// width and aligned in its box. CJK text wraps between any two characters,
// other text at blanks. The text is laid out again whenever a property
// changes, so the content size is always that of the current text; its
// pictures are drawn at the output's pixel size (and again when the window
// is resized), so text stays sharp in a large window.
class Label : public Node {
public:
    static Label* create();
    static Label* createWithSystemFont(std::string_view text, std::string_view font, float size);
    static Label* createWithTTF(std::string_view text, std::string_view file, float size);
    static Label* createWithBMFont(std::string_view file, std::string_view text);

    void setString(std::string_view text);
    const std::string& string() const { return text_; }

    void setSystemFontName(std::string_view name);
    void setSystemFontSize(float size);
    // False (the label keeps its font) when the file cannot be opened.
    bool setTTFFont(std::string_view file, float size);
    bool setBMFontFilePath(std::string_view file, Vec2 imageOffset = {});
    float fontSize() const { return fontSize_; }
    bool usesBitmapFont() const { return kind_ == Kind::Bitmap; }
    bool usesTrueType() const { return kind_ == Kind::TrueType; }
    // The TrueType or bitmap font file in use (empty for system fonts).
    const std::string& fontFile() const { return fontFile_; }
    const std::string& systemFontName() const { return fontName_; }

    // The text's own colour (the node colour tints it further).
    virtual void setTextColor(Color4B color);
    Color4B textColor() const { return textColor_; }

    void enableShadow(Color4B color = {0, 0, 0, 255}, Size offset = {2, -2}, int blurRadius = 0);
    void disableShadow();
    void enableOutline(Color4B color = {0, 0, 0, 255}, int width = 1);
    void disableOutline();
    void enableGlow(Color4B color);
    void disableGlow();
    bool hasShadow() const { return shadow_; }
    bool hasOutline() const { return outlineWidth_ > 0; }
    bool hasGlow() const { return glow_; }

    void setHorizontalAlignment(TextHAlignment alignment);
    void setVerticalAlignment(TextVAlignment alignment);
    TextHAlignment horizontalAlignment() const { return hAlign_; }
    TextVAlignment verticalAlignment() const { return vAlign_; }
    // A fixed box (0 in a direction: fit the text). A width also wraps.
    void setDimensions(float width, float height);
    Size dimensions() const { return dimensions_; }
    // Wraps lines longer than `width` (0: only at line breaks).
    void setMaxLineWidth(float width);
    float maxLineWidth() const { return maxLineWidth_; }
    void setLineSpacing(float spacing);
    // Shows at most `count` lines (0: all); the last one shown ends with "…"
    // when the text goes on.
    void setMaxLines(int count);
    int maxLines() const { return maxLines_; }

    // Output pixels per point of the text's pictures (the window's scale
    // when they were last drawn).
    float rasterScale() const { return rasterScale_; }

    // Lines after wrapping (for tests and layout code).
    const std::vector<std::string>& lines() const { return lines_; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    Label();

private:
    enum class Kind { System, TrueType, Bitmap };
    // One drawn picture of the text (fill, outline, glow or shadow).
    struct Mask {
        RefPtr<Texture> texture;
        Rect place;  // in node space
    };
    struct Glyph {
        int page = 0;
        Rect source;
        Rect place;
    };

    void relayout();
    void layoutTrueType();
    void layoutBitmap();
    float wrapWidth() const;
    std::vector<std::u32string> layoutLines(const LineMeasure& measure) const;
    Vec2 blockOrigin(Size block) const;

    std::string text_;
    Kind kind_ = Kind::System;
    std::string fontName_;
    std::string fontFile_;
    float fontSize_ = 40;
    const BitmapFont* bitmap_ = nullptr;
    Vec2 bitmapOffset_;
    Color4B textColor_;

    bool shadow_ = false;
    Color4B shadowColor_{0, 0, 0, 255};
    Size shadowOffset_{2, -2};
    int shadowBlur_ = 0;
    int outlineWidth_ = 0;
    Color4B outlineColor_{0, 0, 0, 255};
    bool glow_ = false;
    Color4B glowColor_;

    TextHAlignment hAlign_ = TextHAlignment::Left;
    TextVAlignment vAlign_ = TextVAlignment::Top;
    Size dimensions_;
    float maxLineWidth_ = 0;
    float lineSpacing_ = 0;
    int maxLines_ = 0;

    std::vector<std::string> lines_;
    float rasterScale_ = 1;  // output pixels per point of the text pictures
    Mask fill_, outline_, glowMask_, shadowMask_;
    std::vector<Glyph> glyphs_;
};

}  // namespace rt
