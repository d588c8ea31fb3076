#include "runtime/Label.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "runtime/BoxBlur.h"
#include "runtime/Director.h"
#include "runtime/FaceChain.h"
#include "runtime/Log.h"
#include "runtime/Renderer.h"
#include "runtime/Sprite.h"

namespace rt {

namespace {

// Past this many pixels a side a text picture is larger than any screen and
// than the textures drivers take; text beyond it is not drawn.
constexpr int kMaxPictureSide = 8192;

// The start of `line` that fits in `room` pixels, so that no line picture
// is wider than the text picture it goes into.
std::u32string_view visiblePart(const FaceChain& faces, std::u32string_view line, int room) {
    if (faces.width(line) <= float(room)) return line;
    return line.substr(0, fittingLength(line, float(room), [&faces](std::u32string_view piece) {
                           return faces.width(piece);
                       }));
}

SDL_Surface* transparentSurface(int width, int height) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(
        0, std::max(1, width), std::max(1, height), 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface) SDL_FillRect(surface, nullptr, 0);
    return surface;
}

// Copies `line` (white glyphs) onto `target` at (x, y) without blending,
// so the glyph edges keep straight alpha.
void placeLine(SDL_Surface* line, SDL_Surface* target, int x, int y) {
    if (!line) return;
    SDL_SetSurfaceBlendMode(line, SDL_BLENDMODE_NONE);
    SDL_Rect to{x, y, line->w, line->h};
    SDL_BlitSurface(line, nullptr, target, &to);
    SDL_FreeSurface(line);
}

// A font size in whole points within what a face can be opened at.
int pointSize(float size) {
    return std::isfinite(size) ? int(std::clamp(std::lround(size), 1L, 512L)) : 1;
}

// Output pixels per point for text pictures, in quarter steps so that a
// window dragged to a new size draws its labels again only now and then.
float outputRasterScale() {
    const float scale = director().frameScale();
    return std::clamp(std::round(scale * 4) / 4, 0.5f, 4.0f);
}

// Where each line of a text picture starts, in output pixels from the left
// of the box, and how far the lines reach either side of it.
struct LineSpans {
    std::vector<int> starts;
    int left = 0;
    int right = 0;
};

// The lines are aligned by their widths as drawn at the output's font size.
// That size is rounded to whole pixels, so a line can come out wider than its
// width in points times the scale; the span then reaches past the box rather
// than lose the line's last glyphs.
LineSpans spanLines(const FaceChain& faces, const std::vector<std::u32string>& lines,
                    float boxPixels, TextHAlignment alignment) {
    LineSpans spans;
    spans.right = int(std::ceil(boxPixels));
    for (const std::u32string& line : lines) {
        const float drawn = faces.width(line);
        const float free = boxPixels - drawn;
        const float x = alignment == TextHAlignment::Center  ? free / 2
                        : alignment == TextHAlignment::Right ? free
                                                             : 0;
        const int start = int(std::lround(x));
        spans.starts.push_back(start);
        spans.left = std::min(spans.left, start);
        spans.right = std::max(spans.right, start + int(std::ceil(drawn)));
    }
    return spans;
}

Color4B modulate(Color4B a, Color3B tint, uint8_t opacity) {
    return {uint8_t(a.r * tint.r / 255), uint8_t(a.g * tint.g / 255), uint8_t(a.b * tint.b / 255),
            uint8_t(a.a * opacity / 255)};
}

}  // namespace

Label::Label() {
    setAnchorPoint({0.5f, 0.5f});
}

Label* Label::create() {
    return new Label;
}

Label* Label::createWithSystemFont(std::string_view text, std::string_view font, float size) {
    Label* label = create();
    label->fontName_ = std::string(font);
    label->fontSize_ = size;
    label->setString(text);
    return label;
}

Label* Label::createWithTTF(std::string_view text, std::string_view file, float size) {
    Label* label = create();
    label->text_ = std::string(text);
    if (!label->setTTFFont(file, size)) label->relayout();
    return label;
}

Label* Label::createWithBMFont(std::string_view file, std::string_view text) {
    Label* label = create();
    label->text_ = std::string(text);
    if (!label->setBMFontFilePath(file)) label->relayout();
    return label;
}

void Label::setString(std::string_view text) {
    if (text == text_ && !lines_.empty()) return;
    text_ = std::string(text);
    relayout();
}

void Label::setSystemFontName(std::string_view name) {
    kind_ = Kind::System;
    fontName_ = std::string(name);
    relayout();
}

void Label::setSystemFontSize(float size) {
    fontSize_ = size;
    if (kind_ != Kind::Bitmap) relayout();
}

bool Label::setTTFFont(std::string_view file, float size) {
    if (!fontCache().trueType(file, int(std::lround(size)))) return false;
    kind_ = Kind::TrueType;
    fontFile_ = std::string(file);
    fontSize_ = size;
    relayout();
    return true;
}

bool Label::setBMFontFilePath(std::string_view file, Vec2 imageOffset) {
    const BitmapFont* font = fontCache().bitmapFont(file);
    if (!font) return false;
    kind_ = Kind::Bitmap;
    bitmap_ = font;
    fontFile_ = std::string(file);
    bitmapOffset_ = imageOffset;
    relayout();
    return true;
}

void Label::setTextColor(Color4B color) {
    textColor_ = color;
}

void Label::enableShadow(Color4B color, Size offset, int blurRadius) {
    shadow_ = true;
    shadowColor_ = color;
    shadowOffset_ = offset;
    shadowBlur_ = std::clamp(blurRadius, 0, 32);
    relayout();
}

void Label::disableShadow() {
    shadow_ = false;
    relayout();
}

void Label::enableOutline(Color4B color, int width) {
    outlineColor_ = color;
    outlineWidth_ = std::clamp(width, 0, 32);
    relayout();
}

void Label::disableOutline() {
    outlineWidth_ = 0;
    relayout();
}

void Label::enableGlow(Color4B color) {
    glow_ = true;
    glowColor_ = color;
    relayout();
}

void Label::disableGlow() {
    glow_ = false;
    relayout();
}

void Label::setHorizontalAlignment(TextHAlignment alignment) {
    hAlign_ = alignment;
    relayout();
}

void Label::setVerticalAlignment(TextVAlignment alignment) {
    vAlign_ = alignment;
    relayout();
}

void Label::setDimensions(float width, float height) {
    dimensions_ = {std::max(0.0f, width), std::max(0.0f, height)};
    relayout();
}

void Label::setMaxLineWidth(float width) {
    maxLineWidth_ = std::max(0.0f, width);
    relayout();
}

void Label::setLineSpacing(float spacing) {
    lineSpacing_ = spacing;
    relayout();
}

void Label::setMaxLines(int count) {
    maxLines_ = std::max(0, count);
    relayout();
}

// The wrapped lines of the text, cut to the most lines shown.
std::vector<std::u32string> Label::layoutLines(const LineMeasure& measure) const {
    std::vector<std::u32string> lines = wrapLines(decodeUtf8(text_), wrapWidth(), measure);
    if (maxLines_ == 0 || lines.size() <= size_t(maxLines_)) return lines;
    lines.resize(size_t(maxLines_));
    std::u32string& last = lines.back();
    const float width = wrapWidth();
    if (width > 0 && !last.empty()) {
        const float room = width - measure(U"…");
        last.resize(measure(last) <= room ? last.size() : fittingLength(last, room, measure));
        while (!last.empty() && last.back() == U' ') last.pop_back();
    }
    last += U'…';
    return lines;
}

float Label::wrapWidth() const {
    if (dimensions_.width > 0 && maxLineWidth_ > 0)
        return std::min(dimensions_.width, maxLineWidth_);
    return dimensions_.width > 0 ? dimensions_.width : maxLineWidth_;
}

// Bottom-left corner of a text block of `block` size in node space.
Vec2 Label::blockOrigin(Size block) const {
    const float height = dimensions_.height > 0 ? dimensions_.height : block.height;
    switch (vAlign_) {
        case TextVAlignment::Top:
            return {0, height - block.height};
        case TextVAlignment::Center:
            return {0, (height - block.height) / 2};
        case TextVAlignment::Bottom:
            return {0, 0};
    }
    return {};
}

void Label::relayout() {
    fill_ = outline_ = glowMask_ = shadowMask_ = {};
    glyphs_.clear();
    lines_.clear();
    if (kind_ == Kind::Bitmap && bitmap_) {
        layoutBitmap();
    } else {
        layoutTrueType();
    }
}

void Label::layoutTrueType() {
    rasterScale_ = outputRasterScale();
    // Past a few hundred points a glyph picture is larger than any screen.
    const int size = pointSize(fontSize_);
    auto faceOfSize = [&](int points, int outline) {
        return kind_ == Kind::TrueType ? fontCache().trueType(fontFile_, points, outline)
                                       : fontCache().systemFont(fontName_, points, outline);
    };
    auto chainOfSize = [&](int points, int outline) {
        return FaceChain(faceOfSize(points, outline), [points, outline] {
            return fontCache().systemFallbackFace(points, outline);
        });
    };
    auto face = [&](int outline) { return faceOfSize(size, outline); };
    auto chain = [&](int outline) { return chainOfSize(size, outline); };
    TTF_Font* font = face(0);
    if (!font) {
        setContentSize(dimensions_);
        return;
    }
    const FaceChain fill = chain(0);
    const LineMeasure measure = [&fill](std::u32string_view text) { return fill.width(text); };
    const std::vector<std::u32string> lines = layoutLines(measure);
    float widest = 0;
    for (const std::u32string& line : lines) {
        lines_.push_back(encodeUtf8(line));
        widest = std::max(widest, measure(line));
    }
    const float lineHeight = float(TTF_FontLineSkip(font)) + lineSpacing_;
    const Size block{dimensions_.width > 0 ? dimensions_.width : widest,
                     lineHeight * float(lines.size())};
    setContentSize({block.width, dimensions_.height > 0 ? dimensions_.height : block.height});
    if (text_.empty()) return;

    // The layout above is in points; the pictures are drawn in output
    // pixels (points times the raster scale) so that text is as sharp on a
    // large window as the font allows.
    const float r = rasterScale_;
    const int pixels = pointSize(fontSize_ * r);
    auto scaled = [r](int points) { return int(std::lround(float(points) * r)); };
    const int outline = scaled(outlineWidth_);
    const int glowRadius = glow_ ? std::max(2, pixels / 8) : 0;
    const int shadowBlur = scaled(shadowBlur_);
    const int pad = outline + glowRadius + shadowBlur;
    const FaceChain rasterFill = pixels == size ? fill : chainOfSize(pixels, 0);
    const LineSpans spans = spanLines(rasterFill, lines, block.width * r, hAlign_);
    const int fullHeight = int(std::ceil(block.height * r)) + 2 * pad;
    const int width = std::min(kMaxPictureSide, spans.right - spans.left + 2 * pad);
    const int height = std::min(kMaxPictureSide, fullHeight);
    auto lineX = [&](size_t i) { return pad - spans.left + spans.starts[i]; };
    // One surface of white glyphs drawn with the given outline thickness.
    auto render = [&](int thickness) {
        SDL_Surface* surface = transparentSurface(width, height);
        TTF_Font* drawing = faceOfSize(pixels, thickness);
        if (!surface || !drawing) return surface;
        const FaceChain faces = thickness == 0 ? rasterFill : chainOfSize(pixels, thickness);
        for (size_t i = 0; i < lines.size(); ++i) {
            const int x = lineX(i) - thickness;
            const int y = pad + int(float(i) * lineHeight * r) - thickness;
            if (y >= height) break;
            placeLine(faces.render(visiblePart(faces, lines[i], width - x)), surface, x, y);
        }
        return surface;
    };

    const Vec2 origin = blockOrigin(block);
    const float padPoints = float(pad) / r;
    // A picture cut at its bottom still starts at the block's top.
    const Rect place{origin.x + float(spans.left) / r - padPoints,
                     origin.y - padPoints + float(fullHeight - height) / r, float(width) / r,
                     float(height) / r};
    fill_ = {Texture::fromSurface(render(0)), place};
    if (outline > 0) outline_ = {Texture::fromSurface(render(outline)), place};
    if (glow_) {
        SDL_Surface* glow = render(outline + glowRadius / 2 + 1);
        boxBlur(glow, glowRadius);
        glowMask_ = {Texture::fromSurface(glow), place};
    }
    if (shadow_) {
        SDL_Surface* shadow = render(outline);
        boxBlur(shadow, shadowBlur);
        Rect shifted = place;
        shifted.origin = shifted.origin + Vec2{shadowOffset_.width, shadowOffset_.height};
        shadowMask_ = {Texture::fromSurface(shadow), shifted};
    }
}

void Label::layoutBitmap() {
    const BitmapFont& font = *bitmap_;
    const LineMeasure measure = [&font](std::u32string_view text) {
        float width = 0;
        for (size_t i = 0; i < text.size(); ++i) {
            if (const BitmapFont::Glyph* g = font.glyph(text[i])) width += g->xAdvance;
            if (i + 1 < text.size()) {
                auto kern = font.kerning.find({text[i], text[i + 1]});
                if (kern != font.kerning.end()) width += kern->second;
            }
        }
        return width;
    };
    const std::vector<std::u32string> lines = layoutLines(measure);
    float widest = 0;
    for (const std::u32string& line : lines) {
        lines_.push_back(encodeUtf8(line));
        widest = std::max(widest, measure(line));
    }
    const float lineHeight = font.lineHeight + lineSpacing_;
    const Size block{dimensions_.width > 0 ? dimensions_.width : widest,
                     lineHeight * float(lines.size())};
    setContentSize({block.width, dimensions_.height > 0 ? dimensions_.height : block.height});
    const Vec2 origin = blockOrigin(block);
    for (size_t i = 0; i < lines.size(); ++i) {
        const float free = block.width - measure(lines[i]);
        float pen = hAlign_ == TextHAlignment::Center  ? free / 2
                    : hAlign_ == TextHAlignment::Right ? free
                                                       : 0;
        const float top = origin.y + block.height - float(i) * lineHeight;
        for (size_t k = 0; k < lines[i].size(); ++k) {
            const BitmapFont::Glyph* g = font.glyph(lines[i][k]);
            if (!g) continue;
            const Rect source{g->source.origin + bitmapOffset_, g->source.size};
            const Rect place{origin.x + pen + g->xOffset, top - g->yOffset - g->source.size.height,
                             g->source.size.width, g->source.size.height};
            if (g->source.size.width > 0 && g->source.size.height > 0)
                glyphs_.push_back({g->page, source, place});
            pen += g->xAdvance;
            if (k + 1 < lines[i].size()) {
                auto kern = font.kerning.find({lines[i][k], lines[i][k + 1]});
                if (kern != font.kerning.end()) pen += kern->second;
            }
        }
    }
}

void Label::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    const Color3B tint = displayedColor();
    const uint8_t opacity = displayedOpacity();
    if (opacity == 0) return;
    // The window changed size since the text was drawn: draw it again for
    // the new output.
    if (kind_ != Kind::Bitmap && !text_.empty() && outputRasterScale() != rasterScale_) relayout();
    auto drawMask = [&](const Mask& mask, Color4B color) {
        if (!mask.texture) return;
        renderer.drawQuad(mask.texture.get(), {{0, 0}, mask.texture->size()}, false, mask.place,
                          nodeToWorld, color);
    };
    drawMask(shadowMask_, modulate(shadowColor_, {255, 255, 255}, opacity));
    drawMask(glowMask_, modulate(glowColor_, {255, 255, 255}, opacity));
    drawMask(outline_, modulate(outlineColor_, {255, 255, 255}, opacity));
    drawMask(fill_, modulate(textColor_, tint, opacity));
    if (glyphs_.empty()) return;
    const Color4B glyphColor = modulate(textColor_, tint, opacity);
    const Color4B shadowColor = modulate(shadowColor_, {255, 255, 255}, opacity);
    for (int pass = shadow_ ? 0 : 1; pass < 2; ++pass) {
        for (const Glyph& glyph : glyphs_) {
            if (size_t(glyph.page) >= bitmap_->pages.size()) continue;
            Texture* page = bitmap_->pages[size_t(glyph.page)].get();
            if (!page) continue;
            Rect place = glyph.place;
            if (pass == 0)
                place.origin = place.origin + Vec2{shadowOffset_.width, shadowOffset_.height};
            renderer.drawQuad(page, glyph.source, false, place, nodeToWorld,
                              pass == 0 ? shadowColor : glyphColor);
        }
    }
}

}  // namespace rt
